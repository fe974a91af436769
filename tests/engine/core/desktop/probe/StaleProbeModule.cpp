// A module left over from a build before the table last changed.
#include "ProbeModule.h"

extern "C" const ProbeModule murk_stale_probe_module = {
    .header = {.version = ProbeModule::kVersion - 1, .size = sizeof(ProbeModule)},
    .answer = [] { return 41; },
};
