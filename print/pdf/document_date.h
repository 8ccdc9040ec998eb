// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The creation date a PDF carries: the moment of printing, or the one that
// SOURCE_DATE_EPOCH names, so that the same worksheet printed twice gives the
// same bytes.

#include <string>

namespace kv {

// `sourceDateEpoch` is the variable's value (null when unset): seconds since
// 1970-01-01 UTC as decimal digits. `date` becomes that moment as
// YYYY-MM-DDThh:mm:ssZ, or empty when the variable is unset or empty (the PDF
// then carries the time of printing). False with a German and English message
// in `error` for any other value.
bool PdfCreationDate(const char* sourceDateEpoch, std::string& date, std::string& error);

}  // namespace kv
