/*
 * Asks glibc to return free heap memory to the system, leaving no spare padding at the heap's top.
 */
#include "engine/core/FreedMemory.h"

#include <malloc.h>

namespace engine {

void ReturnFreedMemory() { malloc_trim(0); }

}  // namespace engine
