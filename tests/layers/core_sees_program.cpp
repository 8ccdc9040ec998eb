// A core source that includes a header of the program: must not build.
#include "state/program_state.h"
