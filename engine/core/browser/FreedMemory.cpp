#include "engine/core/FreedMemory.h"

namespace engine {

// A page's memory only grows: nothing can be handed back.
void ReturnFreedMemory() {}
void ReturnFreedMemoryAsItGoes() {}

}  // namespace engine
