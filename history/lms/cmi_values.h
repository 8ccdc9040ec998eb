// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The values the page writes into a SCORM 1.2 platform's data model, in its
// formats: time spans and times of day, the interactions' names and results, the
// score and the lesson status; and the pupil's name read from it.

#include <optional>
#include <string>
#include <string_view>

#include "record/exercise_records.h"

namespace kv {

// HHHH:MM:SS.SS (hours at least two digits, at most 9999:59:59.99).
std::string CmiTimespan(double seconds);
// HH:MM:SS of a second of the day (0 .. 86399).
std::string CmiTime(int secondOfDay);

// The name of one judged line, unique in the platform's attempt: the exercise,
// the sheet, the line and the try at that line, letters, digits and hyphens only.
std::string InteractionId(int exercise, int sheet, int line, int attempt);

// correct (accepted), neutral (right but not ordered), wrong (not accepted, or
// the solution shown).
std::string_view InteractionResult(LineVerdict verdict);

// A mastery score as the platform gives it (a decimal 0 .. 100), rounded to a
// whole per cent; none for an empty or malformed value.
std::optional<int> MasteryScore(std::string_view value);

// passed or failed against the mastery score, completed without one.
std::string_view LessonStatus(int score, std::optional<int> mastery);

// The platform's "Nachname, Vorname" as "Vorname Nachname", a name without a
// comma as it is, cut to the length of a pupil's name; none when nothing usable
// is left (empty, control characters).
std::optional<std::string> PupilFromStudentName(std::string_view studentName);

}  // namespace kv
