// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#pragma once
// The measures of the printed worksheet, in points (1 mm = 2.835 pt).

#include "exercise/worksheet.h"
#include "pdf/typesetter.h"

namespace kv::sheet {

struct PageSize {
  double width = 0;
  double height = 0;
};

constexpr PageSize PageSizeOf(Paper paper) {
  return paper == Paper::Letter ? PageSize{612, 792} : PageSize{595.276, 841.89};
}

constexpr double kSideMargin = 40;
constexpr double kTopMargin = 44;
constexpr double kBottomMargin = 40;
constexpr double kColumnGap = 26;

constexpr TextStyle kTitle{16, true, 0};
constexpr TextStyle kAreaName{12, false, 0};
constexpr TextStyle kLabel{11, false, 0};
constexpr TextStyle kNote{10, false, 0};
constexpr TextStyle kTask{12, false, 0};
constexpr TextStyle kKey{11, false, 0};
constexpr TextStyle kFooter{9, false, 0.3};

// The header of a task page: title, training area, the name and date lines, a
// rule. A key page has the title with the area beside it.
constexpr double kTitleBaseline = 16;
constexpr double kAreaBaseline = 34;
constexpr double kNameBaseline = 60;
constexpr double kTaskHeaderRule = 71;
constexpr double kTaskHeaderHeight = 85;
// The name line takes this share of the width, the date line the rest.
constexpr double kNameShare = 0.62;
// The header of a key page: the title and a rule; the note below it on the first.
constexpr double kKeyHeaderRule = 26;
constexpr double kKeyHeaderHeight = 40;
constexpr double kNoteHeight = 20;
// The footer: a rule, then page and sheet number below it.
constexpr double kFooterRule = 14;
constexpr double kFooterHeight = 26;

// A task: its number, the task with "=", and writing lines 9 mm apart, the
// first after the "=", as long together as the answer written by hand.
constexpr double kTaskRowPitch = 25.5;
constexpr double kTaskEntryGap = 8;
constexpr double kRowDescent = 7;  // from a row's baseline to its bottom
constexpr double kNumberGap = 6;
constexpr double kLineAfterTask = 6;
constexpr double kLineBelowBaseline = 2;
constexpr double kHandwritingWidth = 1.25;  // handwriting per typeset width of the answer
// A sheet on one page spreads its tasks by up to another writing line each.
constexpr double kMostExtraTaskGap = kTaskRowPitch;

// A key entry: number, task, "=" and answer, one to a line across the page.
constexpr double kKeyRowPitch = 15.5;
// A key on one page spreads its entries by up to this much each.
constexpr double kMostExtraKeyGap = 6;

constexpr double kRuleThickness = 0.8;
constexpr double kWritingLineThickness = 0.5;
constexpr double kWritingLineGrey = 0.55;

}  // namespace kv::sheet
