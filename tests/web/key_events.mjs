// SPDX-License-Identifier: GPL-2.0-or-later
// SPDX-FileCopyrightText: 2026 The KVADRUM 2 authors
// Keys pressed in a page over the DevTools protocol, as a keyboard sends them:
// { name: "Enter" | "Escape" | "Backspace" | "F1".."F12" } or { text: "a" }.

export const superscripts = "⁰¹²³⁴⁵⁶⁷⁸⁹";

const codes = { "-": "Minus", "+": "Equal" };

function keyEvent(key) {
  if (key.name === "Enter") return { key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r" };
  if (key.name === "Escape") return { key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 };
  if (key.name === "Backspace") return { key: "Backspace", code: "Backspace", windowsVirtualKeyCode: 8 };
  if (key.name) {
    const n = Number(key.name.slice(1));
    return { key: key.name, code: key.name, windowsVirtualKeyCode: 111 + n };
  }
  const ch = key.text;
  let code = codes[ch];
  if (/[a-z]/i.test(ch)) code = `Key${ch.toUpperCase()}`;
  if (/[0-9]/.test(ch)) code = `Digit${ch}`;
  return { key: ch, code, text: ch, windowsVirtualKeyCode: ch.toUpperCase().charCodeAt(0) };
}

export async function press(tab, key) {
  const event = keyEvent(key);
  await tab.send("Input.dispatchKeyEvent", { type: event.text ? "keyDown" : "rawKeyDown", ...event });
  await tab.send("Input.dispatchKeyEvent", { type: "keyUp", ...event, text: undefined });
}

// A character of a typed line: an exponent is F2 .. F9.
export function typedKey(ch) {
  return superscripts.includes(ch) ? { name: `F${superscripts.indexOf(ch)}` } : { text: ch };
}
