// A machine source that includes a header of the program: must not build.
#include "state/program.h"
