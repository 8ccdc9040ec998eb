// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The run-time interface that a learning platform (LMS) offers a SCORM 1.2 page:
// its eight calls, each taking and giving texts as the platform's JavaScript
// object does ("true", "false", a value, an error number).

#include <string>
#include <string_view>

#include "object/interface.h"

namespace kv {

enum class ScormCall {
  Initialize,
  Finish,
  GetValue,
  SetValue,
  Commit,
  GetLastError,
  GetErrorString,
  GetDiagnostic,
};

// "LMSInitialize", "LMSSetValue", ...
std::string_view ScormCallName(ScormCall call);

class ScormApi : public Interface {
 public:
  // first: the element (GetValue, SetValue) or the error number (GetErrorString,
  // GetDiagnostic), otherwise ""; second: the value of SetValue.
  virtual std::string Call(ScormCall call, const std::string& first, const std::string& second) = 0;
};

}  // namespace kv
