// A program source that includes the core's recorder interface: builds.
#include "record/exercise_recorder.h"
