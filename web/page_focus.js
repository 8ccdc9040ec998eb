// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
"use strict";
// The keyboard's way into the page. Text that comes without a key event of its
// own (the on-screen keyboard of a phone, an input method, a dictation) needs
// an input field: a hidden one holds the focus and hands such text to the
// program, through the same mapping as typed keys. While the page does not
// have the focus (inside a frame, after a click elsewhere) a line over the
// picture says so until a click or a tap gives it back.
(function () {
  const typing = document.createElement("textarea");
  typing.id = "typing";
  typing.setAttribute("aria-label", "Eingabe für KVADRUM 2");
  for (const [name, value] of [["autocapitalize", "off"], ["autocomplete", "off"],
                               ["autocorrect", "off"], ["spellcheck", "false"]]) {
    typing.setAttribute(name, value);
  }
  document.body.appendChild(typing);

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
  }

  // A key the program took (its default prevented) is not typed a second time
  // by the input method's composition.
  let composing = false;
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
    typing.value = "";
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
  // Where the browser cannot prevent the insertion, the text is taken from the field.
  typing.addEventListener("input", () => {
    if (composing || typing.value === "") return;
    send("text " + typing.value);
    typing.value = "";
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
