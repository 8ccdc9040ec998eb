// A program source that includes a header of the SQLite history: must not build,
// so the program reaches the history only through the core's recorder.
#include "store/sqlite_recorder.h"
