// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
"use strict";
// The page's keypad, for tablets and phones without a keyboard: every key a
// screen of the trainer asks for, each a button named as the key script names
// keys (data-key), handed to the program as the keyboard's keys are. It shows
// where the primary pointer is coarse, after the first touch, or with ?keypad;
// ?keypad=0 hides it. The picture keeps 4:3 and takes the largest room beside
// or below it; no key lies over it.
(function () {
  // [data-key, label, accessible name]; each inner list starts a row of its own.
  const superscripts = "²³⁴⁵⁶⁷⁸⁹";
  const letters = (row) => [...row].map((c) => [c, c, c]);
  const KEY_ROWS = [
    [..."1234567890"].map((c) => [c, c, c]).concat([["+", "+", "plus"], ["-", "−", "minus"]]),
    [...superscripts].map((s, i) => [`F${i + 2}`, s, `hoch ${i + 2} (F${i + 2})`]),
    letters("qwertzuiop"),
    letters("asdfghjkl"),
    letters("yxcvbnm"),
    [["Esc", "Esc", "Escape: Abbruch oder Ende"],
     ["F1", "Lösung F1", "F1: Lösung oder Info"],
     ["Left", "←", "Pfeil links: letztes Zeichen löschen"],
     ["Backspace", "Zeile löschen", "Zeile löschen (Rückschritt)"],
     ["Enter", "Enter ⏎", "Enter"]],
  ];
  const KEY = 44;       // the least size of a key, in CSS pixels (a finger's target)
  const LARGEST = 72;   // keys grow up to this where the room allows
  const GAP = 4;
  const PAD = 6;

  const params = new URLSearchParams(window.location.search);
  const asked = params.has("keypad") ? params.get("keypad") !== "0" : null;
  const keypad = document.createElement("div");
  keypad.id = "keypad";
  keypad.setAttribute("role", "group");
  keypad.setAttribute("aria-label", "Tastenfeld");
  const buttonRows = KEY_ROWS.map((row) => row.map(([key, label, name]) => {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.key = key;
    button.setAttribute("aria-label", name);
    if (superscripts.includes(label)) {
      // "hoch" and the exponent, apart from the digit keys at a glance.
      const word = document.createElement("span");
      word.textContent = "hoch";
      const digit = document.createElement("sup");
      digit.textContent = key.slice(1);
      button.append(word, digit);
      button.className = "power";
    } else {
      button.textContent = label;
      if (label.length > 2) button.className = "word";
    }
    keypad.appendChild(button);
    return button;
  }));
  document.body.appendChild(keypad);

  function send(key) {
    const queue = Module.kvPageInput || (Module.kvPageInput = []);
    queue.push("key " + key);
    const wake = Module.kvWake;
    if (wake) Promise.resolve().then(wake);
  }
  window.kvadrumSendKey = send;

  // A tap acts once, on release, however long it is held; the focus stays
  // where it was (the keyboard's input), and a long press opens no menu.
  keypad.addEventListener("click", (event) => {
    const button = event.target.closest("button[data-key]");
    if (button) send(button.dataset.key);
  });
  keypad.addEventListener("mousedown", (event) => event.preventDefault());
  keypad.addEventListener("contextmenu", (event) => event.preventDefault());
  keypad.addEventListener("pointerdown", (event) => {
    const button = event.target.closest("button");
    if (!button) return;
    button.classList.add("pressed");
    const release = () => setTimeout(() => button.classList.remove("pressed"), 90);
    button.addEventListener("pointerup", release, { once: true });
    button.addEventListener("pointercancel", release, { once: true });
    button.addEventListener("pointerleave", release, { once: true });
  });

  // Rows of the keypad with `columns` keys at most in a row (the last row holds
  // the button "Vollbild" too).
  function rowsWith(columns) {
    return KEY_ROWS.reduce((sum, row, i) =>
      sum + Math.ceil((row.length + (i === KEY_ROWS.length - 1 ? 1 : 0)) / columns), 0);
  }

  // A row too long for the columns is split into parts of equal length, each
  // part in the middle of its grid row, as the rows of a keyboard.
  function placeKeys(columns) {
    let gridRow = 1;
    for (const row of buttonRows) {
      const parts = Math.ceil(row.length / columns);
      const length = Math.ceil(row.length / parts);
      row.forEach((button, i) => {
        const inPart = Math.min(length, row.length - Math.floor(i / length) * length);
        const first = 1 + Math.floor((columns - inPart) / 2);
        button.style.gridRow = String(gridRow + Math.floor(i / length));
        button.style.gridColumn = String(first + (i % length));
      });
      gridRow += parts;
    }
  }
  function span(count, size) {
    return count * size + (count - 1) * GAP + 2 * PAD;
  }

  // The picture's width beside (right of it) and below (under it), with the
  // keypad's columns; the larger picture wins.
  function bestLayout(width, height) {
    let best = null;
    const consider = (layout) => {
      if (layout.pictureWidth > 0 && (!best || layout.pictureWidth > best.pictureWidth)) best = layout;
    };
    for (let columns = 3; columns <= 12; ++columns) {
      if (span(rowsWith(columns), KEY) > height) continue;
      const pictureWidth = Math.floor(Math.min(width - span(columns, KEY), (height * 4) / 3));
      consider({ beside: true, columns, pictureWidth });
    }
    const columns = Math.max(1, Math.floor((width - 2 * PAD + GAP) / (KEY + GAP)));
    const pictureHeight = Math.min(height - span(rowsWith(columns), KEY), (width * 3) / 4);
    consider({ beside: false, columns, pictureWidth: Math.floor((pictureHeight * 4) / 3) });
    return best || { beside: false, columns, pictureWidth: 0 };
  }

  const canvas = document.getElementById("screen");
  function place(element, left, top, width, height) {
    Object.assign(element.style, { left: `${left}px`, top: `${top}px`, width: `${width}px`, height: `${height}px` });
  }

  let shown = false;
  function layOut() {
    const width = window.innerWidth;
    const height = window.innerHeight;
    const picture = { left: 0, top: 0, width, height };
    if (shown) {
      const layout = bestLayout(width, height);
      const rows = rowsWith(layout.columns);
      picture.width = layout.pictureWidth;
      picture.height = Math.floor((picture.width * 3) / 4);
      let room;
      if (layout.beside) {
        picture.top = Math.floor((height - picture.height) / 2);
        room = { left: picture.width, top: 0, width: width - picture.width, height };
      } else {
        picture.left = Math.floor((width - picture.width) / 2);
        room = { left: 0, top: picture.height, width, height: height - picture.height };
      }
      const keyHeight = Math.max(KEY, Math.min(LARGEST, Math.floor((room.height - 2 * PAD + GAP) / rows) - GAP));
      const keyWidth = Math.max(KEY, Math.min(LARGEST * 1.5, Math.floor((room.width - 2 * PAD + GAP) / layout.columns) - GAP));
      keypad.style.gridTemplateColumns = `repeat(${layout.columns}, ${keyWidth}px)`;
      keypad.style.gridAutoRows = `${keyHeight}px`;
      place(keypad, room.left, room.top, room.width, room.height);
      placeKeys(layout.columns);
    }
    place(canvas, picture.left, picture.top, picture.width, picture.height);
    window.dispatchEvent(new Event("kvadrum-layout"));
  }

  function show(on) {
    if (shown === on) return;
    shown = on;
    document.body.classList.toggle("with-keypad", on);
    const full = document.getElementById("fullscreen");
    const lastRow = buttonRows[buttonRows.length - 1];
    if (on) {
      keypad.appendChild(full);
      lastRow.push(full);
    } else {
      document.body.insertBefore(full, keypad);
      lastRow.pop();
      full.style.gridRow = full.style.gridColumn = "";
    }
    layOut();
  }

  window.addEventListener("resize", layOut);
  if (asked !== false) {
    const coarse = window.matchMedia("(pointer: coarse)");
    if (asked || coarse.matches) show(true);
    coarse.addEventListener("change", () => { if (coarse.matches) show(true); });
    window.addEventListener("touchstart", () => show(true), { capture: true, passive: true });
  }
  layOut();
  window.kvadrumKeypad = { shown: () => shown, layOut };
})();
