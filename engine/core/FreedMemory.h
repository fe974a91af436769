#pragma once

namespace engine {

// Hands the memory the process has freed back to the system where the allocator allows it (after a
// scene is built and its first frame drawn, the driver's shader compiles and the scene's making
// leave much of it), so the resident size is what is in use.
void ReturnFreedMemory();

// From here on, what is freed at the top of any heap beyond a fixed amount goes back to the system
// at once. Called first thing: by itself the allocator raises that amount to twice the largest block
// it has unmapped, so a worker thread that once freed a picture or a clip would keep megabytes of
// its heap that nothing uses.
void ReturnFreedMemoryAsItGoes();

}  // namespace engine
