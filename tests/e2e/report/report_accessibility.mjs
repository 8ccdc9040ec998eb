// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The reports of the sample histories (one exercise, one day, one week of a
// class, a school year) in headless Chromium: axe-core finds no violation (of
// contrast, landmarks, image alternatives or any other rule it checks), every
// exercise of a chart is a point of its own with a title, and a screenshot of
// each report, on screen and as printed on A4, goes into the output folder.
//
//   node report_accessibility.mjs --kvadrum2=build/kvadrum2 --chromium=/usr/bin/chromium \
//        --axe=node_modules/axe-core/axe.min.js --out=DIR
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { check, finish } from "../../web/checks.mjs";
import { Browser } from "../../web/devtools.mjs";

const options = Object.fromEntries(
  process.argv.slice(2).map((arg) => {
    const [name, ...value] = arg.replace(/^--/, "").split("=");
    return [name, value.join("=")];
  }),
);
const out = resolve(options.out);
const axeSource = readFileSync(options.axe, "utf8");
const samples = ["eine-uebung", "ein-tag", "eine-woche", "schuljahr"];


async function evaluate(tab, expression) {
  const { result, exceptionDetails } = await tab.send("Runtime.evaluate", {
    expression,
    awaitPromise: true,
    returnByValue: true,
  });
  if (exceptionDetails) throw new Error(`${expression.slice(0, 80)}: ${exceptionDetails.text}`);
  return result.value;
}

// Per chart: how many points, how many different places, how many with a title.
const chartPoints = `[...document.querySelectorAll("svg.chart")].map((svg) => {
  const points = [...svg.querySelectorAll("circle")];
  return {
    points: points.length,
    places: new Set(points.map((c) => c.getAttribute("cx"))).size,
    titled: points.filter((c) => c.querySelector("title") && c.querySelector("title").textContent.includes("Tempostufe")).length,
  };
})`;

const browser = await Browser.launch(options.chromium, { width: 1000, height: 1400 });
try {
  const tab = await browser.page();
  await tab.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 1400, deviceScaleFactor: 1, mobile: false });
  for (const name of samples) {
    const page = join(out, `${name}.html`);
    execFileSync(options.kvadrum2, ["--report", `--history=${join(out, `${name}.sqlite3`)}`, `--output=${page}`], { stdio: "ignore" });
    await tab.send("Page.navigate", { url: pathToFileURL(page).href });
    await tab.waitFor("the report", () => evaluate(tab, "document.readyState === 'complete' && !!document.querySelector('h1')"), 20000);
    await evaluate(tab, axeSource);
    const violations = await evaluate(
      tab,
      "axe.run(document, { resultTypes: ['violations'] }).then((r) => r.violations.map((v) => `${v.id} (${v.nodes.length}): ${v.help}`))",
    );
    check(violations.length === 0, `${name}: no axe-core violation${violations.length ? ": " + violations.join("; ") : ""}`);
    const landmarks = await evaluate(tab, "!!document.querySelector('main') && document.querySelectorAll('svg.chart:not([aria-label])').length === 0");
    check(landmarks, `${name}: the page has its <main> and every chart its text alternative`);
    const charts = await evaluate(tab, chartPoints);
    const exercises = await evaluate(tab, "[...document.querySelectorAll('section[id^=schueler] table caption')].length");
    check(charts.length > 0 && charts.every((c) => c.points > 0 && c.places === c.points && c.titled === c.points),
          `${name}: every exercise is a point of its own with its title (${charts.map((c) => c.points).join(", ")} points)`);
    check(exercises > 0, `${name}: each pupil's charts have their table`);
    writeFileSync(join(out, `${name}.png`), await tab.screenshot());
    const { data } = await tab.send("Page.printToPDF", { paperWidth: 8.27, paperHeight: 11.69, printBackground: false, preferCSSPageSize: true });
    writeFileSync(join(out, `${name}.pdf`), Buffer.from(data, "base64"));
  }
} finally {
  await browser.close();
}
finish(out);
