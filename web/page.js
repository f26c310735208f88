// The classroom page: the program's screen on a canvas fitted to the window, its keys from the
// keyboard, pasted text and touch keys, its beep, a screen reader's copy of the screen, and the
// controls and the closing line; this module joins the page's parts.
import { startProgram } from './bridge.js';
import { Controls } from './controls.js';
import { readFont } from './font.js';
import { Input } from './input.js';
import { byteMap } from './keys.js';
import { Layout } from './layout.js';
import { Narration, choicesOf } from './narration.js';
import { Sound } from './sound.js';
import { Surface } from './surface.js';
import { TouchKeys } from './touch.js';
import { keepOffline } from './update.js';

const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const field = $('keyboard');
const stage = $('stage');
const testing = new URLSearchParams(location.search).has('test');
if (testing) window.meridanteTest = { frames: [], keyTimes: [] };

// The screen has the keyboard at load and after a tap or click on it.
const focusScreen = () => field.focus({ preventScroll: true });

async function start() {
  const font = readFont(new Uint8Array(await window.meridanteFont));
  const toByte = byteMap(font.characters);
  const surface = new Surface(canvas, font.glyphs);
  new Layout({ stage, canvas, field, rotate: $('rotate') });

  // What the program said last: the screen that runs, and its frame's wait.
  let lessonScreen = { file: 'titulo', name: '', choices: [] };
  let wait = { kind: 'none', letters: '', room: 0 };
  let closing = '';
  let touched = false;
  let firstFrame = true;

  const controls = new Controls({ $, canvas, fileName: () => lessonScreen.file, focusScreen });
  const sound = new Sound({ on: () => controls.sound.on, stage });
  const narration = new Narration({ copy: $('screen-text'), live: $('narration'), on: () => controls.narration.on,
                                    characters: font.characters });
  const coarse = window.matchMedia('(pointer: coarse)');
  let input = null;
  const touch = new TouchKeys({ container: $('touch-keys'), send: (keys) => input.send(keys), toByte, field });
  const updateTouchKeys = () => touch.update({ wait, choices: choicesOf(wait, lessonScreen), closing,
                                               wanted: !input.keyboardSeen && (coarse.matches || touched) });
  input = new Input({
    field,
    toByte,
    onKeys(keys, { pasted }) {
      if (testing) window.meridanteTest.keyTimes.push(performance.now());
      const typing = surface.cursor.shape !== 'hidden';
      narration.keys(keys, { pasted, typingRow: typing ? surface.cursor.row - 1 : -1 });
    },
    onKeyboard: updateTouchKeys,
    onFocusOut: () => $('sound').focus(),
    onDropped() {
      sound.beep();
      narration.say('recusado: o texto colado passa do que a entrada aceita');
    },
  });
  coarse.addEventListener('change', updateTouchKeys);

  // Sound needs a gesture of the user first; a tap on the screen also brings up touch keys.
  window.addEventListener('keydown', () => sound.unlock(), { capture: true });
  window.addEventListener('pointerdown', () => sound.unlock(), { capture: true });
  stage.addEventListener('pointerdown', (e) => {
    if (e.pointerType !== 'mouse') touched = true;
    updateTouchKeys();
    setTimeout(focusScreen, 0);
  });
  $('narration-on').addEventListener('change', () => {
    if (controls.narration.on) narration.repeat(lessonScreen, wait);
  });
  focusScreen();
  // Kept for a visit without network, with the new versions that arrive.
  const updates = keepOffline($('panel'));

  const module = await startProgram({
    input,
    page: {
      frame(frame) {
        const begun = testing ? performance.now() : 0;
        surface.draw(frame);
        if (firstFrame) {
          firstFrame = false;
          performance.mark('first-frame');
          $('status').hidden = true;
          canvas.classList.add('running');
        }
        if (testing) window.meridanteTest.frames.push({ start: begun, drawn: performance.now() });
        ({ wait } = frame);
        input.setWait(wait);
        narration.frame(frame, (row, column) => surface.glyphAt(row, column), lessonScreen);
        updateTouchKeys();
        if (testing) window.meridanteTest.frames.at(-1).done = performance.now();
      },
      screen(description) {
        lessonScreen = description;
        updates.screenShown(description.file);
      },
      closingLine(text) {
        closing = text;
        $('closing').textContent = text;
        if (text) surface.hideCursor();
        narration.say(text);
        updateTouchKeys();
      },
      beep() {
        sound.beep();
        narration.say('recusado');
      },
    },
  });
  if (testing) window.meridanteTest.module = module;
}

start().catch((e) => window.meridanteFail(e.message));
