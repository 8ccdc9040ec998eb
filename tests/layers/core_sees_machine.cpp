// A core source that includes a header of the machine: must not build.
#include "platform/platform.h"
