// The program builds without the print library (the browser has none): a
// program source that includes its header must not build.
#include "pdf/worksheet_pdf.h"
