// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
"use strict";
// The keyboard's way into the page. Text that comes without a key event of its
// own (the on-screen keyboard of a phone, an input method, a dictation) needs
// an input field: a hidden one holds the focus and hands such text to the
// program, through the same mapping as typed keys. While the page does not
// have the focus (inside a frame, after a click elsewhere) a line over the
// picture says so until a click or a tap gives it back.
//
// A focused field with an empty selection blinks its caret, and the browser
// draws a frame of the page for every blink, while the program itself rests.
// So the field holds one invisible character, always all of it selected: a
// selection has no caret. Text typed into the field replaces it and is taken
// out before it lands, so the program sees the same input as before.
(function () {
  const RESTING = "\u200b";
  const typing = document.createElement("textarea");
  typing.id = "typing";
  typing.setAttribute("aria-label", "Eingabe für KVADRUM 2");
  for (const [name, value] of [["autocapitalize", "off"], ["autocomplete", "off"],
                               ["autocorrect", "off"], ["spellcheck", "false"]]) {
    typing.setAttribute(name, value);
  }
  document.body.appendChild(typing);

  let composing = false;
  function rest() {
    if (composing) return;
    if (typing.value !== RESTING) typing.value = RESTING;
    if (typing.selectionStart !== 0 || typing.selectionEnd !== RESTING.length) {
      typing.setSelectionRange(0, RESTING.length);
    }
  }
  // A key the program leaves to the browser (Ctrl+A) may move the selection:
  // it is put back.
  document.addEventListener("selectionchange", () => {
    if (document.activeElement === typing) rest();
  });
  typing.addEventListener("focus", rest);
  // The resting character is not the pupil's to copy or cut.
  for (const type of ["copy", "cut"]) typing.addEventListener(type, (event) => event.preventDefault());

  const hint = document.createElement("div");
  hint.id = "focus-hint";
  const line = document.createElement("p");
  line.textContent = "Zum Weiterspielen hier klicken oder tippen";
  hint.appendChild(line);
  document.body.appendChild(hint);

  function send(item) {
    const queue = Module.kvPageInput || (Module.kvPageInput = []);
    queue.push(item);
    const wake = Module.kvWake;
    if (wake) Promise.resolve().then(wake);
  }

  // With the keypad on the screen the phone's own keyboard stays closed.
  function takeFocus() {
    typing.inputMode = document.body.classList.contains("with-keypad") ? "none" : "text";
    if (document.activeElement !== typing) typing.focus({ preventScroll: true });
    rest();
  }

  // A key the program took (its default prevented) is not typed a second time
  // by the input method's composition.
  let keyTakenWhileComposing = false;
  typing.addEventListener("keydown", (event) => {
    if (composing && event.defaultPrevented) keyTakenWhileComposing = true;
  });
  typing.addEventListener("compositionstart", () => {
    composing = true;
    keyTakenWhileComposing = false;
  });
  typing.addEventListener("compositionend", (event) => {
    composing = false;
    if (!keyTakenWhileComposing && event.data) send("text " + event.data);
    rest();
  });
  const textTypes = ["insertText", "insertReplacementText", "insertFromPaste", "insertFromDrop"];
  typing.addEventListener("beforeinput", (event) => {
    if (event.isComposing || composing) return;
    if (textTypes.includes(event.inputType)) {
      const text = event.data ?? (event.dataTransfer ? event.dataTransfer.getData("text/plain") : "");
      if (text) send("text " + text);
      event.preventDefault();
    } else if (event.inputType === "insertLineBreak" || event.inputType === "insertParagraph") {
      send("key Enter");
      event.preventDefault();
    } else if (event.inputType === "deleteContentBackward") {
      // The delete key of an on-screen keyboard takes the last character away.
      send("key Left");
      event.preventDefault();
    }
  });
  // Where the browser cannot prevent the insertion or the deletion, the text is
  // taken from the field (the deletion of the resting character is the delete key).
  typing.addEventListener("input", (event) => {
    if (composing) return;
    const text = typing.value.replaceAll(RESTING, "");
    if (text) {
      send("text " + text);
    } else if (typing.value === "" && event.inputType === "deleteContentBackward") {
      send("key Left");
    }
    rest();
  });

  function placeHint() {
    const r = document.getElementById("screen").getBoundingClientRect();
    Object.assign(hint.style, { left: `${r.left}px`, top: `${r.top}px`, width: `${r.width}px`, height: `${r.height}px` });
  }
  function updateHint() {
    hint.classList.toggle("shown", !document.hasFocus());
  }
  window.addEventListener("kvadrum-layout", placeHint);
  window.addEventListener("focus", () => {
    updateHint();
    if (!document.body.classList.contains("ended")) takeFocus();
  });
  window.addEventListener("blur", updateHint);
  document.addEventListener("visibilitychange", updateHint);
  for (const target of [document.getElementById("screen"), line]) {
    target.addEventListener("click", () => {
      window.focus();
      takeFocus();
      updateHint();
    });
  }
  placeHint();
  takeFocus();
  updateHint();
  window.kvadrumFocus = { takeFocus };
})();
