#include "engine/core/FreedMemory.h"

#include <malloc.h>

namespace engine {

void ReturnFreedMemory() { malloc_trim(0); }

// glibc's starting amounts, held: a fixed trim threshold also keeps the mapping threshold where it
// starts, so blocks from 128 KiB up are mapped on their own and unmapped when freed.
void ReturnFreedMemoryAsItGoes() { mallopt(M_TRIM_THRESHOLD, 128 * 1024); }

}  // namespace engine
