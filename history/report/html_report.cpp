// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "report/html_report.h"

#include <string_view>
#include <vector>

#include "report/html_text.h"
#include "report/next_step.h"
#include "report/progress_chart.h"

namespace kv {
namespace {

// Writes the whole report as HTML text to one stream, section by section, straight from the
// finished summary. WriteHtmlReport puts this style into the head, then the sources, a class
// section when there are several pupils, and one section for each pupil. The small functions at
// the top return pieces of markup, and the Write functions put them in order. Nothing is kept
// between calls; class section and pupil sections are tied together by the pupil's index in the
// summary, from which both the links and their targets are made.
constexpr std::string_view kStyle = R"css(
body { font-family: "DejaVu Sans", Arial, sans-serif; margin: 2em auto; max-width: 62em;
       padding: 0 1em; color: #1a1a1a; line-height: 1.4; }
h1 { border-bottom: 3px solid #1f4e79; padding-bottom: .2em; color: #1f4e79; }
h2 { margin-top: 2em; color: #1f4e79; border-bottom: 1px solid #8aa; }
h3 { margin-bottom: .3em; }
table { border-collapse: collapse; margin: .5em 0 1em; }
th, td { border: 1px solid #bbb; padding: .25em .6em; text-align: left; vertical-align: top; }
th { background: #e8eef4; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
caption { text-align: left; font-weight: bold; padding: .2em 0; }
code { background: #f0f0f0; padding: .1em .3em; }
.chart { display: block; max-width: 100%; height: auto; }
.chart.wide { max-width: none; }
.chart text { font-size: 12px; fill: #333; }
.chart .grid { stroke: #ddd; stroke-width: 1; }
.chart .day { stroke: #ccc; stroke-width: 1; stroke-dasharray: 2 3; }
.scroll { overflow: auto; max-width: 100%; }
.data { max-height: 18em; }
.data td:nth-child(1), .data td:nth-child(5), .data td:nth-child(6), .data td:nth-child(7) {
  text-align: right; font-variant-numeric: tabular-nums; }
.legend span { display: inline-block; margin-right: 1.2em; }
.legend i { display: inline-block; width: 1.6em; height: 0; border-top: .55em solid;
            margin-right: .4em; vertical-align: middle; }
.next { border: 2px solid #1f4e79; border-radius: 4px; padding: .4em 1em; margin: 1em 0;
        background: #f5f8fb; }
.next h3 { margin-top: .3em; color: #1f4e79; }
.next dt { font-weight: bold; margin-top: .4em; }
.next dd { margin-left: 1.2em; }
.source { font-weight: normal; font-size: 70%; color: #444; }
.note { color: #555; }
.problem { color: #a00; }
@media print {
  @page { size: A4; margin: 14mm; }
  body { margin: 0; max-width: none; font-size: 10pt; }
  h2, h3 { break-after: avoid; page-break-after: avoid; }
  .figure, .next, tr { break-inside: avoid; page-break-inside: avoid; }
  .scroll, .data { overflow: visible; max-height: none; }
  .chart, .chart.wide { width: 100%; max-width: 100%; height: auto; }
  section { break-before: page; page-break-before: always; }
  section:first-of-type { break-before: auto; page-break-before: auto; }
  a { color: inherit; text-decoration: none; }
}
)css";

// A row of column heads.
std::string HeadRow(const std::vector<std::string_view>& heads) {
  // The heads go into the markup as they are, so they must be fixed texts or already escaped.
  // Their number and order must match the cells the caller writes below.
  std::string row = "<tr>";
  for (const std::string_view head : heads)
    row += "<th scope=\"col\">" + std::string(head) + "</th>";
  return row + "</tr>\n";
}

// The text is taken as finished HTML, since callers pass links and bold type through here;
// anything read from a history must go through Escaped first. With `number` the cell gets the
// class that sets it right with digits of equal width.
std::string Cell(const std::string& text, bool number = false) {
  return std::string(number ? "<td class=\"n\">" : "<td>") + text + "</td>";
}

// Without a value a dash stands in the cell, so that a missing median is not read as 0,0 s.
std::string Seconds(const std::optional<double>& seconds) {
  return seconds ? GermanDecimal(*seconds, 1) + " s" : "–";
}

std::string Percent(int share) {
  return std::to_string(share) + " %";
}

// Counts from 1, so index 0 gives schueler-1. The section's id and the links to it both come from
// here, and match as long as all callers use the position in summary.pupils.
std::string PupilAnchor(std::size_t index) {
  return "schueler-" + std::to_string(index + 1);
}

// Returns markup with a span in it when the source is shown, so it fits a heading or a link but
// not an attribute; PupilLabel is for those.
std::string PupilName(const PupilSummary& pupil) {
  std::string name = Escaped(pupil.name);
  if (pupil.sourceShown) name += " <span class=\"source\">(" + Escaped(pupil.source) + ")</span>";
  return name;
}

// The pupil in an attribute: unique on the page, as landmarks' names must be.
std::string PupilLabel(const PupilSummary& pupil) {
  // Name and source are joined first and escaped as one, which also turns quotes into entities
  // that cannot end the attribute.
  return Escaped(pupil.sourceShown ? pupil.name + " (" + pupil.source + ")" : pupil.name);
}

std::string AreaWithNumber(int area) {
  return Escaped(AreaLabel(area)) + " (Gebiet " + std::to_string(area) + ")";
}

// Takes the first entry, so the list must come sorted with the most frequent mistake in front.
std::string_view TopMistake(const PupilSummary& pupil) {
  return pupil.mistakes.empty() ? "–" : MistakeName(pupil.mistakes.front().mistake);
}

std::string Example(const MistakeCount& m) {
  return Escaped(m.exampleTask) + " = <b>" + Escaped(m.exampleAnswer) + "</b>";
}

// Serves both the class, with a column for the number of pupils who made the mistake, and the
// single pupil, without it.
void WriteMistakeTable(std::ostream& out, const std::vector<MistakeCount>& mistakes,
                       bool withPupils) {
  if (mistakes.empty()) {
    out << "<p class=\"note\">Keine falschen Zeilen.</p>\n";
    return;
  }
  std::vector<std::string_view> heads = {"Fehler", "Anzahl", "Beispiel", "Erklärung"};
  // Position 2 lies between "Anzahl" and "Beispiel". The row below puts its optional cell at the
  // same place; move one and the other must follow, or the values stand under the wrong heads.
  if (withPupils) heads.insert(heads.begin() + 2, "Schüler");
  out << "<table>" << HeadRow(heads);
  for (const MistakeCount& m : mistakes) {
    out << "<tr>" << Cell(std::string(MistakeName(m.mistake)))
        << Cell(std::to_string(m.count), true)
        << (withPupils ? Cell(std::to_string(m.pupils), true) : "") << Cell(Example(m))
        << Cell(std::string(MistakeExplanation(m.mistake))) << "</tr>\n";
  }
  out << "</table>\n";
}

// Lists the exercises the advice rests on, for instance " (zuletzt 85 % mit Tempostufe 4, 90 % mit
// Tempostufe 5)". The leading space belongs to the result, so callers append it directly, and with
// no evidence nothing is added.
std::string Evidence(const AreaAdvice& advice) {
  std::string text;
  for (const ExercisePoint& e : advice.evidence) {
    text += (text.empty() ? "" : ", ") + Percent(e.tally.sharePercent) + " mit Tempostufe " +
            std::to_string(e.tally.tempoLevel);
  }
  return text.empty() ? "" : " (zuletzt " + text + ")";
}

// Turns the move chosen by NextArea into a sentence. For Up and Back, `area` is where to go and
// `from` is the area whose results led there; Top and Stay name just the area to keep practising.
std::string AreaAdviceText(const AreaAdvice& advice) {
  const std::string goal =
      "mindestens " + Percent(kGoalShare) + " richtig und Tempostufe " + std::to_string(kGoalTempo);
  switch (advice.move) {
    case AreaMove::Up:
      return "Weiter zu <b>" + AreaWithNumber(advice.area) + "</b>: in " +
             Escaped(AreaLabel(advice.from)) + " zweimal hintereinander " + goal +
             Evidence(advice) + ".";
    case AreaMove::Back:
      return "Zurück zu <b>" + AreaWithNumber(advice.area) + "</b> zum Festigen: in " +
             Escaped(AreaLabel(advice.from)) + " zweimal hintereinander unter " +
             Percent(kStepBackShare) + " richtig" + Evidence(advice) + ".";
    case AreaMove::Top:
      return "<b>" + AreaWithNumber(advice.area) +
             "</b> weiter üben: das letzte Gebiet, zweimal hintereinander " + goal +
             Evidence(advice) + "; als Nächstes Tempostufe 6.";
    case AreaMove::Stay:
      // Leaves the switch for the sentence below, which also has to cover a pupil whose evidence
      // is still empty because no exercise had enough lines to count.
      break;
  }
  return "<b>" + AreaWithNumber(advice.area) + "</b> weiter üben, bis zweimal hintereinander " +
         goal + " erreicht sind" +
         (advice.evidence.empty()
              ? " (noch keine Übung mit " + std::to_string(kFewestLinesCounted) + " Zeilen)"
              : Evidence(advice)) +
         ".";
}

// The result is HTML that goes into a dd element: a plain sentence, one mistake with its example,
// or a list when several share the first place.
std::string MistakeAdviceText(const PupilSummary& pupil) {
  const std::vector<MistakeCount> top = MistakesToWorkOn(pupil.mistakes);
  if (top.empty()) return "Keine falschen Zeilen mit erkanntem Fehler.";
  std::string text;
  if (top.size() > 1) {
    // The count of the first entry is printed for the whole list, which holds because the mistakes
    // returned together are taken to be equally frequent.
    text = "Gleich häufig (je " + std::to_string(top.front().count) + "-mal):<ul>";
    for (const MistakeCount& m : top) {
      text += "<li><b>" + std::string(MistakeName(m.mistake)) + "</b>, z. B. " + Example(m) + ": " +
              std::string(MistakeExplanation(m.mistake)) + "</li>";
    }
    return text + "</ul>";
  }
  const MistakeCount& m = top.front();
  return "<b>" + std::string(MistakeName(m.mistake)) + "</b> (" + std::to_string(m.count) +
         "-mal), z. B. " + Example(m) + ": " + std::string(MistakeExplanation(m.mistake));
}

// The sign is chosen as text and the amount printed without one: 7 gives "+7", -7 gives "−7" with
// the typographic minus, and 0 gives "±0".
std::string SignedPoints(int change) {
  return (change > 0   ? "+"
          : change < 0 ? "−"
                       : "±") +
         std::to_string(change < 0 ? -change : change) + " Prozentpunkte";
}

// Compares the share of the latest exercises with that of the ones before. Without a trend the
// text says from how many exercises on there is one: the window and at least one earlier exercise
// to compare it with.
std::string TrendText(const PupilSummary& pupil) {
  const std::optional<ShareTrend> trend = TrendOf(pupil.exercises);
  if (!trend) {
    return "Noch zu wenige Übungen für einen Trend (ab " + std::to_string(kTrendWindow + 1) + ").";
  }
  const int change = trend->Change();
  // Both limits count as a change: exactly kTrendStep points up is already rising, exactly as many
  // down is falling, and what lies between is steady.
  const std::string word = change >= kTrendStep    ? "steigend"
                           : change <= -kTrendStep ? "fallend"
                                                   : "gleichbleibend";
  return "letzte " + std::to_string(trend->recentExercises) + " Übungen " +
         Percent(trend->recentShare) + " richtig, die " + std::to_string(trend->earlierExercises) +
         " davor " + Percent(trend->earlierShare) + ": <b>" + word + "</b> (" +
         SignedPoints(change) + ")";
}

// The file name is not escaped here, so it must hold no markup characters; both callers build it
// from fixed text and the area's number.
std::string WorksheetCommand(int area, std::string_view file) {
  return "<code>kvadrum2 --worksheet=" + std::to_string(area) +
         " --count=20 --output=" + std::string(file) + "</code>";
}

// Needs a pupil with at least one exercise, because the date last practised is read from the back
// of the list, which must therefore be in order of time.
void WriteNextStep(std::ostream& out, const PupilSummary& pupil) {
  // Asked once and used twice, so that the advice and the worksheet command further down name the
  // same area.
  const AreaAdvice advice = NextArea(pupil.exercises);
  out << "<div class=\"next\">\n<h3>Nächster Schritt</h3>\n<dl>\n"
      << "<dt>Trainingsgebiet</dt><dd>" << AreaAdviceText(advice) << "</dd>\n"
      << "<dt>Fehler zum Üben</dt><dd>" << MistakeAdviceText(pupil) << "</dd>\n"
      << "<dt>Zuletzt geübt</dt><dd>" << Escaped(GermanDate(pupil.exercises.back().started))
      << "</dd>\n"
      << "<dt>Übungszeit insgesamt</dt><dd>" << PracticeTime(pupil.totalSeconds) << "</dd>\n"
      << "<dt>Trend</dt><dd>" << TrendText(pupil) << "</dd>\n"
      << "<dt>Arbeitsblatt</dt><dd>"
      << WorksheetCommand(advice.area, "blatt-gebiet-" + std::to_string(advice.area) + ".pdf")
      << "</dd>\n</dl>\n</div>\n";
}

// One colour sample for each area the pupil has practised, with the colour taken from AreaColour
// by the area's number and not by its place in the list, so an area looks the same for every
// pupil.
void WriteLegend(std::ostream& out, const PupilSummary& pupil) {
  out << "<p class=\"legend\">";
  for (const AreaSummary& area : pupil.areas) {
    out << "<span><i style=\"border-color:" << AreaColour(area.area) << "\"></i>"
        << Escaped(AreaLabel(area.area)) << "</span>";
  }
  out << "</p>\n";
}

// The same frame for both charts; `value` selects what is drawn. The chart may be wider than the
// page, so it sits in a scrolling region that takes the keyboard focus and has a name made of
// heading and pupil.
void WriteChart(std::ostream& out, const PupilSummary& pupil, ChartValue value,
                std::string_view heading) {
  out << "<div class=\"figure\">\n<h3>" << heading << "</h3>\n";
  WriteLegend(out, pupil);
  out << "<div class=\"scroll\" tabindex=\"0\" role=\"region\" aria-label=\"" << heading << ": "
      << PupilLabel(pupil) << " (Diagramm)\">";
  WriteProgressChart(out, pupil.exercises, value);
  out << "</div>\n</div>\n";
}

// Up to this many exercises the table beside the charts has a row for each;
// beyond, a row for each day, so that years of practice stay a readable page.
constexpr std::size_t kMostExerciseRows = 1000;

// The style sets columns 1, 5, 6 and 7 right by their position, as these cells carry no class. A
// column added or moved here needs the nth-child rules changed too, and WriteDayRows, which shares
// them.
void WriteExerciseRows(std::ostream& out, const PupilSummary& pupil) {
  out << HeadRow(
      {"Nr.", "Datum", "Uhrzeit", "Trainingsgebiet", "Zeilen", "richtig", "Tempostufe", "Ende"});
  // Written cell by cell, the numbers set right by the style.
  for (std::size_t i = 0; i < pupil.exercises.size(); ++i) {
    const ExercisePoint& e = pupil.exercises[i];
    // The number shown starts at 1 and follows the order of the list. Unknown numbers appear as
    // "?" through NumberText, and an exercise with no recorded ending is shown as "nicht beendet".
    out << "<tr><td>" << i + 1 << "</td><td>" << Escaped(GermanDate(e.started)) << "</td><td>"
        << Escaped(ClockTime(e.started)) << "</td><td>" << AreaLabel(e.area) << "</td><td>"
        << NumberText(e.tally.linesAttempted) << "</td><td>" << NumberText(e.tally.sharePercent)
        << " %</td><td>" << NumberText(e.tally.tempoLevel) << "</td><td>"
        << (e.ending ? Endings().Name(*e.ending) : "nicht beendet") << "</td></tr>\n";
  }
}

// Groups neighbouring exercises that share a date, so the list must be in order of time; a day
// split up in the list would get several rows. The numeric columns stand where WriteExerciseRows
// has them, for the style's sake.
void WriteDayRows(std::ostream& out, const PupilSummary& pupil) {
  out << HeadRow({"Übungen", "Datum", "erste", "Trainingsgebiete", "Zeilen", "richtig",
                  "beste Tempostufe", "nicht beendet"});
  for (auto day = pupil.exercises.begin(); day != pupil.exercises.end();) {
    // The first ten characters of the start time are the date, as in 2026-03-14. A shorter text is
    // taken whole and still equals itself in the loop below.
    const std::string date = day->started.substr(0, 10);
    auto end = day;
    int attempted = 0;
    int accepted = 0;
    int best = 0;
    int unfinished = 0;
    std::string areas;
    // The first pass compares the exercise with its own date and so succeeds, which leaves `end`
    // at least one past `day`. The outer loop relies on this to move on.
    for (; end != pupil.exercises.end() && end->started.compare(0, 10, date) == 0; ++end) {
      // Negative counts are taken as 0, so that one of them cannot lower the day's sum.
      attempted += std::max(0, end->tally.linesAttempted);
      accepted += std::max(0, end->tally.linesAccepted);
      best = std::max(best, end->tally.tempoLevel);
      unfinished += EndedWithoutResults(*end) ? 1 : 0;
      const std::string area = std::to_string(end->area);
      if (areas.find(area) == std::string::npos) areas += (areas.empty() ? "" : ", ") + area;
    }
    // The day's share comes from the summed lines, not from the mean of the shares: 8 of 10 and 15
    // of 20 give 23 of 30, so a long exercise weighs more than a short one. The clock time is that
    // of the day's first exercise.
    out << "<tr><td>" << (end - day) << "</td><td>" << Escaped(GermanDate(day->started))
        << "</td><td>" << Escaped(ClockTime(day->started)) << "</td><td>" << areas << "</td><td>"
        << attempted << "</td><td>" << SharePercent(accepted, attempted) << " %</td><td>" << best
        << "</td><td>" << unfinished << "</td></tr>\n";
    day = end;
  }
}

void WriteDataTable(std::ostream& out, const PupilSummary& pupil) {
  // Exactly 1000 exercises still get a row each; from 1001 on there is one for each day, and the
  // caption says so.
  const bool byDay = pupil.exercises.size() > kMostExerciseRows;
  out << "<div class=\"scroll data\" tabindex=\"0\" role=\"region\" "
         "aria-label=\"Die Übungen der Diagramme als Tabelle: "
      << PupilLabel(pupil) << "\">\n<table><caption>"
      << (byDay ? "Die Übungen der Diagramme, je Tag" : "Die Übungen der Diagramme")
      << "</caption>";
  if (byDay) {
    WriteDayRows(out, pupil);
  } else {
    WriteExerciseRows(out, pupil);
  }
  out << "</table>\n</div>\n";
}

// Area names are escaped and the counts set right by their class, unlike the data table, whose
// cells the style finds by position.
void WriteAreaTable(std::ostream& out, const PupilSummary& pupil) {
  out << "<table>"
      << HeadRow({"Trainingsgebiet", "Übungen", "Zeilen", "richtig", "beste Tempostufe"});
  for (const AreaSummary& area : pupil.areas) {
    out << "<tr>" << Cell(Escaped(AreaLabel(area.area)))
        << Cell(std::to_string(area.exercises), true)
        << Cell(std::to_string(area.linesAttempted), true)
        << Cell(Percent(SharePercent(area.linesAccepted, area.linesAttempted)), true)
        << Cell(std::to_string(area.bestTempo), true) << "</tr>\n";
  }
  out << "</table>\n";
}

void WriteWrongTasks(std::ostream& out, const PupilSummary& pupil) {
  out << "<h3>Die Aufgaben, die am häufigsten falsch waren</h3>\n";
  // The sentence says that no task was wrong more than once, so it is true as long as the summary
  // lists just the tasks that were wrong at least twice.
  if (pupil.wrongTasks.empty()) {
    out << "<p class=\"note\">Keine Aufgabe war mehr als einmal falsch.</p>\n";
    return;
  }
  out << "<table>" << HeadRow({"Aufgabe", "falsch", "Zeilen"});
  for (const TaskCount& task : pupil.wrongTasks) {
    out << "<tr>" << Cell(Escaped(task.task)) << Cell(std::to_string(task.wrong), true)
        << Cell(std::to_string(task.attempts), true) << "</tr>\n";
  }
  out << "</table>\n";
}

// `index` must be the pupil's place in summary.pupils, or the links of the class section lead to
// someone else. The pupil needs at least one exercise, as WriteNextStep requires.
void WritePupil(std::ostream& out, const PupilSummary& pupil, std::size_t index) {
  out << "<section id=\"" << PupilAnchor(index) << "\">\n<h2>" << PupilName(pupil) << "</h2>\n";
  // The line count is cast to an unsigned type for Counted and must not be negative, or a huge
  // number would be printed.
  out << "<p>" << Counted(pupil.exercises.size(), "Übung", "Übungen") << ", "
      << Counted(static_cast<std::size_t>(pupil.linesAttempted), "Zeile", "Zeilen") << ", davon "
      << Percent(SharePercent(pupil.linesAccepted, pupil.linesAttempted))
      << " richtig; Median je Zeile: " << Seconds(pupil.medianSeconds)
      << "; beste Tempostufe: " << pupil.bestTempo << ".</p>\n";
  WriteNextStep(out, pupil);
  WriteChart(out, pupil, ChartValue::Share, "Richtige Zeilen je Übung");
  WriteChart(out, pupil, ChartValue::Tempo, "Erreichte Tempostufe je Übung");
  WriteDataTable(out, pupil);
  out << "<h3>Trainingsgebiete</h3>\n";
  WriteAreaTable(out, pupil);
  out << "<h3>Die häufigsten Fehler</h3>\n";
  WriteMistakeTable(out, pupil.mistakes, false);
  WriteWrongTasks(out, pupil);
  out << "</section>\n";
}

// Joins the reasons that apply, in a fixed order, for instance "Anteil richtiger Zeilen fällt (80
// % → 65 %); 2 der letzten 5 Übungen nicht beendet". With none of them the result is empty, which
// WriteHelpList avoids by asking Any first.
std::string HelpReasons(const HelpNeed& need) {
  std::string reasons;
  const auto add = [&reasons](const std::string& reason) {
    reasons += (reasons.empty() ? "" : "; ") + reason;
  };
  if (need.falling) {
    add("Anteil richtiger Zeilen fällt (" + Percent(need.falling->earlierShare) + " → " +
        Percent(need.falling->recentShare) + ")");
  }
  if (need.unfinished > 0) {
    add(std::to_string(need.unfinished) + " der letzten " + std::to_string(need.consideredLast) +
        " Übungen nicht beendet");
  }
  if (need.daysAway) add("seit " + std::to_string(*need.daysAway) + " Tagen nicht geübt");
  return reasons;
}

void WriteHelpList(std::ostream& out, const ClassSummary& summary, int64_t today) {
  out << "<h3>Wer jetzt Hilfe braucht</h3>\n";
  // Collected before anything is written, because only after the last pupil is it known whether a
  // list or the note for nobody is needed.
  std::string items;
  for (std::size_t i = 0; i < summary.pupils.size(); ++i) {
    const HelpNeed need = NeedsHelp(summary.pupils[i], today);
    if (!need.Any()) continue;
    // Pupils without need are skipped, but `i` still counts them, so the link keeps pointing at
    // the right section.
    items += "<li><a href=\"#" + PupilAnchor(i) + "\">" + PupilName(summary.pupils[i]) +
             "</a>: " + HelpReasons(need) + "</li>\n";
  }
  if (items.empty()) {
    out << "<p class=\"note\">Im Moment niemand: kein Anteil fällt, keine Übungen bleiben "
           "unbeendet, alle haben in den letzten "
        << kDaysAway << " Tagen geübt.</p>\n";
    return;
  }
  out << "<ul>\n" << items << "</ul>\n";
}

// Writes nothing, not even a heading, when no area can be named for the class.
void WriteClassWorksheet(std::ostream& out, const ClassSummary& summary) {
  const std::optional<int> area = ClassWorksheetArea(summary);
  if (!area) return;
  int pupils = 0;
  for (const PupilSummary& p : summary.pupils) {
    // Counted with the same NextArea that gives each pupil's own advice, so the number agrees with
    // the sections below. Pupils without exercises are left out here but remain in the total after
    // "von".
    if (!p.exercises.empty() && NextArea(p.exercises).area == *area) ++pupils;
  }
  out << "<h3>Arbeitsblatt für die Klasse</h3>\n<p>" << pupils << " von " << summary.pupils.size()
      << " sollten als Nächstes <b>" << AreaWithNumber(*area)
      << "</b> üben: " << WorksheetCommand(*area, "klasse-gebiet-" + std::to_string(*area) + ".pdf")
      << "</p>\n";
}

// Shows a row for each pupil, linked to the section WritePupil writes later. As in WriteNextStep,
// the last exercise is read without a check, so each pupil must have one.
void WriteClass(std::ostream& out, const ClassSummary& summary, int64_t today) {
  out << "<section id=\"klasse\">\n<h2>Klasse</h2>\n";
  out << "<table>"
      << HeadRow({"Schüler", "Übungen", "Zeilen", "richtig", "Median je Zeile", "beste Tempostufe",
                  "zuletzt geübt", "häufigster Fehler"});
  for (std::size_t i = 0; i < summary.pupils.size(); ++i) {
    const PupilSummary& p = summary.pupils[i];
    out << "<tr>" << Cell("<a href=\"#" + PupilAnchor(i) + "\">" + PupilName(p) + "</a>")
        << Cell(std::to_string(p.exercises.size()), true)
        << Cell(std::to_string(p.linesAttempted), true)
        << Cell(Percent(SharePercent(p.linesAccepted, p.linesAttempted)), true)
        << Cell(Seconds(p.medianSeconds), true) << Cell(std::to_string(p.bestTempo), true)
        << Cell(Escaped(GermanDate(p.exercises.back().started))) << Cell(std::string(TopMistake(p)))
        << "</tr>\n";
  }
  out << "</table>\n";
  WriteHelpList(out, summary, today);
  out << "<h3>Die häufigsten Fehler der Klasse</h3>\n";
  WriteMistakeTable(out, summary.mistakes, true);
  WriteClassWorksheet(out, summary);
  out << "</section>\n";
}

void WriteSources(std::ostream& out, const ReportPage& page) {
  out << "<p class=\"note\">Verlauf aus: ";
  for (std::size_t i = 0; i < page.sources.size(); ++i) {
    out << (i > 0 ? ", " : "") << Escaped(page.sources[i]);
  }
  out << ".";
  // Either end of the period may be missing: with just a first day the text reads "Übungen ab …",
  // and with neither the sentence is left out.
  if (page.period.since || page.period.until) {
    out << " Übungen";
    if (page.period.since) out << " ab " << Escaped(GermanDate(*page.period.since));
    if (page.period.until) out << " bis " << Escaped(GermanDate(*page.period.until));
    out << ".";
  }
  out << " Erstellt " << Escaped(page.generated) << ".</p>\n";
  for (const std::string& problem : page.problems) {
    out << "<p class=\"problem\">Nicht gelesen: " << Escaped(problem) << "</p>\n";
  }
}

}  // namespace

// Rounds down and drops the seconds from one minute on: 3725 s are 62 min and become "1 h 02 min",
// where the added zero keeps the minutes at two digits.
std::string PracticeTime(int64_t seconds) {
  if (seconds < 60) return std::to_string(seconds) + " s";
  const int64_t minutes = seconds / 60;
  if (minutes < 60) return std::to_string(minutes) + " min";
  const int64_t rest = minutes % 60;
  return std::to_string(minutes / 60) + " h " + (rest < 10 ? "0" : "") + std::to_string(rest) +
         " min";
}

// `page.summary` must be set, as it is used without a check. With no pupils a short note takes the
// place of all sections, and the page is still closed properly.
void WriteHtmlReport(std::ostream& out, const ReportPage& page) {
  const ClassSummary& summary = *page.summary;
  out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>KVADRUM 2 – Bericht</title>\n<style>"
      << kStyle << "</style>\n</head>\n<body>\n<main>\n<h1>KVADRUM 2 – Bericht</h1>\n";
  WriteSources(out, page);
  if (summary.pupils.empty()) {
    out << "<p><b>Noch keine Übungen aufgezeichnet.</b> Sobald mit KVADRUM 2 geübt wird, "
           "stehen hier die Ergebnisse.</p>\n";
  } else {
    // A single pupil gets no class section, which would just repeat that pupil's own figures.
    if (summary.pupils.size() > 1) WriteClass(out, summary, page.today);
    for (std::size_t i = 0; i < summary.pupils.size(); ++i) WritePupil(out, summary.pupils[i], i);
  }
  out << "</main>\n</body>\n</html>\n";
}

}  // namespace kv
