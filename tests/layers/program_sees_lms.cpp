// A program source that includes a header of the learning platform's recorder:
// must not build, so the program reaches the platform only through the core's
// recorder.
#include "lms/scorm_recorder.h"
