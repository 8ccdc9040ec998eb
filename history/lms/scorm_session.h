// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// One launch of the page in a SCORM 1.2 learning platform: LMSInitialize once,
// the values read at the start (the pupil's name, the mastery score, what the
// platform kept of earlier launches), every later write checked against the
// platform's error number, and LMSFinish once. A value the platform refuses is
// said in one line on the message stream (once for each element) and the page
// plays on; after a refused LMSInitialize, or after LMSFinish, nothing more is
// sent.

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "lms/launch_summary.h"
#include "lms/scorm_api.h"

namespace kv {

// What the platform gave at the start.
struct LaunchStart {
  std::optional<std::string> pupil;      // from cmi.core.student_name
  std::optional<int> masteryScore;       // cmi.student_data.mastery_score
  std::optional<LaunchSummary> earlier;  // cmi.suspend_data of earlier launches
  int interactions = 0;                  // cmi.interactions._count
};

class ScormSession {
 public:
  ScormSession(ScormApi& api, std::ostream& messages);

  // LMSInitialize(""), then the values of LaunchStart; a lesson not attempted
  // yet becomes incomplete. False when the platform refused to begin.
  bool Start();
  [[nodiscard]] bool Active() const { return started_ && !finished_; }
  [[nodiscard]] const LaunchStart& Started() const { return start_; }

  // Each false (and said once) when the platform refused it or the session is
  // not active.
  bool Set(const std::string& element, const std::string& value);
  bool Commit();
  // cmi.core.session_time, cmi.core.exit, then LMSFinish(""); only the first
  // call does anything.
  void Finish(double sessionSeconds, std::string_view exit);

 private:
  std::optional<std::string> Get(const std::string& element);
  // The platform's error number after a call, "0" when it has none.
  std::string LastError();
  // Says once for each call and element (indices left out) that it was refused.
  void Refused(ScormCall call, const std::string& element, const std::string& error);

  ScormApi& api_;
  std::ostream& messages_;
  bool started_ = false;
  bool finished_ = false;
  LaunchStart start_;
  std::set<std::string> said_;
};

}  // namespace kv
