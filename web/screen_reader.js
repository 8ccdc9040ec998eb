// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
"use strict";
// What the screen shows, in text, for a screen reader: the lines of the screen
// as the program drew them (changed lines are read out, an unchanged one is
// not), and each verdict and the balance as a sentence of its own.
(function () {
  const reader = document.createElement("section");
  reader.className = "reader-only";
  reader.setAttribute("aria-label", "Bildschirm als Text");
  const screenText = document.createElement("div");
  screenText.id = "screen-text";
  screenText.setAttribute("aria-live", "polite");
  const news = document.createElement("div");
  news.id = "announcements";
  news.setAttribute("role", "log");
  news.setAttribute("aria-live", "polite");
  reader.append(screenText, news);
  document.querySelector("main").appendChild(reader);

  const KEPT_ANNOUNCEMENTS = 8;
  // On the exercise screen (its tasks end in "=") the digit standing alone is
  // the tempo level above the gauge.
  function named(lines) {
    if (!lines.some((line) => /²=/.test(line))) return lines;
    return lines.map((line) => (/^[1-6]$/.test(line) ? `Tempostufe ${line}` : line));
  }
  Module.onScreenText = function (text) {
    const lines = named(text.split("\n").filter((line) => line !== ""));
    const rows = screenText.children;
    lines.forEach((line, i) => {
      if (i >= rows.length) screenText.appendChild(document.createElement("p"));
      if (rows[i].textContent !== line) rows[i].textContent = line;
    });
    while (rows.length > lines.length) rows[rows.length - 1].remove();
  };
  Module.onAnnouncement = function (text) {
    const said = document.createElement("p");
    said.textContent = text;
    news.appendChild(said);
    while (news.children.length > KEPT_ANNOUNCEMENTS) news.firstChild.remove();
  };
})();
