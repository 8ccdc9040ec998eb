// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
#include "report/html_report.h"

#include <string_view>

#include "report/html_text.h"
#include "report/progress_chart.h"

namespace kv {
namespace {

constexpr std::string_view kStyle = R"css(
body { font-family: "DejaVu Sans", Arial, sans-serif; margin: 2em auto; max-width: 62em;
       color: #1a1a1a; line-height: 1.4; }
h1 { border-bottom: 3px solid #1f4e79; padding-bottom: .2em; color: #1f4e79; }
h2 { margin-top: 2em; color: #1f4e79; border-bottom: 1px solid #9bb; }
h3 { margin-bottom: .3em; }
table { border-collapse: collapse; margin: .5em 0 1em; }
th, td { border: 1px solid #bbb; padding: .25em .6em; text-align: left; vertical-align: top; }
th { background: #e8eef4; }
td.n { text-align: right; font-variant-numeric: tabular-nums; }
.chart { width: 100%; max-width: 760px; height: auto; display: block; }
.chart text { font-size: 12px; fill: #333; }
.chart .grid { stroke: #ddd; stroke-width: 1; }
.legend span { display: inline-block; margin-right: 1.2em; }
.legend i { display: inline-block; width: 1.6em; height: .5em; margin-right: .4em;
            vertical-align: middle; }
.note { color: #555; }
.problem { color: #a00; }
)css";

std::string Cell(const std::string& text, bool number = false) {
  return std::string(number ? "<td class=\"n\">" : "<td>") + text + "</td>";
}

std::string Seconds(const std::optional<double>& seconds) {
  return seconds ? GermanDecimal(*seconds, 1) + " s" : "–";
}

std::string PupilAnchor(std::size_t index) {
  return "schueler-" + std::to_string(index + 1);
}

std::string_view TopMistake(const PupilSummary& pupil) {
  return pupil.mistakes.empty() ? "–" : MistakeName(pupil.mistakes.front().mistake);
}

void WriteMistakeTable(std::ostream& out, const std::vector<MistakeCount>& mistakes) {
  if (mistakes.empty()) {
    out << "<p class=\"note\">Keine falschen Zeilen.</p>\n";
    return;
  }
  out << "<table><tr><th>Fehler</th><th>Anzahl</th><th>Beispiel</th><th>Erklärung</th></tr>\n";
  for (const MistakeCount& m : mistakes) {
    out << "<tr>" << Cell(std::string(MistakeName(m.mistake)))
        << Cell(std::to_string(m.count), true)
        << Cell(Escaped(m.exampleTask) + " = <b>" + Escaped(m.exampleAnswer) + "</b>")
        << Cell(std::string(MistakeExplanation(m.mistake))) << "</tr>\n";
  }
  out << "</table>\n";
}

void WriteLegend(std::ostream& out, const PupilSummary& pupil) {
  out << "<p class=\"legend\">";
  for (const AreaSummary& area : pupil.areas) {
    out << "<span><i style=\"background:" << AreaColour(area.area) << "\"></i>"
        << Escaped(AreaLabel(area.area)) << "</span>";
  }
  out << "</p>\n";
}

void WriteAreaTable(std::ostream& out, const PupilSummary& pupil) {
  out << "<table><tr><th>Trainingsgebiet</th><th>Übungen</th><th>Zeilen</th>"
         "<th>richtig</th><th>beste Tempostufe</th></tr>\n";
  for (const AreaSummary& area : pupil.areas) {
    out << "<tr>" << Cell(Escaped(AreaLabel(area.area)))
        << Cell(std::to_string(area.exercises), true)
        << Cell(std::to_string(area.linesAttempted), true)
        << Cell(std::to_string(SharePercent(area.linesAccepted, area.linesAttempted)) + " %", true)
        << Cell(std::to_string(area.bestTempo), true) << "</tr>\n";
  }
  out << "</table>\n";
}

void WriteWrongTasks(std::ostream& out, const PupilSummary& pupil) {
  out << "<h3>Die Aufgaben, die am häufigsten falsch waren</h3>\n";
  if (pupil.wrongTasks.empty()) {
    out << "<p class=\"note\">Keine.</p>\n";
    return;
  }
  out << "<table><tr><th>Aufgabe</th><th>falsch</th><th>Zeilen</th></tr>\n";
  for (const TaskCount& task : pupil.wrongTasks) {
    out << "<tr>" << Cell(Escaped(task.task)) << Cell(std::to_string(task.wrong), true)
        << Cell(std::to_string(task.attempts), true) << "</tr>\n";
  }
  out << "</table>\n";
}

void WritePupil(std::ostream& out, const PupilSummary& pupil, std::size_t index) {
  out << "<section id=\"" << PupilAnchor(index) << "\">\n<h2>" << Escaped(pupil.name) << "</h2>\n";
  out << "<p>" << Counted(pupil.exercises.size(), "Übung", "Übungen") << ", "
      << Counted(static_cast<std::size_t>(pupil.linesAttempted), "Zeile", "Zeilen") << ", davon "
      << SharePercent(pupil.linesAccepted, pupil.linesAttempted)
      << " % richtig; Median je Zeile: " << Seconds(pupil.medianSeconds)
      << "; beste Tempostufe: " << pupil.bestTempo << ".</p>\n";
  out << "<h3>Richtige Zeilen je Übung</h3>\n";
  WriteLegend(out, pupil);
  out << ProgressChartSvg(pupil.exercises, ChartValue::Share) << "\n";
  out << "<h3>Erreichte Tempostufe je Übung</h3>\n";
  out << ProgressChartSvg(pupil.exercises, ChartValue::Tempo) << "\n";
  WriteAreaTable(out, pupil);
  out << "<h3>Die häufigsten Fehler</h3>\n";
  WriteMistakeTable(out, pupil.mistakes);
  WriteWrongTasks(out, pupil);
  out << "</section>\n";
}

void WriteClass(std::ostream& out, const ClassSummary& summary) {
  out << "<section id=\"klasse\">\n<h2>Klasse</h2>\n";
  out << "<table><tr><th>Schüler</th><th>Übungen</th><th>Zeilen</th><th>richtig</th>"
         "<th>Median je Zeile</th><th>beste Tempostufe</th><th>häufigster Fehler</th></tr>\n";
  for (std::size_t i = 0; i < summary.pupils.size(); ++i) {
    const PupilSummary& p = summary.pupils[i];
    out << "<tr>" << Cell("<a href=\"#" + PupilAnchor(i) + "\">" + Escaped(p.name) + "</a>")
        << Cell(std::to_string(p.exercises.size()), true)
        << Cell(std::to_string(p.linesAttempted), true)
        << Cell(std::to_string(SharePercent(p.linesAccepted, p.linesAttempted)) + " %", true)
        << Cell(Seconds(p.medianSeconds), true) << Cell(std::to_string(p.bestTempo), true)
        << Cell(std::string(TopMistake(p))) << "</tr>\n";
  }
  out << "</table>\n<h3>Die häufigsten Fehler der Klasse</h3>\n";
  WriteMistakeTable(out, summary.mistakes);
  out << "</section>\n";
}

void WriteSources(std::ostream& out, const ReportPage& page) {
  out << "<p class=\"note\">Verlauf aus: ";
  for (std::size_t i = 0; i < page.sources.size(); ++i) {
    out << (i > 0 ? ", " : "") << Escaped(page.sources[i]);
  }
  out << ". Erstellt " << Escaped(page.generated) << ".</p>\n";
  for (const std::string& problem : page.problems) {
    out << "<p class=\"problem\">Nicht gelesen: " << Escaped(problem) << "</p>\n";
  }
}

}  // namespace

void WriteHtmlReport(std::ostream& out, const ReportPage& page) {
  const ClassSummary& summary = *page.summary;
  out << "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
         "<title>KVADRUM 2 – Bericht</title>\n<style>"
      << kStyle << "</style>\n</head>\n<body>\n<h1>KVADRUM 2 – Bericht</h1>\n";
  WriteSources(out, page);
  if (summary.pupils.empty()) {
    out << "<p><b>Noch keine Übungen aufgezeichnet.</b> Sobald mit KVADRUM 2 geübt wird, "
           "stehen hier die Ergebnisse.</p>\n";
  } else {
    if (summary.pupils.size() > 1) WriteClass(out, summary);
    for (std::size_t i = 0; i < summary.pupils.size(); ++i) WritePupil(out, summary.pupils[i], i);
  }
  out << "</body>\n</html>\n";
}

}  // namespace kv
