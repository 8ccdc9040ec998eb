// A core source that includes a header of the print library: must not build.
#include "pdf/worksheet_pdf.h"
