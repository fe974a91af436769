// A module built against the table the tests use.
#include "ProbeModule.h"

extern "C" const ProbeModule murk_current_probe_module = {
    .header = engine::HeaderOf<ProbeModule>(),
    .answer = [] { return 42; },
};
