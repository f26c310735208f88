// The page's key mapping: keyboard events, typed and pasted text to the PC key events the console
// reads, and the glyph file made from the font for code page 860.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { describe, test } from 'node:test';

import { readFont } from '../../web/font.js';
import { CTRL_BREAK, ENTER, UNKNOWN_KEY as UNKNOWN, byteMap, keyFromEvent, pastedKeys, typedText } from '../../web/keys.js';
import { codePageTable, convertFont } from '../../web/tools/font.mjs';
import { root } from './harness.mjs';

const table = codePageTable(readFileSync(path.join(root, 'src', 'console', 'CodePage860.h'), 'utf8'));
const toByte = byteMap(table);

// A keydown as the browser reports it: "Ctrl+Shift+KeyA/A" is code KeyA, key "A", Ctrl and Shift.
function keydown(press) {
  const [mods, rest] = press.includes('+') ? [press.slice(0, press.lastIndexOf('+')), press.slice(press.lastIndexOf('+') + 1)]
    : ['', press];
  const [code, key = code] = rest.split('/');
  return { code, key, ctrlKey: mods.includes('Ctrl'), altKey: mods.includes('Alt'), shiftKey: mods.includes('Shift'),
           metaKey: mods.includes('Meta'), isComposing: false, getModifierState: (m) => m === 'AltGraph' && mods.includes('AltGr') };
}

describe('keyboard events as PC keys', () => {
  test('each key gives the code or scan code of the PC keyboard', () => {
    const cases = [
      ['Escape', [27, 0, 0]], ['Enter', [13, 0, 0]], ['NumpadEnter/Enter', [13, 0, 0]], ['Backspace', [8, 0, 0]],
      ['Tab', [9, 0, 0]], ['Shift+Tab', [0, 0x0f, 0]], ['ArrowLeft', [0, 0x4b, 0]], ['Ctrl+ArrowLeft', [0, 0x73, 0]],
      ['Alt+ArrowLeft', [0, 0x9b, 0]], ['Shift+ArrowUp', [0, 0x48, 0]], ['Home', [0, 0x47, 0]], ['Ctrl+End', [0, 0x75, 0]],
      ['Insert', [0, 0x52, 0]], ['Delete', [0, 0x53, 0]], ['Numpad7/Home', [0, 0x47, 0]], ['F1', [0, 0x3b, 0]],
      ['F10', [0, 0x44, 0]], ['Shift+F1', [0, 0x54, 0]], ['Ctrl+F2', [0, 0x5f, 0]], ['Alt+F10', [0, 0x71, 0]],
      ['Ctrl+KeyC/c', [3, 0, 0]], ['Ctrl+KeyU/u', [21, 0, 0]], ['Ctrl+KeyZ/z', [26, 0, 0]], ['Ctrl+BracketRight/]', [29, 0, 0]],
      ['Ctrl+Shift+Digit2/@', [0, 0x03, 0]], ['Alt+KeyA/a', [0, 0x1e, 0]], ['Alt+KeyM/m', [0, 0x32, 0]],
      ['Alt+Digit1/1', [0, 0x78, 0]], ['Alt+Enter', [0, 0x1c, 0]], ['Alt+Backspace', [0, 0x0e, 0]],
      ['Ctrl+Pause/Cancel', CTRL_BREAK], ['KeyA/a', [0x61, 0, 0]], ['Shift+KeyA/A', [0x41, 0, 0]], ['Space/ ', [0x20, 0, 0]],
      ['Semicolon/ç', [0x87, 0, 0]], ['Numpad5/5', [0x35, 0, 0]], ['AltGr+Ctrl+Alt+KeyQ/@', [0x40, 0, 0]],
    ];
    for (const [press, want] of cases) assert.deepEqual(keyFromEvent(keydown(press), toByte), { keys: [want] }, press);
  });

  test('Ctrl and Alt act with the letter typed, whatever the layout; with a letter of another script, with its place', () => {
    const cases = [
      // AZERTY: the key in Q's place types "a", the one in M's place ","; Dvorak: I's place types "c".
      ['Ctrl+KeyQ/a', [1, 0, 0]], ['Alt+KeyQ/a', [0, 0x1e, 0]], ['Ctrl+KeyI/c', [3, 0, 0]],
      ['Ctrl+Shift+KeyQ/A', [1, 0, 0]], ['Ctrl+KeyC/с', [3, 0, 0]], ['Alt+KeyS/ы', [0, 0x1f, 0]],
      // Punctuation gives what its character gives on the PC.
      ['Ctrl+BracketLeft/[', [27, 0, 0]], ['Ctrl+Digit6/6', [30, 0, 0]], ['Ctrl+Shift+Digit6/^', [30, 0, 0]],
      ['Ctrl+Space/ ', [0x20, 0, 0]], ['Alt+Digit5/(', [0, 0x80, 0]], ['Alt+Semicolon/ç', [0, 0x27, 0]],
      ['Alt+KeyE/é', UNKNOWN],
    ];
    for (const [press, want] of cases) assert.deepEqual(keyFromEvent(keydown(press), toByte), { keys: [want] }, press);
    // Ctrl+, (AZERTY's M place) is no key, never Enter; nor is Ctrl with an accented letter.
    for (const press of ['Ctrl+KeyM/,', 'Ctrl+Digit2/é', 'Ctrl+Semicolon/ç']) assert.equal(keyFromEvent(keydown(press), toByte), null, press);
  });

  test('the browser keeps its own shortcuts, and F6 leaves the screen', () => {
    for (const press of ['Ctrl+KeyR/r', 'F5', 'Ctrl+KeyW/w', 'Ctrl+KeyT/t', 'Ctrl+Shift+KeyN/N', 'Ctrl+Equal/=',
                        'Ctrl+Minus/-', 'Ctrl+Digit0/0', 'F11', 'F12', 'Ctrl+Shift+KeyI/I', 'Ctrl+KeyV/v',
                        'Shift+Insert', 'Ctrl+Tab', 'Ctrl+PageDown', 'Alt+F4', 'Meta+KeyL/l']) {
      assert.equal(keyFromEvent(keydown(press), toByte), 'browser', press);
    }
    assert.equal(keyFromEvent(keydown('F6'), toByte), 'focus-out');
  });

  test('modifiers alone and the keys of an input method do nothing', () => {
    for (const press of ['ShiftLeft/Shift', 'ControlLeft/Control', 'AltLeft/Alt', 'KeyE/Dead', 'KeyA/Process', 'Unidentified']) {
      assert.equal(keyFromEvent(keydown(press), toByte), null, press);
    }
  });
});

describe('typed and pasted text as PC keys', () => {
  test('each character is its code page byte; the control range is a glyph only; one the code page lacks is refused', () => {
    assert.deepEqual(typedText('5ç⌂', toByte), [[0x35, 0, 0], [0x87, 0, 0], [0x7f, 0, 0]]);
    // ♥ is byte 3 and ◘ byte 8: the glyphs, never Ctrl+C or Backspace.
    assert.deepEqual(typedText('♥◘§←', toByte), [[3, 0, 1], [8, 0, 1], [0x15, 0, 1], [0x1b, 0, 1]]);
    assert.deepEqual(typedText('€\n😀', toByte), [UNKNOWN, UNKNOWN, UNKNOWN]);
    // A space is 0x20, not the blank of byte 0; a no-break space is 0xFF.
    assert.deepEqual(typedText(' \u00a0', toByte), [[0x20, 0, 0], [0xff, 0, 0]]);
  });
});

describe('pasted text as PC keys', () => {
  const LINE = { kind: 'line', letters: '', room: 255 };
  const CHOICE = { kind: 'choice', letters: 'FP', room: 0 };
  const keysOf = (text) => typedText(text, toByte);

  test('while a line is typed, the text up to its first line break, no more than the entry takes, then Enter', () => {
    const cases = [
      ['a number and a line break', '5\n', LINE, 255, [...keysOf('5'), ENTER], false],
      ['a Windows line break, and what follows it dropped', '12\r\nDS', LINE, 255, [...keysOf('12'), ENTER], false],
      ['more than the entry takes', '12345', LINE, 3, keysOf('123'), true],
      ['more than it takes, then a line break', '1234\n', LINE, 2, [...keysOf('12'), ENTER], true],
      ['a line break first', '\n5', LINE, 255, [ENTER], false],
      ['characters outside the code page, for the entry to refuse', '€5', LINE, 255, [UNKNOWN, ...keysOf('5')], false],
      ['on a page of choices, only the first character', 'DS\n', CHOICE, 0, keysOf('D'), false],
      ['on a page of choices, a line break first', '\rS', CHOICE, 0, [ENTER], false],
      ['nothing', '', LINE, 255, [], false],
    ];
    for (const [name, text, wait, room, keys, dropped] of cases) {
      assert.deepEqual(pastedKeys(text, wait, room, toByte), { keys, dropped }, name);
    }
  });

  test('a megabyte of digits gives the entry its room and no more', () => {
    const { keys, dropped } = pastedKeys('7'.repeat(1 << 20), LINE, 255, toByte);
    assert.equal(keys.length, 255);
    assert.ok(dropped);
  });
});

describe('the glyph file', () => {
  const hex = readFileSync('/usr/share/unifont/unifont.hex', 'utf8');

  test('holds a glyph for every byte of the code page, with its character', () => {
    const { glyphs, characters } = readFont(convertFont(hex, table));
    assert.deepEqual(characters, table);
    for (let byte = 0; byte < 256; ++byte) {
      const ink = glyphs.subarray(16 * byte, 16 * byte + 16).some((row) => row !== 0);
      const blank = byte === 0x00 || byte === 0x20 || byte === 0xff;
      assert.equal(ink, !blank, `byte 0x${byte.toString(16)} (U+${table[byte].toString(16)})`);
    }
    // "A" as the font draws it: the same rows, from the file.
    const a = /^0041:(\w+)$/m.exec(hex)[1];
    assert.equal(Buffer.from(glyphs.subarray(16 * 0x41, 16 * 0x42)).toString('hex').toUpperCase(), a);
  });

  test('a font without one of the glyphs, or with one wider than 8, is refused', () => {
    assert.throws(() => convertFont(hex.replace(/^00E7:.*$/m, ''), table), /no glyph for U\+00E7 \(byte 0x87\)/);
    assert.throws(() => convertFont(hex.replace(/^(00E7:)(\w+)$/m, '$1$2$2'), table), /not 8 x 16/);
  });
});
