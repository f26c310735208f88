// The PC key events that the console reads, made from the browser's keyboard events and typed text.
//
// A key event is [code, scan, glyphOnly]: a character code, or code 0 with a scan code for a key
// without a character; glyphOnly marks a typed character whose code page byte lies in the
// control range, which is that glyph and never the control key with its code.

// Scan codes of the keys without a character: alone, with Shift, with Ctrl, with Alt.
const F_KEYS = Array.from({ length: 10 }, (_, i) => [0x3b + i, 0x54 + i, 0x5e + i, 0x68 + i]);
const EXTENDED = {
  ArrowUp: [0x48, 0x48, 0x8d, 0x98],
  ArrowDown: [0x50, 0x50, 0x91, 0xa0],
  ArrowRight: [0x4d, 0x4d, 0x74, 0x9d],
  ArrowLeft: [0x4b, 0x4b, 0x73, 0x9b],
  Home: [0x47, 0x47, 0x77, 0x97],
  End: [0x4f, 0x4f, 0x75, 0x9f],
  Insert: [0x52, 0x52, 0x92, 0xa2],
  Delete: [0x53, 0x53, 0x93, 0xa3],
  PageUp: [0x49, 0x49, 0x84, 0x99],
  PageDown: [0x51, 0x51, 0x76, 0xa1],
  F11: [0x85, 0x87, 0x89, 0x8b],
  F12: [0x86, 0x88, 0x8a, 0x8c],
  ...Object.fromEntries(F_KEYS.map((codes, i) => [`F${i + 1}`, codes])),
};

// The scan codes of the letter keys, for Alt+letter, and of the digit row for Alt+digit.
const LETTER_SCAN = {
  q: 0x10, w: 0x11, e: 0x12, r: 0x13, t: 0x14, y: 0x15, u: 0x16, i: 0x17, o: 0x18, p: 0x19,
  a: 0x1e, s: 0x1f, d: 0x20, f: 0x21, g: 0x22, h: 0x23, j: 0x24, k: 0x25, l: 0x26,
  z: 0x2c, x: 0x2d, c: 0x2e, v: 0x2f, b: 0x30, n: 0x31, m: 0x32,
};
const DIGIT_ROW = ['Digit1', 'Digit2', 'Digit3', 'Digit4', 'Digit5', 'Digit6', 'Digit7', 'Digit8', 'Digit9', 'Digit0',
                   'Minus', 'Equal'];

// Ctrl with these keys gives the control codes of the PC keyboard.
const CTRL_PUNCTUATION = { BracketLeft: 27, Backslash: 28, BracketRight: 29 };

export const UNKNOWN = [0, 0xff, 0];
export const CTRL_BREAK = [0, 0, 0];
// The key that moves the keyboard's focus from the screen to the page's controls.
const FOCUS_OUT_KEY = 'F6';

// Browser shortcuts that the lesson does not use: reload, close, new tab or window, switching
// tabs, zoom, full screen, developer tools, paste (its text comes as typed) and copy.
function leftToBrowser(e) {
  const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
  if (e.metaKey) return true;
  if (key === 'F5' || key === 'F11' || key === 'F12') return true;
  if (e.altKey && !e.ctrlKey && key === 'F4') return true;
  if (e.shiftKey && !e.ctrlKey && !e.altKey && key === 'Insert') return true;
  if (e.ctrlKey && !e.altKey) {
    if (['r', 'w', 't', 'n', 'v', '+', '-', '=', '0'].includes(key)) return true;
    if (['Minus', 'Equal', 'Digit0', 'NumpadAdd', 'NumpadSubtract', 'Numpad0'].includes(e.code)) return true;
    if (['Tab', 'PageUp', 'PageDown', 'F5', 'Insert'].includes(key)) return true;
    if (e.shiftKey && ['i', 'j', 'c', 'r', 'n', 't', 'w'].includes(key)) return true;
  }
  return false;
}

// What a keydown means: { keys: [...] } to send to the program (the page then prevents the
// browser's action), 'text' for a character that arrives as typed text, 'browser' for a key left
// to the browser, 'focus-out' for the key that leaves the screen, or null for a key that does
// nothing (a modifier alone, a key of an input method). `toByte` maps characters to code page bytes.
export function keyFromEvent(e, toByte) {
  if (e.isComposing || e.key === 'Dead' || e.key === 'Process' || e.key === 'Unidentified') return null;
  if (leftToBrowser(e)) return 'browser';
  const modifier = e.altKey ? 3 : e.ctrlKey ? 2 : e.shiftKey ? 1 : 0;
  if (e.key === FOCUS_OUT_KEY && modifier === 0) return 'focus-out';
  const altGraph = e.getModifierState?.('AltGraph') || (e.ctrlKey && e.altKey);
  if (e.key.length === 1 || (e.key.length === 2 && e.key.codePointAt(0) > 0xffff)) {
    if (altGraph || (!e.ctrlKey && !e.altKey)) return { keys: typedText(e.key, toByte) };
  }
  if (EXTENDED[e.key]) return { keys: [[0, EXTENDED[e.key][modifier], 0]] };
  switch (e.key) {
    case 'Enter': return { keys: [e.altKey ? [0, 0x1c, 0] : [13, 0, 0]] };
    case 'Backspace': return { keys: [e.altKey ? [0, 0x0e, 0] : [8, 0, 0]] };
    case 'Escape': return { keys: [e.altKey ? [0, 0x01, 0] : [27, 0, 0]] };
    case 'Tab':
      if (e.altKey) return 'browser';
      return { keys: [e.shiftKey ? [0, 0x0f, 0] : [9, 0, 0]] };
    case 'Cancel': return { keys: [CTRL_BREAK] };
    default: break;
  }
  if (e.ctrlKey && e.key === 'Pause') return { keys: [CTRL_BREAK] };
  const letter = /^Key([A-Z])$/.exec(e.code)?.[1].toLowerCase() ?? (/^[a-z]$/i.test(e.key) ? e.key.toLowerCase() : null);
  if (e.altKey && !e.ctrlKey) {
    if (letter) return { keys: [[0, LETTER_SCAN[letter], 0]] };
    const digit = DIGIT_ROW.indexOf(e.code);
    if (digit >= 0) return { keys: [[0, 0x78 + digit, 0]] };
    return { keys: [UNKNOWN] };
  }
  if (e.ctrlKey && !e.altKey) {
    if (letter) return { keys: [[letter.charCodeAt(0) - 96, 0, 0]] };
    if (CTRL_PUNCTUATION[e.code]) return { keys: [[CTRL_PUNCTUATION[e.code], 0, 0]] };
    if (e.code === 'Digit2' || e.key === '@' || e.code === 'Space') return { keys: [[0, 0x03, 0]] };
    if (e.code === 'Digit6' || e.key === '^') return { keys: [[30, 0, 0]] };
    if (e.key === '_') return { keys: [[31, 0, 0]] };
    return null;
  }
  return null;
}

// The key events of typed or pasted text: each character as its code page byte, a byte of the
// control range as that glyph only, and a character the code page lacks as a key the console
// refuses.
export function typedText(text, toByte) {
  const keys = [];
  for (const character of text) {
    const byte = toByte.get(character.codePointAt(0));
    if (byte === undefined) keys.push(UNKNOWN);
    else keys.push([byte, 0, byte < 0x20 ? 1 : 0]);
  }
  return keys;
}

// Characters to code page bytes from the code page's 256 characters (in byte order): bytes
// 0x20-0xFF are taken first, so that a space is 0x20 and not the blank of 0x00, then 0x01-0x1F.
export function byteMap(characters) {
  const map = new Map();
  const take = (byte) => {
    if (!map.has(characters[byte])) map.set(characters[byte], byte);
  };
  for (let byte = 0x20; byte < 0x100; ++byte) take(byte);
  for (let byte = 0x01; byte < 0x20; ++byte) take(byte);
  return map;
}
