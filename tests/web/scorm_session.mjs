// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The SCORM 1.2 package in a learning platform. The package holds the manifest
// and the page and nothing else; the manifest validates against the SCORM 1.2
// schemas (and a broken one does not). Then a platform's page on 127.0.0.1, whose
// window.API is scorm-again's Scorm12API with a student name and a mastery score,
// launches the unpacked page in an iframe; the test plays a right line, a line
// right but not ordered, a wrong line and F1 on one line, a right line, the
// balance and the farewell, and checks every call the platform received (its
// order, its values, no error of scorm-again's validation), the pupil's name in
// the history, what the farewell shows, that Neu starten does not begin a second
// launch, and that the next launch resumes the attempt and, reloaded in the
// middle of an exercise, loses no committed line and ends the launch once.
//
//   node scorm_session.mjs --package=kvadrum2-scorm12.zip --kvadrum2=build/kvadrum2
//        --chromium=/usr/bin/chromium --scorm-again=.../scorm12.js --schemas=DIR --out=DIR
import { execFileSync, spawnSync } from "node:child_process";
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, resolve } from "node:path";

import { Browser } from "./devtools.mjs";
import { press, typedKey } from "./key_events.mjs";
import { check, checkConsole, finish, run, pause, watchPage } from "./checks.mjs";

const options = Object.fromEntries(
  process.argv.slice(2).map((arg) => {
    const [name, ...value] = arg.replace(/^--/, "").split("=");
    return [name, value.join("=")];
  }),
);
const seed = "5";
const studentName = "Müller, Lea";
const pupil = "Lea Müller";
const out = resolve(options.out);
const width = 640;
const height = 480;


// The package unpacked: exactly the manifest and the page.
function unpack() {
  const dir = join(out, "package");
  mkdirSync(dir, { recursive: true });
  execFileSync("cmake", ["-E", "tar", "xf", resolve(options.package)], { cwd: dir });
  const files = readdirSync(dir).sort();
  check(files.join() === "imsmanifest.xml,kvadrum2.html", `the package holds the manifest and the page: ${files.join(", ")}`);
  return dir;
}

// xmllint against both SCORM 1.2 schemas of the manifest's two namespaces.
function validates(manifest) {
  const schemas = resolve(options.schemas);
  const both = join(out, "scorm12-schemas.xsd");
  writeFileSync(both, `<?xml version="1.0"?>
<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <xsd:import namespace="http://www.imsproject.org/xsd/imscp_rootv1p1p2" schemaLocation="${join(schemas, "imscp_rootv1p1p2.xsd")}"/>
  <xsd:import namespace="http://www.adlnet.org/xsd/adlcp_rootv1p2" schemaLocation="${join(schemas, "adlcp_rootv1p2.xsd")}"/>
</xsd:schema>
`);
  const run = spawnSync("xmllint", ["--noout", "--schema", both, manifest], { encoding: "utf8" });
  return { ok: run.status === 0, said: run.stderr.split("\n").filter((line) => /validat|error :/.test(line) && !/ims_xml\.xsd/.test(line)) };
}

function packageChecks(dir) {
  const path = join(dir, "imsmanifest.xml");
  const manifest = readFileSync(path, "utf8");
  const valid = validates(path);
  check(valid.ok, `the manifest validates against imscp_rootv1p1p2.xsd and adlcp_rootv1p2.xsd: ${valid.said.join("; ")}`);
  const broken = join(out, "broken-manifest.xml");
  writeFileSync(broken, manifest.replace('adlcp:scormtype="sco"', 'adlcp:scormtype="page"'));
  check(!validates(broken).ok, "a manifest whose resource is no sco does not validate");
  const values = [
    [/<schema>ADL SCORM<\/schema>/, "schema ADL SCORM"],
    [/<schemaversion>1\.2<\/schemaversion>/, "schemaversion 1.2"],
    [/<organizations default="(\w+)">\s*<organization identifier="\1">/, "one organization, the default"],
    [/<item identifier="[\w.-]+" identifierref="page"/, "its item names the resource"],
    [/<adlcp:masteryscore>80<\/adlcp:masteryscore>/, "mastery score 80"],
    [/<resource identifier="page" type="webcontent" adlcp:scormtype="sco" href="kvadrum2.html">/, "one sco resource, the page"],
  ];
  for (const [pattern, what] of values) check(pattern.test(manifest), `the manifest: ${what}`);
  check((manifest.match(/<item /g) || []).length === 1 && (manifest.match(/<resource /g) || []).length === 1, "the manifest has one item and one resource");
  const page = readFileSync(join(dir, "kvadrum2.html"), "utf8");
  const network = page.match(/<(?:script|link|img|iframe)[^>]*\b(?:src|href)\s*=\s*["']?(?:https?:)?\/\/[^"' >]*/gi) || [];
  check(network.length === 0, `the page loads nothing from a network: ${network.join(", ")}`);
}

// The platform's page: window.API is scorm-again's, every call logged with its
// answer and error number, the data model copied at every commit.
function lmsPage(query) {
  // ?resume=TEXT: the platform resumes an attempt whose suspend data is TEXT.
  const resume = query.get("resume");
  const core = { student_id: "lea", student_name: studentName, ...(resume === null ? {} : { entry: "resume" }) };
  const data = { core, student_data: { mastery_score: "80" }, ...(resume === null ? {} : { suspend_data: resume }) };
  return `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Lernplattform</title>
<script src="/scorm12.js"></script>
<script>
  "use strict";
  window.lms = { calls: [], committed: null };
  const api = new Scorm12API({ autocommit: false });
  api.loadFromJSON(${JSON.stringify(data)});
  for (const name of ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit"]) {
    const call = api[name].bind(api);
    api[name] = function (...args) {
      const result = String(call(...args));
      window.lms.calls.push({ name, args, result, error: String(api.LMSGetLastError()) });
      if (name === "LMSCommit" && result === "true") {
        window.lms.committed = JSON.parse(JSON.stringify(api.renderCommitCMI(true)));
      }
      return result;
    };
  }
  window.API = api;
</script></head>
<body style="margin:0"><iframe id="sco" src="/package/kvadrum2.html?seed=${seed}&trace=1"
  style="display:block;border:0;width:${width}px;height:${height}px"></iframe></body></html>`;
}

function serve(dir) {
  const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".xml": "application/xml" };
  const server = createServer((request, response) => {
    const address = new URL(request.url, "http://127.0.0.1");
    const path = address.pathname;
    let file = null;
    if (path === "/scorm12.js") file = resolve(options["scorm-again"]);
    else if (path.startsWith("/package/") && !path.includes("..")) file = join(dir, path.slice(9));
    if (path === "/favicon.ico") {
      response.writeHead(204);
      response.end();
      return;
    }
    if (path === "/lms.html") {
      response.writeHead(200, { "Content-Type": types[".html"] });
      response.end(lmsPage(address.searchParams));
      return;
    }
    try {
      const body = readFileSync(file);
      response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
      response.end(body);
    } catch {
      console.log(`not served: ${path}`);
      response.writeHead(404);
      response.end();
    }
  });
  return new Promise((done) => server.listen(0, "127.0.0.1", () => done(server)));
}

// The first three exercises of training area 3 and their solutions, as the
// worksheet of the same seed gives them: the sheet on screen comes from the same draws.
function exercises() {
  const sheet = execFileSync(options.kvadrum2, ["--worksheet=3", `--seed=${seed}`, "--count=3"], { encoding: "utf8" });
  return sheet.split("\n").filter((line) => / = /.test(line)).map((line) => {
    const [, task, solution] = line.match(/^\s*\d+\.\s+(\S+) = (\S+)$/);
    return { task, solution };
  });
}

// A line typed and Enter; an exponent is F2 .. F9.
async function typeLine(tab, answer) {
  for (const ch of answer) {
    await press(tab, typedKey(ch));
  }
  await press(tab, { name: "Enter" });
}

// a²-2ab+b² as -2ab+a²+b²: right, the double product first, so not ordered.
function doubleProductFirst(solution) {
  const [, first, middle, last] = solution.match(/^(.+?)([+-][^+-]+)([+-].+)$/);
  return (middle.startsWith("+") ? middle.slice(1) : middle) + "+" + first + last;
}
function withoutDoubleProduct(solution) {
  const [, first, , last] = solution.match(/^(.+?)([+-][^+-]+)([+-].+)$/);
  return first + last;
}

const sco = `document.getElementById("sco").contentWindow`;

class Session {
  constructor(tab, trace) {
    this.tab = tab;
    this.trace = trace;
  }
  calls() {
    return this.tab.evaluate("window.lms.calls");
  }
  async commits() {
    return (await this.calls()).filter((c) => c.name === "LMSCommit").length;
  }
  async waitForCommits(n, what) {
    await this.tab.waitFor(what, async () => (await this.commits()) >= n, 10000);
  }
  seenSince(mark, pattern) {
    return () => this.trace.slice(mark).some((line) => pattern.test(line));
  }
  drawnSince(mark) {
    return this.trace.slice(mark).filter((line) => / text /.test(line)).map((line) => line.slice(line.indexOf('"') + 1, -1)).join("");
  }
  async open(url) {
    await this.tab.send("Page.navigate", { url });
    await this.tab.waitFor("the title in the platform's frame", async () => {
      const s = await this.tab.evaluate(`(${sco} && ${sco}.kvadrum) || null`).catch(() => null);
      return s && s.reads >= 1;
    }, 20000);
    // A click into the frame gives it the keys.
    for (const type of ["mousePressed", "mouseReleased"]) {
      await this.tab.send("Input.dispatchMouseEvent", { type, x: 320, y: 240, button: "left", clickCount: 1 });
    }
    await this.tab.evaluate(`${sco}.focus()`);
  }
  async startExercise() {
    let mark = this.trace.length;
    await press(this.tab, { name: "Enter" });
    await this.tab.waitFor("the menu", this.seenSince(mark, / aus \(1 bis 7\) !"/), 10000);
    mark = this.trace.length;
    await press(this.tab, { text: "3" });
    await this.tab.waitFor("the question Ok (j/n)?", this.seenSince(mark, /Ok \(j\/n\)\?/), 10000);
    mark = this.trace.length;
    await press(this.tab, { text: "j" });
    await this.tab.waitFor("the exercise screen", this.seenSince(mark, / graphics 640x480$/), 10000);
    await pause(800);
  }
  async balanceAndFarewell() {
    let mark = this.trace.length;
    await press(this.tab, { name: "Escape" });
    await this.tab.waitFor("the abort question", () => this.drawnSince(mark).includes("Abbruch best\\x84tigen (j/n)"), 10000);
    mark = this.trace.length;
    await press(this.tab, { text: "j" });
    await this.tab.waitFor("the results", this.seenSince(mark, /Richtige Eingaben:/), 10000);
    const share = this.trace.slice(mark).find((line) => / write 25 14 /.test(line)) || "";
    await pause(500);
    await press(this.tab, { name: "Escape" });
    await this.tab.waitFor("the farewell", () => this.tab.evaluate(`${sco}.kvadrum.ended`), 10000);
    return share;
  }
}

// Every value set, by element, as the platform received it last.
function valuesSet(calls) {
  const values = {};
  for (const c of calls) if (c.name === "LMSSetValue") values[c.args[0]] = c.args[1];
  return values;
}

function interactionElements() {
  return ["id", "type", "time", "student_response", "correct_responses.0.pattern", "result", "latency"];
}

async function launchWithLines(session, problems, [one, two, three]) {
  const tab = session.tab;
  const base = `http://127.0.0.1:${session.port}`;
  const before = problems.length;
  await session.open(`${base}/lms.html`);
  await session.startExercise();

  const notOrdered = doubleProductFirst(two.solution);
  const wrong = withoutDoubleProduct(two.solution);
  await typeLine(tab, one.solution);
  await session.waitForCommits(1, "the first line committed");
  await pause(1500);
  await typeLine(tab, notOrdered);
  await session.waitForCommits(2, "the line not ordered committed");
  await pause(3500);
  await typeLine(tab, wrong);
  await session.waitForCommits(3, "the wrong line committed");
  await pause(3500);
  await press(tab, { name: "F1" });
  await session.waitForCommits(4, "the line solved with F1 committed");
  await pause(3000);
  await typeLine(tab, three.solution);
  await session.waitForCommits(5, "the third line committed");
  await pause(1500);
  const share = await session.balanceAndFarewell();
  await tab.waitFor("LMSFinish", async () => (await session.calls()).some((c) => c.name === "LMSFinish"), 5000);
  await pause(300);
  writeFileSync(join(out, "lms-farewell.png"), await tab.screenshot());
  check(/"40 %"$/.test(share), `the results screen shows 2 of 5 lines right: ${share}`);

  const calls = await session.calls();
  const names = calls.map((c) => c.name + (c.name === "LMSGetValue" || c.name === "LMSSetValue" ? " " + c.args[0] : ""));
  const line = (n) => [...interactionElements().map((e) => `LMSSetValue cmi.interactions.${n}.${e}`), "LMSCommit"];
  const expected = [
    "LMSInitialize",
    "LMSGetValue cmi.core.student_name",
    "LMSGetValue cmi.student_data.mastery_score",
    "LMSGetValue cmi.suspend_data",
    "LMSGetValue cmi.interactions._count",
    "LMSGetValue cmi.core.lesson_status",
    "LMSSetValue cmi.core.lesson_status",
    ...line(0), ...line(1), ...line(2), ...line(3), ...line(4),
    "LMSSetValue cmi.core.score.raw",
    "LMSSetValue cmi.core.score.min",
    "LMSSetValue cmi.core.score.max",
    "LMSSetValue cmi.core.lesson_status",
    "LMSSetValue cmi.suspend_data",
    "LMSCommit",
    "LMSSetValue cmi.core.session_time",
    "LMSSetValue cmi.core.exit",
    "LMSFinish",
  ];
  const firstDifference = expected.findIndex((name, i) => names[i] !== name);
  check(names.length === expected.length && firstDifference < 0,
        `the platform got LMSInitialize, the reads, 7 values and a commit per line, the balance, the end and LMSFinish, in this order${firstDifference >= 0 ? ` (first difference at ${firstDifference}: ${names[firstDifference]})` : ""}`);
  const refused = calls.filter((c) => c.error !== "0" || (c.name !== "LMSGetValue" && c.result !== "true"));
  check(refused.length === 0, `scorm-again accepted every call: ${JSON.stringify(refused)}`);

  const values = valuesSet(calls);
  const interactions = [
    { response: one.solution, pattern: one.solution, result: "correct", id: "Uebung1-Blatt1-Zeile1-Versuch1" },
    { response: notOrdered, pattern: two.solution, result: "neutral", id: "Uebung1-Blatt1-Zeile2-Versuch1" },
    { response: wrong, pattern: two.solution, result: "wrong", id: "Uebung1-Blatt1-Zeile2-Versuch2" },
    { response: two.solution, pattern: two.solution, result: "wrong", id: "Uebung1-Blatt1-Zeile2-Versuch3" },
    { response: three.solution, pattern: three.solution, result: "correct", id: "Uebung1-Blatt1-Zeile3-Versuch1" },
  ];
  interactions.forEach((want, n) => {
    const got = (e) => values[`cmi.interactions.${n}.${e}`];
    check(got("id") === want.id && got("type") === "fill-in" && got("student_response") === want.response &&
          got("correct_responses.0.pattern") === want.pattern && got("result") === want.result &&
          /^\d{2,4}:\d\d:\d\d\.\d\d$/.test(got("latency")) && /^\d\d:\d\d:\d\d$/.test(got("time")),
          `interaction ${n}: ${want.id} ${want.result}, "${got("student_response")}" against "${got("correct_responses.0.pattern")}", latency ${got("latency")}, time ${got("time")}`);
  });
  check(values["cmi.core.score.raw"] === "40" && values["cmi.core.score.min"] === "0" && values["cmi.core.score.max"] === "100" &&
        values["cmi.core.lesson_status"] === "failed",
        `score 40 of 0..100 and failed against the mastery score 80 (${values["cmi.core.score.raw"]}, ${values["cmi.core.lesson_status"]})`);
  check(values["cmi.suspend_data"] === "kvadrum2-summary 1\nexercises 1\nlines 5\naccepted 2\nmistake missing_double_product 1",
        `the summary for the next launch: ${JSON.stringify(values["cmi.suspend_data"])}`);
  check(/^\d{2,4}:\d\d:\d\d\.\d\d$/.test(values["cmi.core.session_time"]) && values["cmi.core.exit"] === "suspend",
        `session time ${values["cmi.core.session_time"]}, exit ${values["cmi.core.exit"]}`);
  const committed = await tab.evaluate("window.lms.committed.cmi");
  check(committed.interactions["4"]?.result === "correct" && committed.core.score.raw === "40",
        "the platform's committed data holds the last line and the score");

  const stored = await tab.evaluate(`Object.keys(${sco}.localStorage).filter((k) => k.startsWith("kvadrum2.exercise.")).map((k) => ${sco}.localStorage.getItem(k))`);
  check(stored.length === 1 && stored[0].includes(`pupil\t${pupil}\n`) && stored[0].includes("\nended\taborted\n"),
        `the local history keeps the exercise under the platform's name ${pupil}`);
  const shown = await tab.evaluate(`${sco}.document.getElementById("lms")?.textContent || ""`);
  check(shown.includes("An die Lernplattform übermittelt: 40 % richtige Zeilen, nicht bestanden (nötig: 80 %).") &&
        shown.includes("Bisher in der Lernplattform: 1 Übung, 5 Zeilen, davon 2 akzeptiert; häufigste Fehler: doppeltes Produkt fehlt (1×)."),
        `the farewell shows what the platform has: ${JSON.stringify(shown)}`);
  check(problems.length === before, `no error on the console during the launch: ${problems.slice(before).join("; ")}`);

  // Neu starten: the page again, without a second launch, under the pupil's name.
  await tab.evaluate(`${sco}.document.getElementById("restart").click()`);
  const again = await tab.waitFor("the title after Neu starten", async () => {
    return tab.evaluate(`(${sco}.location.hash && ${sco}.kvadrum && ${sco}.kvadrum.reads >= 1 && !${sco}.kvadrum.ended) ? ${sco}.location.href : null`).catch(() => null);
  }, 20000).catch(() => "");
  const initialised = (await session.calls()).filter((c) => c.name === "LMSInitialize").length;
  check(again && new URL(again).searchParams.get("pupil") === pupil && initialised === 1,
        `Neu starten starts the trainer again without LMSInitialize (${initialised} in all), the pupil kept: ${again}`);
  return values["cmi.suspend_data"];
}

// The next launch resumes the attempt with the summary of the first, and is
// reloaded in the middle of an exercise: what was committed stays with the
// platform, the hidden page ends the launch once, with the score so far; the
// reloaded page cannot begin a second launch, says so once and plays on.
async function reloadInTheMiddle(session, problems, [one], earlier) {
  const tab = session.tab;
  await session.open(`http://127.0.0.1:${session.port}/lms.html?resume=${encodeURIComponent(earlier)}`);
  await session.startExercise();
  const wrong = withoutDoubleProduct(one.solution);
  await typeLine(tab, wrong);
  await session.waitForCommits(1, "the wrong line committed");
  const before = problems.length;
  await tab.evaluate(`${sco}.kvadrumStays = true`);
  await tab.evaluate(`${sco}.location.reload()`);
  await tab.waitFor("the title after the reload", async () => {
    const s = await tab.evaluate(`(${sco}.kvadrum && !${sco}.kvadrumStays) ? ${sco}.kvadrum : null`).catch(() => null);
    return s && s.reads >= 1;
  }, 20000);
  await pause(300);
  const calls = await session.calls();
  const values = valuesSet(calls);
  const finishes = calls.filter((c) => c.name === "LMSFinish");
  const initialises = calls.filter((c) => c.name === "LMSInitialize");
  check(finishes.length === 1 && finishes[0].result === "true" && values["cmi.core.exit"] === "suspend" &&
        values["cmi.core.score.raw"] === "0" && values["cmi.core.lesson_status"] === "failed",
        `the hidden page graded its line and ended the launch once (score ${values["cmi.core.score.raw"]}, ${values["cmi.core.lesson_status"]})`);
  const committed = await tab.evaluate("window.lms.committed.cmi");
  check(committed.interactions["0"]?.student_response === wrong && committed.interactions["0"]?.result === "wrong",
        `the line committed before the reload is kept by the platform: ${wrong}`);
  // The resumed attempt goes on counting its exercises and mistakes.
  check(values["cmi.interactions.0.id"] === "Uebung2-Blatt1-Zeile1-Versuch1" &&
        values["cmi.suspend_data"] === "kvadrum2-summary 1\nexercises 2\nlines 6\naccepted 2\nmistake missing_double_product 2",
        `the resumed attempt continues: ${values["cmi.interactions.0.id"]}, ${JSON.stringify(values["cmi.suspend_data"])}`);
  const said = problems.slice(before);
  const ours = said.filter((line) => /Lernplattform: LMSInitialize abgelehnt/.test(line));
  const others = said.filter((line) => !ours.includes(line) && !/already finished|101/.test(line));
  check(initialises.length === 2 && initialises[1].result === "false" && ours.length === 1 && others.length === 0,
        `the reloaded page is refused a second launch and says so once: ${JSON.stringify(said)}`);
  problems.splice(before);
}

async function main() {
  rmSync(out, { recursive: true, force: true });
  mkdirSync(out, { recursive: true });
  const dir = unpack();
  packageChecks(dir);
  const lines = exercises();
  console.log(`seed ${seed}: ${lines.map((l) => `${l.task} = ${l.solution}`).join(", ")}`);

  const server = await serve(dir);
  const browser = await Browser.launch(options.chromium || "/usr/bin/chromium", { width, height });
  const trace = [];
  const problems = [];
  try {
    const tab = await browser.page();
    watchPage(tab, { problems, trace });
    await tab.send("Runtime.enable");
    await tab.send("Log.enable");
    await tab.send("Page.enable");
    await tab.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
    const session = new Session(tab, trace);
    session.port = server.address().port;
    const earlier = await launchWithLines(session, problems, lines);
    await reloadInTheMiddle(session, problems, lines, earlier);
  } finally {
    await browser.close();
    server.close();
  }
  checkConsole(problems, "other error in the browser console");
  writeFileSync(join(out, "trace.txt"), trace.join("\n") + "\n");
  finish(out);
}

run(main);
