// The PC key events that the console reads, made from the browser's keyboard events, typed text
// and pasted text.
//
// A key event is [code, scan, glyphOnly]: a character code, or code 0 with a scan code for a key
// without a character; glyphOnly marks a typed character whose code page byte lies in the
// control range, which is that glyph and never the control key with its code. The codes are the
// program's own (facts.js).
import { ALT_EDITING_KEYS, ALT_KEYS, CTRL_BREAK, CTRL_KEYS, SCAN_CODES, UNKNOWN_KEY } from './facts.js';

export { CTRL_BREAK, UNKNOWN_KEY };
export const ENTER = [13, 0, 0];
export const BACKSPACE = [8, 0, 0];
export const SPACE = [32, 0, 0];
const ESCAPE = [27, 0, 0];
const TAB = [9, 0, 0];

// The key that moves the keyboard's focus from the screen to the page's controls.
const FOCUS_OUT_KEY = 'F6';

// Browser shortcuts that the lesson does not use: reload, close, new tab or window, switching
// tabs, zoom, full screen, developer tools, paste (its text comes as typed) and copy.
function leftToBrowser(e) {
  const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
  if (e.metaKey) return true;
  if (key === 'F5' || key === 'F11' || key === 'F12') return true;
  if (e.altKey && !e.ctrlKey && (key === 'F4' || key === 'Tab')) return true;
  if (e.shiftKey && !e.ctrlKey && !e.altKey && key === 'Insert') return true;
  if (e.ctrlKey && !e.altKey) {
    if (['r', 'w', 't', 'n', 'v', '+', '-', '=', '0'].includes(key)) return true;
    if (['Minus', 'Equal', 'Digit0', 'NumpadAdd', 'NumpadSubtract', 'Numpad0'].includes(e.code)) return true;
    if (['Tab', 'PageUp', 'PageDown', 'F5', 'Insert'].includes(key)) return true;
    if (e.shiftKey && ['i', 'j', 'c', 'r', 'n', 't', 'w'].includes(key)) return true;
  }
  return false;
}

// The character that Ctrl or Alt acts with: the one the key types (so AZERTY's and Dvorak's
// letters are their own), or, for a letter of another script (Cyrillic, Greek), the Latin letter
// of the key's place.
function characterWith(e) {
  if ([...e.key].length !== 1) return null;
  if (/\p{L}/u.test(e.key) && !/\p{Script=Latin}/u.test(e.key)) return /^Key([A-Z])$/.exec(e.code)?.[1].toLowerCase() ?? null;
  return e.key;
}

// What a keydown means: { keys: [...] } to send to the program (the page then prevents the
// browser's action), 'browser' for a key left to the browser, 'focus-out' for the key that
// leaves the screen, or null for a key that does nothing (a modifier alone, a key of an input
// method, Ctrl with a key that has no control code). `toByte` maps characters to code page bytes.
export function keyFromEvent(e, toByte) {
  if (e.isComposing || e.key === 'Dead' || e.key === 'Process' || e.key === 'Unidentified') return null;
  if (leftToBrowser(e)) return 'browser';
  const modifier = e.altKey ? 3 : e.ctrlKey ? 2 : e.shiftKey ? 1 : 0;
  if (e.key === FOCUS_OUT_KEY && modifier === 0) return 'focus-out';
  const altGraph = e.getModifierState?.('AltGraph') || (e.ctrlKey && e.altKey);
  const single = [...e.key].length === 1;
  if (single && (altGraph || (!e.ctrlKey && !e.altKey))) return { keys: typedText(e.key, toByte) };
  if (e.key === 'Tab') return { keys: [e.shiftKey ? [0, SCAN_CODES.Tab[1], 0] : TAB] };
  if (SCAN_CODES[e.key]) return { keys: [[0, SCAN_CODES[e.key][modifier], 0]] };
  if (e.key === 'Cancel' || (e.ctrlKey && e.key === 'Pause')) return { keys: [CTRL_BREAK] };
  if (e.altKey && ALT_EDITING_KEYS[e.key]) return { keys: [ALT_EDITING_KEYS[e.key]] };
  if (e.key === 'Enter') return { keys: [ENTER] };
  if (e.key === 'Backspace') return { keys: [BACKSPACE] };
  if (e.key === 'Escape') return { keys: [ESCAPE] };
  const character = characterWith(e);
  if (character === null) return null;
  if (e.altKey) return { keys: [ALT_KEYS[character] ?? UNKNOWN_KEY] };
  return CTRL_KEYS[character] ? { keys: [CTRL_KEYS[character]] } : null;
}

// The key events of typed text: each character as its code page byte, a byte of the control
// range as that glyph only, and a character the code page lacks as a key the console refuses.
export function typedText(text, toByte) {
  const keys = [];
  for (const character of text) {
    const byte = toByte.get(character.codePointAt(0));
    if (byte === undefined) keys.push(UNKNOWN_KEY);
    else keys.push([byte, 0, byte < 0x20 ? 1 : 0]);
  }
  return keys;
}

// The keys of pasted text, as a person pasting means it: while a line is typed (`wait` as the
// program tells it), the text up to its first line break, no more than the entry takes
// (`room`), and the line break as Enter; elsewhere only the first character's key, as typing it
// would give. `dropped` says that characters the entry would have refused were left out.
export function pastedKeys(text, wait, room, toByte) {
  const lineBreak = text.search(/[\r\n]/);
  if (wait.kind !== 'line') {
    if (lineBreak === 0) return { keys: [ENTER], dropped: false };
    const first = text.codePointAt(0);
    return { keys: first === undefined ? [] : typedText(String.fromCodePoint(first), toByte), dropped: false };
  }
  const line = lineBreak < 0 ? text : text.slice(0, lineBreak);
  const taken = [];
  for (const character of line) {
    if (taken.length === room) break;
    taken.push(character);
  }
  const dropped = taken.join('').length < line.length;
  const keys = typedText(taken.join(''), toByte);
  if (lineBreak >= 0) keys.push(ENTER);
  return { keys, dropped };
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
