#pragma once

namespace engine {

// Hands the memory the process has freed back to the system where the allocator allows it (after a
// scene is built and its first frame drawn, the driver's shader compiles and the scene's making
// leave much of it), so the resident size is what is in use.
void ReturnFreedMemory();

}  // namespace engine
