#pragma once

namespace portal {

// A TCP port on 127.0.0.1 that nothing listens on now; throws std::runtime_error when none is free.
int FreeLoopbackPort();

}  // namespace portal
