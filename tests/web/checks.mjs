// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// The checks of a browser session: each one printed as it is made, the run's
// end a failure when any check failed, and an error anywhere a failed run.

const failures = [];

export function check(condition, message) {
  if (!condition) failures.push(message);
  console.log(`${condition ? "ok  " : "FAIL"} ${message}`);
}

export const pause = (ms) => new Promise((done) => setTimeout(done, ms));

// The console had to stay free of errors; `what` names which errors count.
export function checkConsole(problems, what = "error in the browser console") {
  check(problems.length === 0, `no ${what}${problems.length ? ": " + problems.join("; ") : ""}`);
}

export function finish(out) {
  if (failures.length) {
    console.log(`${failures.length} check(s) failed; screenshots in ${out}`);
    process.exit(1);
  }
  console.log(`all checks passed; screenshots in ${out}`);
}

export function run(main) {
  main().catch((error) => {
    console.error(error.stack || String(error));
    process.exit(1);
  });
}

// What a tab reports while a session plays: console errors, exceptions and logged
// errors into `problems`; the program's trace (console lines that begin with a
// time) into `trace`; where given, warnings into `warnings` and the kinds of
// dialogs the page opened (each accepted at once) into `dialogs`.
export function watchPage(tab, { problems, trace, warnings, dialogs }) {
  tab.onEvent((method, params) => {
    if (method === "Runtime.consoleAPICalled") {
      const text = params.args.map((arg) => arg.value ?? arg.description ?? "").join(" ");
      if (params.type === "error" || params.type === "assert") problems.push(`console: ${text}`);
      else if (params.type === "warning" && warnings) warnings.push(text);
      else if (trace && /^\d+ /.test(text)) trace.push(text);
    } else if (method === "Runtime.exceptionThrown") {
      problems.push(`exception: ${params.exceptionDetails.exception?.description ?? params.exceptionDetails.text}`);
    } else if (method === "Log.entryAdded" && params.entry.level === "error") {
      problems.push(`log: ${params.entry.text}${params.entry.url ? " " + params.entry.url : ""}`);
    } else if (method === "Log.entryAdded" && params.entry.level === "warning" && warnings) {
      warnings.push(params.entry.text);
    } else if (method === "Page.javascriptDialogOpening" && dialogs) {
      dialogs.push(params.type);
      tab.send("Page.handleJavaScriptDialog", { accept: true }).catch(() => {});
    }
  });
}
