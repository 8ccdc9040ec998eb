// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The browser page's start-up: opens kvadrum2.html from disk in headless Chromium
// a number of times and prints the file's size and, for each opening, the time
// from opening the page to its first frame and to the title drawn (the program
// waiting for a key), with the median; then how busy the page's main thread is
// while the exercise screen waits for the pupil.
//   node page_bench.mjs PAGE [RUNS] [CHROMIUM]
import { statSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { Browser } from "../../tests/web/devtools.mjs";

const page = resolve(process.argv[2]);
const runs = Number(process.argv[3] || 10);
const chromium = process.argv[4] || "/usr/bin/chromium";

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

console.log(`page: ${page}`);
console.log(`size: ${statSync(page).size} bytes`);
const browser = await Browser.launch(chromium, { width: 640, height: 480 });
try {
  const tab = await browser.page();
  await tab.send("Page.enable");
  const frames = [];
  const titles = [];
  for (let run = 0; run < runs; ++run) {
    await tab.send("Page.navigate", { url: `${pathToFileURL(page).href}?seed=${run}` });
    const state = await tab.waitFor("the title", async () => {
      const s = await tab.evaluate("window.kvadrum && location.search === '?seed=" + run + "' ? window.kvadrum : null");
      return s && s.reads >= 1 && s;
    }, 20000);
    frames.push(state.firstFrameMs);
    titles.push(state.firstReadMs);
    console.log(`run ${run + 1}: first frame ${state.firstFrameMs.toFixed(0)} ms, title ${state.firstReadMs.toFixed(0)} ms`);
  }
  console.log(`median: first frame ${median(frames).toFixed(0)} ms, title ${median(titles).toFixed(0)} ms`);

  await tab.send("Performance.enable");
  const press = async (key, code, text) => {
    await tab.send("Input.dispatchKeyEvent", { type: "keyDown", key, code, text });
    await tab.send("Input.dispatchKeyEvent", { type: "keyUp", key, code });
  };
  const pause = (ms) => new Promise((done) => setTimeout(done, ms));
  const busy = async () =>
    (await tab.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  await press("Enter", "Enter", "\r");
  await pause(500);
  await press("3", "Digit3", "3");
  await pause(500);
  await press("j", "KeyJ", "j");
  await pause(1500);
  const before = await busy();
  const start = Date.now();
  await pause(5000);
  const share = (await busy()) - before;
  console.log(`exercise screen waiting: main thread busy ${((100 * share) / ((Date.now() - start) / 1000)).toFixed(1)} % of the time`);
} finally {
  await browser.close();
}
