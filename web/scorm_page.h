// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The page in a SCORM 1.2 learning platform: at the start it looks for the
// platform's API object (in the windows around the page, as the run-time
// describes) and begins the launch; the recorder hands the platform every judged
// line and balance beside the local history; the farewell, or the tab closed
// before it, ends the launch once. Without a platform, or when it refuses to
// begin, there is no recorder and the page is as it was.

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "lms/scorm_recorder.h"
#include "lms/scorm_session.h"

namespace kv {

class PageLaunch {
 public:
  explicit PageLaunch(std::ostream& messages);
  PageLaunch(const PageLaunch&) = delete;
  PageLaunch& operator=(const PageLaunch&) = delete;
  ~PageLaunch();

  // Null without a platform.
  [[nodiscard]] std::shared_ptr<ExerciseRecorder> Recorder() const { return recorder_; }
  // The pupil's name as the platform gives it.
  [[nodiscard]] std::optional<std::string> Pupil() const;

  // The program has ended: the launch ends, the farewell shows what the platform
  // has, and "Neu starten" starts the page again without the platform.
  void Farewell();
  // The tab is being closed or reloaded.
  void PageHidden();

 private:
  std::unique_ptr<ScormApi> api_;
  std::unique_ptr<ScormSession> session_;
  std::shared_ptr<ScormRecorder> recorder_;
};

}  // namespace kv
