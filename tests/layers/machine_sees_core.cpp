// A machine source that includes a header of the core: must not build (the
// machine stands beside the core, not above it).
#include "exercise/term_text.h"
