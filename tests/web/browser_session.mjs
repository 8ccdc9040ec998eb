// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The trainer's page in a real browser: headless Chromium opens kvadrum2.html from
// disk with ?seed=N, the test waits for the title, presses Enter, chooses training
// area 3 and j, types the right answer of the first line (known from the native
// program's worksheet of the same seed), sees it accepted, then Esc, j (the
// results), Esc (the farewell and the restart button). The picture on the canvas
// is compared with the headless backend's screenshots of the same keys, and the
// browser's console must show no error. The history: the exercise and its line
// are in the browser's local storage, the report downloaded from the farewell
// holds them; a second exercise with a wrong line, cut off by reloading the
// page, keeps its line and is marked cut short at the next start, the next
// farewell's report shows the mistake, and "Verlauf löschen" clears it all; a
// storage that refuses every entry costs one message on the console, no more. Screenshots (and the
// rendered report) go into the output folder.
//
//   node browser_session.mjs --page=kvadrum2.html --kvadrum2=build/kvadrum2 \
//        --chromium=/usr/bin/chromium --out=DIR [--seed=N]
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { Browser } from "./devtools.mjs";
import { press, superscripts, typedKey } from "./key_events.mjs";
import { readPng } from "./png.mjs";
import { check, checkConsole, finish, run, watchPage } from "./checks.mjs";

const options = Object.fromEntries(
  process.argv.slice(2).map((arg) => {
    const [name, ...value] = arg.replace(/^--/, "").split("=");
    return [name, value.join("=")];
  }),
);
const seed = options.seed || "5";
const pupil = "Lea Müller";
const out = resolve(options.out);
const kvadrum2 = resolve(options.kvadrum2);
const page = resolve(options.page);
const width = 640;
const height = 480;

// The first exercise of training area 3 and its solution, as the worksheet of the
// same seed gives them: the sheet on screen comes from the same draws.
function firstExercise() {
  const sheet = execFileSync(kvadrum2, [`--worksheet=3`, `--seed=${seed}`, "--count=1"], {
    encoding: "utf8",
  });
  const solution = sheet.split("\n").find((line) => line.includes(" = "));
  const [, exercise, answer] = solution.match(/^\s*1\.\s+(\S+) = (\S+)$/);
  return { exercise, answer };
}

// The answer as keys: an exponent is F2 .. F9, as the help line says.
function answerKeys(answer) {
  return [...answer].map(typedKey);
}

function headlessScript(keys) {
  const typed = keys.map((key) => (key.name ? key.name : `"${key.text}"`)).join(" ");
  return (
    `wait 200 shot title Enter wait 300 "3" wait 300 "j" wait 800 ${typed} Enter ` +
    `wait 1500 shot accepted Esc wait 300 "j" wait 1000 Esc wait 500`
  );
}

// The answer with its middle summand left out: the double product missing.
function withoutDoubleProduct(answer) {
  const [, first, , last] = answer.match(/^(.+?)([+-][^+-]+)([+-].+)$/);
  return first + last;
}

// What the headless backend shows for the same keys: the reference pictures.
function headlessShots(keys) {
  const dir = join(out, "headless");
  mkdirSync(dir, { recursive: true });
  const script = join(dir, "keys.txt");
  writeFileSync(script, headlessScript(keys));
  execFileSync(kvadrum2, ["--headless", `--keys=${script}`, `--shots=${dir}`, `--seed=${seed}`]);
  return { title: readPng(join(dir, "title.png")), accepted: readPng(join(dir, "accepted.png")) };
}

// Canvas pixels of a rectangle as RGB bytes.
async function canvasPixels(tab, x, y, w, h) {
  const base64 = await tab.evaluate(`(() => {
    const data = document.getElementById("screen").getContext("2d").getImageData(${x}, ${y}, ${w}, ${h}).data;
    let text = "";
    for (let i = 0; i < data.length; i += 4) text += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    return btoa(text);
  })()`);
  return Buffer.from(base64, "base64");
}

async function differingPixels(tab, reference, x, y, w, h) {
  const seen = await canvasPixels(tab, x, y, w, h);
  let differing = 0;
  for (let row = 0; row < h; ++row) {
    for (let column = 0; column < w; ++column) {
      const a = (row * w + column) * 3;
      const b = ((y + row) * reference.width + x + column) * 3;
      if (seen.compare(reference.pixels, b, b + 3, a, a + 3) !== 0) ++differing;
    }
  }
  return differing;
}

// A wider page: the canvas takes the page's size, the picture stays 4:3 in the
// middle with black beside it; then back to 640 x 480.
async function fillsThePage(tab) {
  await tab.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 600, deviceScaleFactor: 1, mobile: false });
  const seen = await tab.waitFor("the canvas at 1000 x 600", () => tab.evaluate(`(() => {
    const canvas = document.getElementById("screen");
    if (canvas.width !== 1000 || canvas.height !== 600) return null;
    const context = canvas.getContext("2d");
    const lit = (x, y, w, h) => context.getImageData(x, y, w, h).data.some((v, i) => i % 4 !== 3 && v !== 0);
    return { border: lit(0, 0, 90, 600) || lit(910, 0, 90, 600), middle: lit(100, 0, 800, 600) };
  })()`), 5000);
  writeFileSync(join(out, "title-1000x600.png"), await tab.screenshot());
  check(!seen.border && seen.middle, "on a wider page the picture stands 4:3 in the middle, black beside it");
  await tab.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
  await tab.waitFor("the canvas at 640 x 480", () => tab.evaluate(`document.getElementById("screen").width === ${width}`), 5000);
}

// F11 and the button "Vollbild" switch full screen on and off; the program sees
// no key of it (the title still waits).
async function fullScreen(tab) {
  const full = () => tab.evaluate("!!document.fullscreenElement");
  const f11 = { key: "F11", code: "F11", windowsVirtualKeyCode: 122 };
  await tab.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...f11 });
  await tab.send("Input.dispatchKeyEvent", { type: "keyUp", ...f11 });
  const byKey = await tab.waitFor("full screen by F11", full, 5000).catch(() => false);
  await tab.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...f11 });
  await tab.send("Input.dispatchKeyEvent", { type: "keyUp", ...f11 });
  const back = await tab.waitFor("the window again", async () => !(await full()), 5000).catch(() => false);
  const button = await tab.evaluate(`(() => {
    const r = document.getElementById("fullscreen").getBoundingClientRect();
    return { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  })()`);
  for (const type of ["mousePressed", "mouseReleased"]) {
    await tab.send("Input.dispatchMouseEvent", { type, ...button, button: "left", clickCount: 1 });
  }
  const byButton = await tab.waitFor("full screen by the button", full, 5000).catch(() => false);
  await tab.evaluate("document.exitFullscreen()");
  await tab.waitFor("the window again", async () => !(await full()), 5000);
  const reads = await tab.evaluate("window.kvadrum.reads");
  check(byKey && back && byButton && reads === 1, "F11 and the button Vollbild switch full screen, and the program sees no key of it");
}

// F5 (reload) and Backspace (back) are the program's keys while the page has the
// focus: the title reads them (and ignores them); the page stays.
async function browsersKeysSuppressed(tab) {
  await tab.evaluate("window.kvadrumStays = true");
  const before = await tab.evaluate("window.kvadrum.reads");
  await press(tab, { name: "F5" });
  await press(tab, { name: "Backspace" });
  const reads = await tab.waitFor("the keys read", async () => {
    const n = await tab.evaluate("window.kvadrum.reads");
    return n >= before + 2 && n;
  }, 5000).catch(() => before);
  await new Promise((done) => setTimeout(done, 300));
  const stays = await tab.evaluate("window.kvadrumStays === true");
  check(stays && reads >= before + 2, "F5 and Backspace go to the program, the browser neither reloads nor goes back");
}

// The history's entries in the page's local storage, as their record texts.
async function storedExercises(tab) {
  return tab.evaluate(`(() => {
    const texts = [];
    for (let i = 0; i < localStorage.length; ++i) {
      const key = localStorage.key(i);
      if (key.startsWith("kvadrum2.exercise.")) texts.push(localStorage.getItem(key));
    }
    return texts.sort();
  })()`);
}

async function click(tab, id) {
  const at = await tab.evaluate(`(() => {
    const r = document.getElementById("${id}").getBoundingClientRect();
    return r.width > 0 && { x: r.x + r.width / 2, y: r.y + r.height / 2 };
  })()`);
  if (!at) throw new Error(`the button ${id} is not shown`);
  for (const type of ["mousePressed", "mouseReleased"]) {
    await tab.send("Input.dispatchMouseEvent", { type, ...at, button: "left", clickCount: 1 });
  }
}

// Clicks a button that downloads the report: its file name and its text.
async function downloadedReport(browser, tab, id, dir) {
  let began = null;
  let finish;
  const finished = new Promise((resolve, reject) => {
    finish = { resolve, reject };
  });
  browser.onEvent(({ method, params }) => {
    if (method === "Browser.downloadWillBegin" && !began) began = params;
    if (method === "Browser.downloadProgress" && began && params.guid === began.guid) {
      if (params.state === "completed") finish.resolve();
      if (params.state === "canceled") finish.reject(new Error("the download was cancelled"));
    }
  });
  await click(tab, id);
  const timeout = new Promise((_, reject) => setTimeout(() => reject(new Error("no download")), 10000));
  await Promise.race([finished, timeout]);
  return { name: began.suggestedFilename, html: readFileSync(join(dir, began.guid), "utf8") };
}

// The report as Chromium shows it, for a person to look at.
async function renderReport(tab, html, name) {
  const file = join(out, `${name}.html`);
  writeFileSync(file, html);
  await tab.send("Emulation.setDeviceMetricsOverride", { width: 1000, height: 1700, deviceScaleFactor: 1, mobile: false });
  await tab.send("Page.navigate", { url: pathToFileURL(file).href });
  await tab.waitFor("the report", () => tab.evaluate("document.readyState === 'complete' && !!document.querySelector('h1')"), 10000);
  writeFileSync(join(out, `${name}.png`), await tab.screenshot());
  await tab.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
}

// A browser whose storage refuses (full, or switched off) every entry, every
// read, the list of its keys or every removal: one message on the console, and
// the trainer plays and ends as ever. A refused removal is said when the
// history is cleared.
async function storageRefused(tab, keys, trace, problems, method) {
  const { identifier } = await tab.send("Page.addScriptToEvaluateOnNewDocument", {
    source: `Storage.prototype.${method} = function () { throw new DOMException('refused', 'SecurityError'); };`,
  });
  const before = problems.length;
  const mark = trace.length;
  const since = (pattern) => () => trace.slice(mark).some((line) => pattern.test(line));
  try {
    await tab.send("Page.navigate", { url: `${pathToFileURL(page).href}?seed=${seed}&trace=1` });
    await tab.waitFor("the title", async () => (await tab.evaluate("window.kvadrum && window.kvadrum.reads")) >= 1, 20000);
    await press(tab, { name: "Enter" });
    await tab.waitFor("the menu", since(/ aus \(1 bis 7\) !"/), 10000);
    await press(tab, { text: "3" });
    await tab.waitFor("the question Ok (j/n)?", since(/Ok \(j\/n\)\?/), 10000);
    await press(tab, { text: "j" });
    await tab.waitFor("the exercise screen", since(/ graphics 640x480$/), 10000);
    await new Promise((done) => setTimeout(done, 800));
    for (const key of keys) await press(tab, key);
    await press(tab, { name: "Enter" });
    await new Promise((done) => setTimeout(done, 1500));
    await press(tab, { name: "Escape" });
    const drawn = () => trace.slice(mark).filter((line) => / text /.test(line)).map((line) => line.slice(line.indexOf('"') + 1, -1)).join("");
    await tab.waitFor("the abort question", () => drawn().includes("Abbruch best\\x84tigen (j/n)"), 10000);
    await press(tab, { text: "j" });
    await tab.waitFor("the results", since(/Richtige Eingaben:/), 10000);
    await new Promise((done) => setTimeout(done, 500));
    await press(tab, { name: "Escape" });
    const ended = await tab.waitFor("the farewell", async () => {
      const s = await tab.evaluate("window.kvadrum");
      return s.ended && s;
    }, 10000);
    if (method === "removeItem") {
      await click(tab, "clear");
      await tab.waitFor("the refusal to clear", async () => (await tab.evaluate(
        `document.getElementById("history").textContent`)).includes("verweigert das Löschen"), 5000).catch(() => {});
    }
    const said = problems.splice(before);
    check(ended.exitCode === 0 && since(/ write 25 14 0x.. "100 %"$/)() && said.length === 1 && /Speicher des Browsers/.test(said[0]),
          `with a storage whose ${method} refuses, the trainer runs as ever and says so once: ${JSON.stringify(said)}`);
  } finally {
    await tab.send("Page.removeScriptToEvaluateOnNewDocument", { identifier });
  }
}

// The same file from a web server: the title comes as from disk.
async function fromWebServer(tab) {
  const body = readFileSync(page);
  const server = createServer((request, response) => {
    response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
    response.end(body);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  try {
    const url = `http://127.0.0.1:${server.address().port}/kvadrum2.html?seed=${seed}`;
    await tab.send("Page.navigate", { url });
    const title = await tab.waitFor("the title from the web server", async () => {
      const s = await tab.evaluate("window.kvadrum && location.protocol === 'http:' ? window.kvadrum : null");
      return s && s.reads >= 1 && s;
    }, 20000);
    check(title.frames > 0, `from a web server the title is drawn too (${title.firstReadMs.toFixed(0)} ms)`);
  } finally {
    server.close();
  }
}

async function main() {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const { exercise, answer } = firstExercise();
  const keys = answerKeys(answer);
  const reference = headlessShots(keys);
  console.log(`seed ${seed}: first line ${exercise} = ${answer}`);
  console.log(`page size: ${statSync(page).size} bytes`);

  const browser = await Browser.launch(options.chromium || "/usr/bin/chromium", { width, height });
  const trace = [];
  const problems = [];
  const warnings = [];
  const dialogs = [];
  try {
    const tab = await browser.page();
    watchPage(tab, { problems, trace, warnings, dialogs });
    await tab.send("Runtime.enable");
    await tab.send("Log.enable");
    await tab.send("Page.enable");
    await tab.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
    const downloads = join(out, "downloads");
    mkdirSync(downloads, { recursive: true });
    await browser.send("Browser.setDownloadBehavior", { behavior: "allowAndName", downloadPath: downloads, eventsEnabled: true });
    const url = `${pathToFileURL(page).href}?seed=${seed}&trace=1&pupil=${encodeURIComponent(pupil)}`;
    await tab.send("Page.navigate", { url });

    const state = () => tab.evaluate("window.kvadrum || null");
    const seen = (pattern) => () => trace.some((line) => pattern.test(line));
    const sinceTraceLine = (n, pattern) => () => trace.slice(n).some((line) => pattern.test(line));
    // The texts the graphics kernel drew since trace line n, one after the other.
    const drawnSince = (n) =>
      trace
        .slice(n)
        .filter((line) => / text /.test(line))
        .map((line) => line.slice(line.indexOf('"') + 1, -1))
        .join("");

    // The title: the program waits for a key with the title drawn.
    const title = await tab.waitFor("the title", async () => {
      const s = await state();
      return s && s.reads >= 1 && s;
    }, 20000);
    console.log(`title drawn ${title.firstReadMs.toFixed(0)} ms after the page was opened`);
    writeFileSync(join(out, "title.png"), await tab.screenshot());
    check(seen(/ text \d+ \d+ \d+ \d+ "S"$/)() && trace.some((l) => l.endsWith(" graphics 640x480")), "the title is drawn on a 640x480 screen");
    check((await differingPixels(tab, reference.title, 0, 0, width, height)) === 0, "the canvas shows the title exactly as the headless backend");

    await fillsThePage(tab);
    await fullScreen(tab);
    await browsersKeysSuppressed(tab);

    await press(tab, { name: "Enter" });
    const audio = await tab.waitFor("the sound output", () => tab.evaluate("Module.kvAudio && Module.kvAudioBlocks > 0 ? Module.kvAudio.state : ''"), 5000).catch(() => "none");
    check(audio === "running" || audio === "suspended", `the first key or click starts the sound output (${audio})`);
    await tab.waitFor("the menu", seen(/ write \d+ \d+ 0x.. " aus \(1 bis 7\) !"/), 10000);
    await press(tab, { text: "3" });
    await tab.waitFor("the question Ok (j/n)?", seen(/Ok \(j\/n\)\?/), 10000);
    let mark = trace.length;
    await press(tab, { text: "j" });
    await tab.waitFor("the exercise screen", sinceTraceLine(mark, / graphics 640x480$/), 10000);
    // The sheet drawn and the line editor polling the keyboard.
    await new Promise((done) => setTimeout(done, 800));
    const drawn = drawnSince(mark);
    const resting = await tab.evaluate("Module.kvAudio ? Module.kvAudio.state : ''");
    check(resting === "suspended", `the sound output rests while no tone plays (${resting})`);
    const shownExercise = [...exercise].map((ch) => (superscripts.includes(ch) ? String(superscripts.indexOf(ch)) : ch)).join("");
    check(drawn.includes(`${shownExercise}=`), `the first line is the seed's exercise ${exercise}`);

    for (const key of keys) await press(tab, key);
    mark = trace.length;
    await press(tab, { name: "Enter" });
    await new Promise((done) => setTimeout(done, 1500));
    writeFileSync(join(out, "exercise.png"), await tab.screenshot());
    // Line 1 (its marker, exercise, answer and face), left of the gauge.
    const lineDiff = await differingPixels(tab, reference.accepted, 0, 40, 565, 60);
    check(lineDiff === 0, `line 1 after the verdict shows as on the headless backend (${lineDiff} pixels differ)`);

    mark = trace.length;
    await press(tab, { name: "Escape" });
    await tab.waitFor("the abort question", () => drawnSince(mark).includes("Abbruch best\\x84tigen (j/n)"), 10000);
    await press(tab, { text: "j" });
    await tab.waitFor("the results", seen(/Richtige Eingaben:/), 10000);
    await new Promise((done) => setTimeout(done, 500));
    writeFileSync(join(out, "results.png"), await tab.screenshot());
    check(seen(/ write 25 14 0x.. "100 %"$/)(), "the results count the answer as right: 100 %");

    await press(tab, { name: "Escape" });
    const ended = await tab.waitFor("the farewell", async () => {
      const s = await state();
      return s && s.ended && s;
    }, 10000);
    await new Promise((done) => setTimeout(done, 300));
    writeFileSync(join(out, "farewell.png"), await tab.screenshot());
    const peak = await tab.evaluate("Module.kvAudioPeak || 0");
    check(peak > 0.05, `the tunes were heard through Web Audio (peak ${peak.toFixed(3)})`);
    check(ended.exitCode === 0, `the program ended with exit code 0 (${ended.exitCode})`);
    check(ended.farewell.trim().length > 0, `the page shows the farewell: ${JSON.stringify(ended.farewell.trim())}`);
    const restart = await tab.evaluate(`(() => {
      const end = document.getElementById("end");
      const button = document.getElementById("restart");
      return getComputedStyle(end).display !== "none" && button.textContent;
    })()`);
    check(restart === "Neu starten", "the button Neu starten is shown");

    const [recorded, ...others] = await storedExercises(tab);
    const line = `line\t1\t1\t${exercise}\t${answer}\taccepted\t`;
    check(others.length === 0 && recorded.includes(`pupil\t${pupil}\n`) && recorded.includes("area\t3\n") &&
          recorded.includes("ended\taborted\n") && recorded.includes(line),
          `the local storage keeps the exercise of ${pupil} with its line ${exercise} = ${answer}, aborted`);
    const first = await downloadedReport(browser, tab, "report", downloads);
    check(first.name === "kvadrum2-bericht.html", `the farewell's button downloads the report (${first.name})`);
    check(first.html.includes(`<h2>${pupil}</h2>`) && first.html.includes("1 Übung, 1 Zeile, davon 100 % richtig") &&
          first.html.includes("Binome / sehr leicht") && first.html.includes("dem Speicher dieses Browsers"),
          "the report shows the pupil's exercise: 1 line, 100 % right, training area 3");
    await tab.evaluate(`document.getElementById("restart").focus()`);
    await tab.evaluate("window.kvadrumStays = true");
    await press(tab, { name: "Enter" });
    const again = await tab.waitFor("the title again", async () => {
      const s = await tab.evaluate("window.kvadrumStays ? null : window.kvadrum");
      return s && s.reads >= 1 && s;
    }, 20000).catch(() => null);
    check(again && !again.ended, "Enter on Neu starten starts the trainer again: the title");

    // A second exercise with a wrong line, then the tab reloaded in its middle.
    const wrong = withoutDoubleProduct(answer);
    mark = trace.length;
    await press(tab, { name: "Enter" });
    await tab.waitFor("the menu", sinceTraceLine(mark, / write \d+ \d+ 0x.. " aus \(1 bis 7\) !"/), 10000);
    mark = trace.length;
    await press(tab, { text: "3" });
    await tab.waitFor("the question Ok (j/n)?", sinceTraceLine(mark, /Ok \(j\/n\)\?/), 10000);
    mark = trace.length;
    await press(tab, { text: "j" });
    await tab.waitFor("the exercise screen", sinceTraceLine(mark, / graphics 640x480$/), 10000);
    await new Promise((done) => setTimeout(done, 800));
    for (const key of answerKeys(wrong)) await press(tab, key);
    await press(tab, { name: "Enter" });
    const wrongLine = `line\t1\t1\t${exercise}\t${wrong}\tnot_accepted\t`;
    const open = await tab.waitFor("the wrong line stored", async () => {
      const texts = await storedExercises(tab);
      return texts.length === 2 && texts.find((text) => text.includes(wrongLine));
    }, 5000).catch(() => "");
    check(open.endsWith("\tmissing_double_product\n") && !open.includes("\nended\t"),
          `the wrong line ${wrong} is stored at once, diagnosed, the exercise still open`);
    await tab.evaluate("window.kvadrumStays = true");
    await tab.send("Page.reload");
    await tab.waitFor("the title after the reload", async () => {
      const s = await tab.evaluate("window.kvadrumStays ? null : window.kvadrum");
      return s && s.reads >= 1;
    }, 20000);
    const cut = (await storedExercises(tab)).find((text) => text.includes(wrongLine)) || "";
    check(cut.includes("\nended\tcut_short\n"), "after the reload the exercise left open is marked cut short");
    await press(tab, { name: "Escape" });
    await tab.waitFor("the farewell", async () => (await state()).ended, 10000);
    const shown = await tab.evaluate(`document.getElementById("history").textContent`);
    check(shown.startsWith("Dieser Browser hat 2 Übungen aufgezeichnet."), `the farewell says what the browser keeps: ${shown}`);
    const second = await downloadedReport(browser, tab, "report", downloads);
    check(second.html.includes("2 Übungen, 2 Zeilen, davon 50 % richtig") &&
          second.html.includes(`${exercise} = <b>${wrong}</b>`) && second.html.includes("doppeltes Produkt fehlt"),
          `the report from the page's button shows the wrong line ${exercise} = ${wrong} and its mistake`);
    // Verlauf löschen, confirmed: the history's entries are gone, other entries stay.
    await tab.evaluate(`localStorage.setItem("another.page", "kept")`);
    await click(tab, "clear");
    const cleared = await tab.waitFor("the history cleared", async () => {
      const text = await tab.evaluate(`document.getElementById("history").textContent`);
      return text.startsWith("Dieser Browser hat noch keine Übung") && text;
    }, 5000).catch(() => "");
    const left = await storedExercises(tab);
    const kept = await tab.evaluate(`localStorage.getItem("another.page")`);
    check(cleared && left.length === 0 && kept === "kept" && dialogs.join() === "confirm",
          "Verlauf löschen asks, then clears the history and nothing else of the storage");
    await renderReport(tab, second.html, "report");
    for (const method of ["setItem", "getItem", "key", "removeItem"]) {
      await storageRefused(tab, keys, trace, problems, method);
    }
    await fromWebServer(tab);
  } finally {
    await browser.close();
  }
  for (const warning of warnings) console.log(`browser warning: ${warning}`);
  checkConsole(problems);
  writeFileSync(join(out, "trace.txt"), trace.join("\n") + "\n");
  finish(out);
}

run(main);
