// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The browser page's start-up and rest: opens kvadrum2.html from disk in headless
// Chromium a number of times and prints the file's size and, for each opening,
// the times from opening the page to the WebAssembly unpacked, the program
// started, its first frame and the title drawn (the program waiting for a key),
// with the medians. Then what the answer editor costs at rest, for all of
// Chromium's processes together (processor time in per cent of one core and
// wake-ups per second: voluntary context switches of their threads), beside an
// empty page and a canvas that changes as seldom as the editor's gauge, measured
// in the same run, in rounds that take turns; with a second page (an older
// build) that one takes its turn too.
//   node page_bench.mjs PAGE [RUNS] [CHROMIUM] [OLDER_PAGE]
import { readFileSync, readdirSync, statSync } from "node:fs";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { Browser } from "../../tests/web/devtools.mjs";

const page = resolve(process.argv[2]);
const runs = Number(process.argv[3] || 10);
const chromium = process.argv[4] || "/usr/bin/chromium";
const older = process.argv[5] ? resolve(process.argv[5]) : null;
const restSeconds = 15;
// After a page is opened, the browser goes on with its own work (its history,
// its caches) for a few seconds.
const settleSeconds = 5;
const restRounds = 3;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// The processes below pid (itself included), from /proc.
function processTree(root) {
  const children = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(entry));
    } catch {
      // gone meanwhile
    }
  }
  const tree = [];
  const visit = (pid) => {
    tree.push(pid);
    for (const child of children.get(pid) || []) visit(child);
  };
  visit(root);
  return tree;
}

// Processor time (nanoseconds on a processor, from schedstat) and voluntary
// context switches of every thread of the processes below root.
function usage(root) {
  const threads = new Map();
  for (const pid of processTree(root)) {
    try {
      for (const tid of readdirSync(`/proc/${pid}/task`)) {
        const status = readFileSync(`/proc/${pid}/task/${tid}/status`, "utf8");
        const ns = Number(readFileSync(`/proc/${pid}/task/${tid}/schedstat`, "utf8").split(" ")[0]);
        threads.set(tid, { ns, switches: Number(/voluntary_ctxt_switches:\s+(\d+)/.exec(status)[1]) });
      }
    } catch {
      // gone meanwhile
    }
  }
  return threads;
}

// What the threads that lived through the whole span cost in it (a thread that
// ends meanwhile drops out; one that starts counts from its start).
async function rest(browser) {
  await pause(settleSeconds * 1000);
  const before = usage(browser.child.pid);
  const start = Date.now();
  await pause(restSeconds * 1000);
  const after = usage(browser.child.pid);
  const seconds = (Date.now() - start) / 1000;
  let ns = 0;
  let wakes = 0;
  for (const [tid, now] of after) {
    const then = before.get(tid) || { ns: 0, switches: 0 };
    ns += now.ns - then.ns;
    wakes += now.switches - then.switches;
  }
  return { cpu: ns / 1e7 / seconds, wakes: wakes / seconds };
}

console.log(`page: ${page}`);
console.log(`size: ${statSync(page).size} bytes${older ? `, older page ${statSync(older).size} bytes` : ""}`);
const browser = await Browser.launch(chromium, { width: 640, height: 480 });
try {
  const tab = await browser.page();
  await tab.send("Page.enable");
  const open = async (file, query) => {
    await tab.send("Page.navigate", { url: `${pathToFileURL(file).href}${query}` });
    return tab.waitFor("the title", async () => {
      const s = await tab.evaluate(`window.kvadrum && location.search === '${query}' ? window.kvadrum : null`);
      return s && s.reads >= 1 && s;
    }, 20000);
  };
  const times = { unpacked: [], started: [], frame: [], title: [] };
  for (let run = 0; run < runs; ++run) {
    const s = await open(page, `?seed=${run}`);
    times.unpacked.push(s.unpackedMs);
    times.started.push(s.startedMs);
    times.frame.push(s.firstFrameMs);
    times.title.push(s.firstReadMs);
    console.log(`run ${run + 1}: unpacked ${s.unpackedMs.toFixed(0)} ms, started ${s.startedMs.toFixed(0)} ms, ` +
                `first frame ${s.firstFrameMs.toFixed(0)} ms, title ${s.firstReadMs.toFixed(0)} ms`);
  }
  console.log(`median: unpacked ${median(times.unpacked).toFixed(0)} ms, started ${median(times.started).toFixed(0)} ms, ` +
              `first frame ${median(times.frame).toFixed(0)} ms, title ${median(times.title).toFixed(0)} ms`);
  if (older) {
    const olderTitles = [];
    for (let run = 0; run < runs; ++run) olderTitles.push((await open(older, `?seed=${run}`)).firstReadMs);
    console.log(`older page: title ${median(olderTitles).toFixed(0)} ms (median of ${runs})`);
  }

  const press = async (key, code, text) => {
    await tab.send("Input.dispatchKeyEvent", { type: "keyDown", key, code, text });
    await tab.send("Input.dispatchKeyEvent", { type: "keyUp", key, code });
  };
  const intoTheEditor = async (file) => {
    await open(file, "?seed=1");
    await press("Enter", "Enter", "\r");
    await pause(500);
    await press("3", "Digit3", "3");
    await pause(500);
    await press("j", "KeyJ", "j");
    await pause(3000);
  };
  // The answer editor's gauge moves a pixel every 2 to 3 s: a page that changes a
  // few pixels of a canvas as often shows what those frames alone cost.
  const gaugeOnly = "<title>gauge</title><body style='margin:0'><canvas width=640 height=480></canvas><script>" +
    "const g = document.querySelector('canvas').getContext('2d', { alpha: false }); let x = 0;" +
    "setInterval(() => { g.fillStyle = '#fff'; g.fillRect(x++ % 640, 0, 1, 2); }, 2500);</script>";
  const subjects = [
    { name: "empty page", enter: () => tab.send("Page.navigate", { url: "data:text/html,<title>empty</title>" }).then(() => pause(2000)) },
    { name: "canvas, 2 px every 2.5 s", enter: () => tab.send("Page.navigate", { url: `data:text/html,${encodeURIComponent(gaugeOnly)}` }).then(() => pause(2000)) },
    { name: "answer editor", enter: () => intoTheEditor(page) },
  ];
  if (older) subjects.push({ name: "answer editor, older page", enter: () => intoTheEditor(older) });
  const measured = new Map(subjects.map((s) => [s.name, []]));
  for (let round = 0; round < restRounds; ++round) {
    for (const subject of subjects) {
      await subject.enter();
      measured.get(subject.name).push(await rest(browser));
    }
  }
  console.log(`at rest, all of Chromium's processes, ${restRounds} rounds of ${restSeconds} s:`);
  const empty = measured.get("empty page");
  for (const [name, values] of measured) {
    const line = values.map((v) => `${v.cpu.toFixed(3)} % ${v.wakes.toFixed(1)}/s`).join(", ");
    const ratio = values.map((v, i) => (v.cpu / Math.max(empty[i].cpu, 0.01)).toFixed(1) + "x").join(", ");
    const extra = values.map((v, i) => (v.wakes - empty[i].wakes).toFixed(1)).join(", ");
    console.log(`  ${name.padEnd(28)} ${line}   (empty page: ${ratio} the processor time, ${extra} wake-ups/s more)`);
  }
} finally {
  await browser.close();
}
