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
