// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "lms/scorm_session.h"

#include <array>
#include <cctype>
#include <charconv>

#include "lms/cmi_values.h"
#include "text/bilingual.h"

namespace kv {
namespace {

// cmi.interactions.12.id as cmi.interactions.n.id: one message for all lines.
std::string WithoutIndices(const std::string& element) {
  std::string general;
  for (std::size_t i = 0; i < element.size(); ++i) {
    // A digit counts as an index only at the start of a part between points, so digits inside a
    // name stay: "a1.2" becomes "a1.n".
    const bool indexStart = std::isdigit(static_cast<unsigned char>(element[i])) != 0 &&
                            (i == 0 || element[i - 1] == '.');
    if (!indexStart) {
      general += element[i];
      continue;
    }
    while (i + 1 < element.size() && std::isdigit(static_cast<unsigned char>(element[i + 1]))) ++i;
    general += 'n';
  }
  return general;
}

// Removes white space at the end only; what stands in front is kept.
std::string Trimmed(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
    text.pop_back();
  }
  return text;
}

}  // namespace

std::string_view ScormCallName(ScormCall call) {
  // In the order of ScormCall.
  constexpr std::array<std::string_view, 8> kNames = {
      "LMSInitialize", "LMSFinish",       "LMSGetValue",       "LMSSetValue",
      "LMSCommit",     "LMSGetLastError", "LMSGetErrorString", "LMSGetDiagnostic"};
  const auto index = static_cast<std::size_t>(call);
  return index < kNames.size() ? kNames[index] : "LMS";
}

ScormSession::ScormSession(ScormApi& api, std::ostream& messages)
    : api_(api), messages_(messages) {}

// Has to follow the call it checks directly, because the platform's next call replaces the error
// number. An empty answer counts as "0", no error.
std::string ScormSession::LastError() {
  const std::string error = Trimmed(api_.Call(ScormCall::GetLastError, "", ""));
  return error.empty() ? "0" : error;
}

void ScormSession::Refused(ScormCall call, const std::string& element, const std::string& error) {
  std::string what(ScormCallName(call));
  if (!element.empty()) what += "(" + WithoutIndices(element) + ")";
  // The key is the call with the generalised element, for example
  // "LMSSetValue(cmi.interactions.n.id)". A later refusal of the same kind stays silent even with
  // another error number, and the platform is not asked for its text again.
  if (!said_.insert(what).second) return;
  const std::string text = Trimmed(api_.Call(ScormCall::GetErrorString, error, ""));
  const std::string refusal = "Lernplattform: " + what + " abgelehnt, Fehler " + error +
                              (text.empty() ? "" : " (" + text + ")") + "; ";
  // Only a refused start means that nothing reaches the platform, so it gets its own wording;
  // after other refusals the session goes on.
  const Bilingual message =
      call == ScormCall::Initialize
          ? Bilingual{refusal + "es wird nur in diesem Browser aufgezeichnet",
                      "the learning platform refused to begin, the history stays in this browser"}
          : Bilingual{refusal + "das Training geht weiter",
                      "the learning platform refused it, the trainer plays on"};
  messages_ << "kvadrum2: " << message << '\n';
  messages_.flush();
}

bool ScormSession::Start() {
  // A repeated call sends no second LMSInitialize and just tells whether the session still runs.
  // After a refusal started_ is still false, so another call would try again.
  if (started_) return Active();
  const std::string answer = api_.Call(ScormCall::Initialize, "", "");
  const std::string error = LastError();
  // Both signs must agree: an answer "true" with an error number other than "0" counts as refused.
  if (answer != "true" || error != "0") {
    Refused(ScormCall::Initialize, "", error);
    return false;
  }
  // Must be set before the values are read, because Get and Set do nothing while the session is
  // not active.
  started_ = true;
  if (const auto name = Get("cmi.core.student_name")) start_.pupil = PupilFromStudentName(*name);
  if (const auto score = Get("cmi.student_data.mastery_score")) {
    start_.masteryScore = MasteryScore(*score);
  }
  // A text that is no summary leaves earlier empty, and the counts then begin at zero.
  if (const auto kept = Get("cmi.suspend_data")) start_.earlier = SummaryFromText(*kept);
  if (const auto count = Get("cmi.interactions._count")) {
    int value = 0;
    const auto [end, failed] = std::from_chars(count->data(), count->data() + count->size(), value);
    // Only a whole positive number is taken; otherwise interactions stays 0 and the recorder
    // numbers from the beginning.
    if (failed == std::errc() && end == count->data() + count->size() && value > 0) {
      start_.interactions = value;
    }
  }
  const std::optional<std::string> status = Get("cmi.core.lesson_status");
  // Any other status is left alone, so a lesson passed in an earlier launch is not set back to
  // incomplete. A status that cannot be read is treated like a lesson not attempted.
  if (!status || status->empty() || *status == "not attempted") {
    Set("cmi.core.lesson_status", "incomplete");
  }
  return true;
}

std::optional<std::string> ScormSession::Get(const std::string& element) {
  if (!Active()) return std::nullopt;
  // The value is fetched before the error is asked for. An empty value with error "0" is still
  // returned as a value, different from none, so callers must handle both.
  std::string value = api_.Call(ScormCall::GetValue, element, "");
  // An element the platform does not keep is no fault: the page goes without it.
  if (LastError() != "0") return std::nullopt;
  return value;
}

bool ScormSession::Set(const std::string& element, const std::string& value) {
  if (!Active()) return false;
  const std::string answer = api_.Call(ScormCall::SetValue, element, value);
  // Read before Refused runs, which makes a further call to the platform and needs this number to
  // ask for its text.
  const std::string error = LastError();
  if (answer == "true" && error == "0") return true;
  Refused(ScormCall::SetValue, element, error);
  return false;
}

bool ScormSession::Commit() {
  if (!Active()) return false;
  const std::string answer = api_.Call(ScormCall::Commit, "", "");
  const std::string error = LastError();
  if (answer == "true" && error == "0") return true;
  Refused(ScormCall::Commit, "", error);
  return false;
}

void ScormSession::Finish(double sessionSeconds, std::string_view exit) {
  if (!Active()) return;
  // Both values must be set while the session is active, as Set turns them away once finished_ is
  // true.
  Set("cmi.core.session_time", CmiTimespan(sessionSeconds));
  Set("cmi.core.exit", std::string(exit));
  // Set before the call, so even a refused LMSFinish is not sent again. Refused still gets its
  // error text, because it asks the platform directly and not through Get.
  finished_ = true;
  const std::string answer = api_.Call(ScormCall::Finish, "", "");
  const std::string error = LastError();
  if (answer != "true" || error != "0") Refused(ScormCall::Finish, "", error);
}

}  // namespace kv
