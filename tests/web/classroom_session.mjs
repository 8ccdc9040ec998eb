// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The trainer's page in a classroom, in headless Chromium: on touch screens of
// three sizes a pupil plays by taps alone (Enter, training area 3, j, the right
// answer of the first line of ?seed=5, Enter, then Esc, j): the line is
// accepted and the balance says 100 %, read from the screen-reader region; the
// keys are measured (at least 44 x 44 CSS pixels, none over the picture or
// another key, the picture 4:3). On a desktop page a German keyboard's dead ^
// types exponents, and text without key events (an on-screen keyboard, an
// input method) arrives through the same mapping. Inside a frame without the
// focus the page says so over the picture until a click. The console shows no
// error. Screenshots of every viewport go into the output folder.
//
//   node classroom_session.mjs --page=kvadrum2.html --chromium=/usr/bin/chromium --out=DIR
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { Browser, Page } from "./devtools.mjs";
import { check, checkConsole, finish, run, pause, watchPage } from "./checks.mjs";

const options = Object.fromEntries(
  process.argv.slice(2).map((arg) => {
    const [name, ...value] = arg.replace(/^--/, "").split("=");
    return [name, value.join("=")];
  }),
);
const out = resolve(options.out);
const page = resolve(options.page);
// Seed 5, training area 3: the first two lines and their answers.
const firstLine = { task: "(j−w)²", answer: "j²−2jw+w²" };
const secondLine = { task: "(f−k)²", answer: "f²-2fk+k²" };  // as an on-screen keyboard types it

// The page's screen-reader text: the screen's lines and the sentences said.
const readerText = (tab) => tab.evaluate(`(() => {
  const lines = [...document.querySelectorAll("#screen-text p")].map((p) => p.textContent);
  const said = [...document.querySelectorAll("#announcements p")].map((p) => p.textContent);
  return { lines, said };
})()`);
const packed = (text) => text.replace(/ /g, "");
async function waitForLine(tab, what, test, timeoutMs = 10000) {
  return tab.waitFor(what, async () => {
    const { lines } = await readerText(tab);
    return lines.some((line) => test(packed(line))) && lines;
  }, timeoutMs);
}

// An expression of a page that may be between two documents: null until it can be asked.
const probe = (tab, expression) => tab.evaluate(expression).catch(() => null);

async function opened(tab, url) {
  await tab.send("Page.navigate", { url });
  await tab.waitFor("the title", async () => (await probe(tab, "window.kvadrum && window.kvadrum.reads")) >= 1, 20000);
}

// The keys of the answer, as the keypad names them: an exponent is F2..F9.
function keypadKeys(answer) {
  return [...answer].map((ch) => {
    const exponent = "²³⁴⁵⁶⁷⁸⁹".indexOf(ch);
    if (exponent >= 0) return `F${exponent + 2}`;
    return ch === "−" ? "-" : ch;
  });
}

// Every key's box, the picture's, and what lies on top at each key's middle.
const measure = (tab) => tab.evaluate(`(() => {
  const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
  const keys = [...document.querySelectorAll("#keypad button")].map((b) => ({ key: b.dataset.key || b.id, name: b.getAttribute("aria-label") || b.textContent, ...box(b),
    onTop: b.contains(document.elementFromPoint(box(b).left + box(b).width / 2, box(b).top + box(b).height / 2)) }));
  return { keys, picture: box(document.getElementById("screen")), shown: document.body.classList.contains("with-keypad"),
           width: innerWidth, height: innerHeight };
})()`);

function keysFit({ keys, picture, width, height }) {
  const problems = [];
  const apart = (a, b) => a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
  for (const k of keys) {
    if (k.width < 44 || k.height < 44) problems.push(`${k.key} ${k.width}x${k.height}`);
    if (!apart(k, picture)) problems.push(`${k.key} over the picture`);
    if (k.left < 0 || k.top < 0 || k.right > width || k.bottom > height) problems.push(`${k.key} off the page`);
    if (!k.onTop) problems.push(`${k.key} covered`);
    if (!k.name) problems.push(`${k.key} without a name`);
  }
  for (let i = 0; i < keys.length; ++i) {
    for (let j = i + 1; j < keys.length; ++j) if (!apart(keys[i], keys[j])) problems.push(`${keys[i].key} on ${keys[j].key}`);
  }
  return problems;
}

async function touch(tab, at, holdMs = 0) {
  await tab.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
  if (holdMs) await pause(holdMs);
  await tab.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await pause(60);
}

async function tap(tab, key, holdMs = 0) {
  const at = await tab.evaluate(`(() => {
    const b = document.querySelector('#keypad button[data-key="${key}"]');
    const r = b.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  })()`);
  await touch(tab, at, holdMs);
}

// Taps and a long press on the picture: no key, no zoom, no scrolling, nothing
// selected (but the input field's own invisible character, which it keeps selected).
async function tapsOnThePicture(tab, picture) {
  const reads = await tab.evaluate("window.kvadrum.reads");
  const middle = { x: picture.left + picture.width / 2, y: picture.top + picture.height / 2 };
  await touch(tab, middle);
  await touch(tab, middle);
  await touch(tab, middle, 900);
  await pause(300);
  return tab.evaluate(`({ harmless: window.kvadrum.reads === ${reads} && scrollX === 0 && scrollY === 0 &&
    (!window.visualViewport || visualViewport.scale === 1) && getSelection().toString().replace(/\u200b/g, "") === "" })`);
}

// The needed keys on a touch screen of one size: a whole exercise by taps.
async function tabletSession(tab, width, height) {
  const name = `${width}x${height}`;
  const problems = [];
  watchPage(tab, { problems });
  await tab.send("Runtime.enable");
  await tab.send("Log.enable");
  await tab.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: true });
  await tab.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  await opened(tab, `${pathToFileURL(page).href}?seed=5`);
  const layout = await measure(tab);
  const { picture } = layout;
  writeFileSync(join(out, `title-${name}.png`), await tab.screenshot());
  check(layout.shown, `${name}: the keypad is shown on a touch screen`);
  const wanted = ["Enter", "Esc", "F1", "Left", "Backspace", "+", "-", ..."0123456789", ..."abcdefghijklmnopqrstuvwxyz",
                  "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"];
  const missing = wanted.filter((key) => !layout.keys.some((k) => k.key === key));
  check(missing.length === 0, `${name}: every key a screen needs is on the keypad${missing.length ? ": missing " + missing : ""}`);
  const misfits = keysFit(layout);
  const smallest = Math.min(...layout.keys.map((k) => Math.min(k.width, k.height)));
  check(misfits.length === 0, `${name}: ${layout.keys.length} keys of at least 44 x 44 px (smallest ${smallest}), none over the picture or another key${misfits.length ? ": " + misfits.slice(0, 6) : ""}`);
  const ratio = picture.width / picture.height;
  check(Math.abs(ratio - 4 / 3) < 0.01 && picture.width >= 0.55 * Math.min(width, (height * 4) / 3),
        `${name}: the picture is 4:3 beside or below the keypad, ${picture.width} x ${picture.height} at (${picture.left}, ${picture.top})`);

  const taps = await tapsOnThePicture(tab, picture);
  check(taps.harmless, `${name}: taps and a long press on the picture do nothing (no key, zoom, scrolling or selection)`);

  await tap(tab, "Enter");
  await waitForLine(tab, "the menu", (line) => line.startsWith("Wähleaus(1bis7)"));
  await tap(tab, "3");
  await waitForLine(tab, "the question", (line) => line.includes("Ok(j/n)?"));
  await tap(tab, "j");
  await waitForLine(tab, "the exercise", (line) => line === `${firstLine.task}=`);
  await pause(300);
  // The first key held down for a while: it types once.
  const [firstKey, ...otherKeys] = keypadKeys(firstLine.answer);
  await tap(tab, firstKey, 900);
  for (const key of otherKeys) await tap(tab, key);
  const typedLine = await waitForLine(tab, "the answer typed", (line) => line === `${firstLine.task}=${firstLine.answer}`, 5000)
    .catch(async () => (await readerText(tab)).lines);
  check(typedLine.some((line) => packed(line) === `${firstLine.task}=${firstLine.answer}`),
        `${name}: the taps type the answer, a key held down once: ${JSON.stringify(typedLine.find((l) => l.startsWith(firstLine.task)))}`);
  await tap(tab, "Enter");
  const accepted = `Zeile 1: ${firstLine.task} = ${firstLine.answer}, akzeptiert.`;
  const said = await tab.waitFor("the verdict", async () => {
    const text = await readerText(tab);
    return text.said.some((s) => s.startsWith(accepted)) && text.said;
  }, 10000).catch(() => []);
  check(said.length > 0, `${name}: the live region says ${JSON.stringify(accepted)}`);
  await pause(1200);
  writeFileSync(join(out, `exercise-${name}.png`), await tab.screenshot());
  await tap(tab, "Esc");
  await waitForLine(tab, "the abort question", (line) => line.startsWith("BitteAbbruchbestätigen(j/n)"));
  await tap(tab, "j");
  const results = await waitForLine(tab, "the results", (line) => line.startsWith("RichtigeEingaben:"), 10000).catch(() => []);
  await pause(300);
  writeFileSync(join(out, `results-${name}.png`), await tab.screenshot());
  check(results.some((line) => packed(line) === "RichtigeEingaben:100%"),
        `${name}: the results read out: ${JSON.stringify(results.find((l) => l.startsWith("Richtige")))}`);
  const canvas = await tab.evaluate(`(() => { const c = document.getElementById("screen"); return { w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight }; })()`);
  check(canvas.w === canvas.cw && canvas.h === canvas.ch, `${name}: the canvas has the picture's size (${canvas.w} x ${canvas.h})`);
  check(problems.length === 0, `${name}: no error in the console${problems.length ? ": " + problems.join("; ") : ""}`);
}

async function pressKey(tab, event) {
  await tab.send("Input.dispatchKeyEvent", { type: event.text ? "keyDown" : "rawKeyDown", ...event });
  await tab.send("Input.dispatchKeyEvent", { type: "keyUp", ...event, text: undefined });
}
const typed = (ch) => ({ key: ch, code: /[0-9]/.test(ch) ? `Digit${ch}` : /[a-z]/.test(ch) ? `Key${ch.toUpperCase()}` : ch === "-" ? "Minus" : "BracketRight", text: ch });
const dead = { key: "Dead", code: "Backquote", windowsVirtualKeyCode: 220 };

// The input field holds the focus with its text selected, so that no caret blinks.
const caretless = (tab) => tab.evaluate(`(() => {
  const field = document.getElementById("typing");
  return document.activeElement === field && field.selectionStart < field.selectionEnd;
})()`);

// A German keyboard (the dead ^ and a digit) and text without key events.
async function everyKeyboard(tab) {
  await tab.send("Emulation.setDeviceMetricsOverride", { width: 800, height: 600, deviceScaleFactor: 1, mobile: false });
  await opened(tab, `${pathToFileURL(page).href}?seed=5`);
  check(!(await tab.evaluate("document.body.classList.contains('with-keypad')")), "a desktop page shows no keypad");
  await pressKey(tab, { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" });
  await waitForLine(tab, "the menu", (line) => line.startsWith("Wähleaus(1bis7)"));
  await pressKey(tab, typed("3"));
  await waitForLine(tab, "the question", (line) => line.includes("Ok(j/n)?"));
  await pressKey(tab, typed("j"));
  // The gauge's tempo level comes with the first tick of the time budget, after the tasks.
  const sheet = await waitForLine(tab, "the whole sheet", (line) => line === "(p+r)²=")
    .then(() => waitForLine(tab, "the tempo level", (line) => line === "Tempostufe1", 3000))
    .catch(async () => (await readerText(tab)).lines);
  const status = "ESC=Ende F1=Hilfe F2..F9=hoch <-- und <- = Korrektur ENTER nach jeder Eingabe";
  check(sheet.includes("Tempostufe 1") && sheet.includes("(p+r)²=") && sheet.some((line) => packed(line) === packed(status)),
        `the region reads the sheet: the tempo level, the five tasks, the status line: ${JSON.stringify(sheet)}`);
  await pause(300);
  // j ^2 - 2 j w + w ^2, the ^ a dead key as on a German keyboard.
  for (const ch of firstLine.answer.replace(/−/g, "-")) {
    if (ch === "²") {
      await pressKey(tab, dead);
      await pressKey(tab, typed("2"));
    } else {
      await pressKey(tab, typed(ch));
    }
  }
  await waitForLine(tab, "the answer typed with the dead key", (line) => line === `${firstLine.task}=${firstLine.answer}`, 5000)
    .then(() => check(true, `the dead ^ and 2 type the exponent: ${firstLine.answer}`))
    .catch(async () => check(false, `the dead ^ and 2 type the exponent: ${JSON.stringify((await readerText(tab)).lines)}`));
  await pressKey(tab, { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" });
  await pause(1500);
  // The second line as an on-screen keyboard or an input method sends it.
  await waitForLine(tab, "the second line", (line) => line === `${firstLine.task}=${firstLine.answer}`);
  check(await caretless(tab), "the focused input field keeps no caret (its blinking would draw frames)");
  // All but the last character inserted as text, the last one composed by an input method.
  await tab.send("Input.insertText", { text: secondLine.answer.slice(0, -1) });
  await tab.send("Input.imeSetComposition", { text: secondLine.answer.slice(-1), selectionStart: 1, selectionEnd: 1 });
  await tab.send("Input.insertText", { text: secondLine.answer.slice(-1) });
  await pause(300);
  // Keys the program leaves to the browser would move the field's selection.
  await pressKey(tab, { key: "a", code: "KeyA", windowsVirtualKeyCode: 65, modifiers: 2 });
  await pressKey(tab, { key: "ArrowRight", code: "ArrowRight", windowsVirtualKeyCode: 39, modifiers: 8 });
  check(await caretless(tab), "after text, a composition, Ctrl+A and Shift+Right the field still has no caret");
  await pressKey(tab, { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" });
  const { said } = await tab.waitFor("two verdicts", async () => {
    const text = await readerText(tab);
    return text.said.length >= 2 && text;
  }, 5000).catch(() => readerText(tab));
  const first = `Zeile 1: ${firstLine.task} = ${firstLine.answer}, akzeptiert.`;
  const second = `Zeile 2: ${secondLine.task} = ${secondLine.answer.replace(/-/g, "−")}, akzeptiert.`;
  check(said.length >= 2 && said[0].startsWith(first) && said[1].startsWith(second),
        `the dead key's line and the line inserted and composed as text (², letters) are accepted: ${JSON.stringify(said)}`);
  writeFileSync(join(out, "keyboards-800x600.png"), await tab.screenshot());
}

// ?keypad shows the keypad on a desktop page, ?keypad=0 hides it on a touch screen.
async function keypadAsked(browser) {
  const shown = async (query, touchScreen) => {
    const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
    const tab = new Page(browser, sessionId);
    await tab.send("Emulation.setDeviceMetricsOverride", { width: 1024, height: 768, deviceScaleFactor: 1, mobile: touchScreen });
    await tab.send("Emulation.setTouchEmulationEnabled", { enabled: touchScreen, maxTouchPoints: touchScreen ? 5 : 1 });
    await opened(tab, `${pathToFileURL(page).href}?seed=5&${query}`);
    if (touchScreen) await touch(tab, { x: 500, y: 300 });
    const on = await tab.evaluate("document.body.classList.contains('with-keypad') && !!document.querySelector('#keypad button[data-key=F9]').offsetWidth");
    await browser.send("Target.closeTarget", { targetId });
    return on;
  };
  check(await shown("keypad", false), "?keypad shows the keypad on a desktop page");
  check(!(await shown("keypad=0", true)), "?keypad=0 hides it on a touch screen, also after a tap");
}

// The page in a frame of another page that has the focus: the line over the
// picture, until a click into the frame; then the keys reach the program.
async function inAFrame(tab) {
  const body = readFileSync(page);
  const outer = `<!DOCTYPE html><html lang="de"><head><meta charset="utf-8"><title>Kurs</title>
<link rel="icon" href="data:,"></head><body style="margin:0">
<input id="elsewhere" aria-label="anderes Feld" autofocus>
<iframe id="trainer" src="/kvadrum2.html?seed=5" width="640" height="480" style="display:block;border:0"></iframe></body></html>`;
  const server = createServer((request, response) => {
    if (request.url.startsWith("/kvadrum2.html")) {
      response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
      response.end(body);
    } else if (request.url === "/") {
      response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" });
      response.end(outer);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  try {
    await tab.send("Emulation.setDeviceMetricsOverride", { width: 700, height: 520, deviceScaleFactor: 1, mobile: false });
    await tab.send("Emulation.setFocusEmulationEnabled", { enabled: true });
    await tab.send("Page.navigate", { url: `http://127.0.0.1:${server.address().port}/` });
    const frame = "document.getElementById('trainer').contentWindow";
    // The outer page may still be loading: the frame is there once it has its trainer.
    const framed = `(() => { const f = document.getElementById("trainer");
      return f && f.contentWindow && f.contentWindow.kvadrum ? f.contentWindow.kvadrum.reads : 0; })()`;
    await tab.waitFor("the title in the frame", async () => (await probe(tab, framed)) >= 1, 20000);
    await tab.evaluate("document.getElementById('elsewhere').focus()");
    await pause(200);
    const hint = () => tab.evaluate(`(() => {
      const d = ${frame}.document;
      const h = d.getElementById("focus-hint");
      return { shown: h.classList.contains("shown") && getComputedStyle(h).display !== "none", text: h.textContent, focus: d.hasFocus() };
    })()`);
    const before = await hint();
    writeFileSync(join(out, "frame-without-focus.png"), await tab.screenshot());
    check(before.shown && !before.focus && before.text === "Zum Weiterspielen hier klicken oder tippen",
          `without the focus the frame says ${JSON.stringify(before.text)} over the picture`);
    const reads = await tab.evaluate(`${frame}.kvadrum.reads`);
    for (const type of ["mousePressed", "mouseReleased"]) {
      await tab.send("Input.dispatchMouseEvent", { type, x: 320, y: 260, button: "left", clickCount: 1 });
    }
    const after = await tab.waitFor("the focus in the frame", async () => {
      const h = await hint();
      return h.focus && !h.shown && h;
    }, 5000).catch(() => hint());
    await pressKey(tab, { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" });
    const menu = await tab.waitFor("the menu in the frame", async () => (await tab.evaluate(`${frame}.kvadrum.reads`)) > reads, 5000).catch(() => false);
    writeFileSync(join(out, "frame-with-focus.png"), await tab.screenshot());
    check(after.focus && !after.shown && menu, "a click gives the frame the focus, the line goes and Enter reaches the program");
  } finally {
    server.close();
  }
}

async function main() {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const browser = await Browser.launch(options.chromium || "/usr/bin/chromium", { width: 1180, height: 844 });
  const problems = [];
  try {
    const tab = await browser.page();
    watchPage(tab, { problems });
    await tab.send("Runtime.enable");
    await tab.send("Log.enable");
    await everyKeyboard(tab);
    await inAFrame(tab);
    await keypadAsked(browser);
    for (const [width, height] of [[1024, 768], [390, 844], [1180, 820]]) {
      const { targetId } = await browser.send("Target.createTarget", { url: "about:blank" });
      const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
      await tabletSession(new Page(browser, sessionId), width, height);
    }
  } finally {
    await browser.close();
  }
  checkConsole(problems, "error in the console");
  finish(out);
}

run(main);
