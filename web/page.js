// The classroom page: draws the program's frames on one canvas, fits it to the window in whole
// device pixels, turns keys, touches and pasted text into PC key events, beeps, keeps a copy of
// the screen for screen readers, and holds the controls and the closing line.
import createMeridante from './meridante.js';
import { readFont } from './font.js';
import { byteMap, keyFromEvent, typedText } from './keys.js';
import { CURSOR_HIDDEN, Surface } from './surface.js';
import { COLUMNS, ROWS, changedRows, choiceText, findChoices, pageNarration, plotNarration, screenRows } from './text.js';
import { keepOffline } from './update.js';

const WIDTH = 640;
const HEIGHT = 400;
const SOUND_KEY = 'meridante.som';
const READER_KEY = 'meridante.leitorDeTela';

const $ = (id) => document.getElementById(id);
const canvas = $('screen');
const keyboard = $('keyboard');
const stage = $('stage');
const testing = new URLSearchParams(location.search).has('test');

const stored = (key, fallback) => {
  try {
    const value = window.localStorage.getItem(key);
    return value === null ? fallback : value === '1';
  } catch (e) {
    return fallback;
  }
};
const store = (key, on) => {
  try { window.localStorage.setItem(key, on ? '1' : '0'); } catch (e) { /* storage refused: not remembered */ }
};

// --- the glyphs, and the surface they are drawn on ---

let font;
let toByte;
let surface;

// --- the screen as text, and what is narrated ---

const screenText = $('screen-text');
const narration = $('narration');
const textRows = [];
for (let row = 0; row < ROWS; ++row) textRows.push(screenText.appendChild(document.createElement('div')));
let rows = Array(ROWS).fill('');
let choices = [];
let narratedClears = -1;
let keySent = false;
let typingRow = -1;
const reader = $('screen-reader');
reader.checked = stored(READER_KEY, false);

function narrate(text) {
  if (!reader.checked || !text) return;
  const line = narration.appendChild(document.createElement('p'));
  line.textContent = text;
  while (narration.childElementCount > 8) narration.firstElementChild.remove();
}

function readScreen(wholeClears, graphics, picture) {
  const before = rows;
  rows = screenRows((row, column) => surface.cells[2 * (row * COLUMNS + column)], font.characters);
  rows.forEach((text, i) => {
    const trimmed = text.trimEnd();
    if (textRows[i].textContent !== trimmed) textRows[i].textContent = trimmed;
  });
  const hadChoices = choices.map(choiceText).join();
  choices = findChoices(rows, (row, column) => surface.cells[2 * (row * COLUMNS + column) + 1] & 0x0f, screen.letters);
  if (wholeClears !== narratedClears) {
    narratedClears = wholeClears;
    narrate(graphics ? plotNarration(rows) : pageNarration(rows, choices));
  } else if (graphics && picture) {
    narrate(plotNarration(rows));
  } else if (keySent) {
    // Keys taken together come out in several frames (an echo, then a result): the first frame
    // that shows more than the echo says what they did.
    const changed = changedRows(before, rows, typingRow);
    const newChoices = choices.map(choiceText).join(', ');
    const text = [changed, newChoices !== hadChoices ? newChoices : ''].filter(Boolean).join('\n');
    if (!text) return;
    narrate(text);
  }
  keySent = false;
}

// --- keys: a queue of [code, scan, glyphOnly] that the program takes ---

const queue = [];
let wake = null;
let keyboardSeen = false;

function send(keys) {
  if (keys.length === 0) return;
  const typing = surface.cursor.shape !== CURSOR_HIDDEN;
  for (const key of keys) {
    queue.push(key);
    if (typing && key[0] >= 0x20) narrate(key[0] === 0x20 ? 'espaço' : String.fromCodePoint(font.characters[key[0]]));
  }
  keySent = true;
  typingRow = typing ? surface.cursor.row - 1 : -1;
  if (testing) window.meridanteTest.keyTimes.push(performance.now());
  if (wake !== null) wake();
}

document.addEventListener('keydown', (e) => {
  if (document.activeElement !== keyboard || !font) return;
  if (!e.isComposing && e.key !== 'Unidentified' && e.key !== 'Process' && e.keyCode !== 229 && !keyboardSeen) {
    keyboardSeen = true;
    updateTouchKeys();
  }
  const what = keyFromEvent(e, toByte);
  if (what === null || what === 'browser') return;
  e.preventDefault();
  if (what === 'focus-out') {
    $('sound').focus();
    return;
  }
  send(what.keys);
});

// Text that comes without a key of its own: input methods, dead keys, phones' keyboards.
keyboard.addEventListener('input', (e) => {
  if (e.isComposing) return;
  if (e.inputType === 'deleteContentBackward') send([[8, 0, 0]]);
  else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') send([[13, 0, 0]]);
  else if (e.data) send(typedText(e.data, toByte));
  keyboard.value = '';
});
keyboard.addEventListener('compositionend', (e) => {
  if (e.data) send(typedText(e.data, toByte));
  keyboard.value = '';
});
keyboard.addEventListener('paste', (e) => {
  e.preventDefault();
  send(typedText((e.clipboardData?.getData('text/plain') ?? '').replace(/\r\n?/g, '\n'), toByte));
});

// The screen has the keyboard at load and after a click on it.
function focusScreen() {
  keyboard.focus({ preventScroll: true });
}
stage.addEventListener('pointerdown', (e) => {
  if (e.pointerType !== 'mouse') touched = true;
  updateTouchKeys();
  window.setTimeout(focusScreen, 0);
});

// --- the screen that runs, and the touch keys that act on it ---

let screen = { name: 'titulo', letters: '', spaceBar: true, typedNumber: false };
let closing = '';
let touched = false;
const coarse = window.matchMedia('(pointer: coarse)');
const touchKeys = $('touch-keys');

function keyButton(label, keys, title) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = label;
  if (title) button.setAttribute('aria-label', title);
  // The screen keeps the keyboard focus (and a phone its keyboard) while keys are tapped.
  button.addEventListener('pointerdown', (e) => e.preventDefault());
  button.addEventListener('click', () => {
    ensureAudio();
    send(keys);
  });
  return button;
}

const NUMBER_PAD = ['7', '8', '9', '4', '5', '6', '1', '2', '3', '0', '.', '-', 'E'];
let touchSignature = '';

function updateTouchKeys() {
  if (!surface) return;
  const shown = !keyboardSeen && (coarse.matches || touched);
  const typing = surface.cursor.shape !== CURSOR_HIDDEN;
  const visibleChoices = closing ? [] : choices;
  const signature = [shown, typing, closing, screen.name, visibleChoices.map(choiceText).join()].join('|');
  if (signature === touchSignature) return;
  touchSignature = signature;
  keyboard.inputMode = typing && shown ? 'text' : 'none';
  touchKeys.hidden = !shown;
  touchKeys.classList.toggle('pad', typing && !closing);
  touchKeys.replaceChildren();
  if (!shown) return;
  if (closing) {
    touchKeys.append(keyButton('Enter: recomeçar', [[13, 0, 0]]));
  } else if (typing) {
    for (const key of NUMBER_PAD) touchKeys.append(keyButton(key, typedText(key, toByte)));
    touchKeys.append(keyButton('⌫', [[8, 0, 0]], 'apagar'));
    touchKeys.append(keyButton('Enter', [[13, 0, 0]]));
  } else {
    for (const choice of visibleChoices) {
      touchKeys.append(keyButton(`${choice.letter} ${choice.name}`, typedText(choice.letter, toByte), choiceText(choice)));
    }
    // The space bar where the screen waits for it: its own transitions, or a page that shows no
    // choice yet (the first page of a theory, a notice that waits for any key).
    if (screen.spaceBar || visibleChoices.length === 0) touchKeys.append(keyButton('Espaço', [[32, 0, 0]], 'espaço'));
  }
}
coarse.addEventListener('change', updateTouchKeys);

// --- the beep: a short square wave and a flash of the screen's border ---

const sound = $('sound');
sound.checked = stored(SOUND_KEY, true);
sound.addEventListener('change', () => {
  store(SOUND_KEY, sound.checked);
  focusScreen();
});
let audio = null;

// Browsers let a page make sound only after a gesture of the user: the first key or touch.
function ensureAudio() {
  if (audio === null && typeof AudioContext === 'function') audio = new AudioContext();
  if (audio && audio.state === 'suspended') audio.resume();
}
window.addEventListener('keydown', ensureAudio, { capture: true });
window.addEventListener('pointerdown', ensureAudio, { capture: true });

function beep() {
  narrate('recusado');
  if (!sound.checked) return;
  if (audio && audio.state === 'running') {
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = 800;
    gain.gain.value = 0.08;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    oscillator.stop(audio.currentTime + 0.2);
  }
  stage.classList.add('flash');
  window.setTimeout(() => stage.classList.remove('flash'), 200);
}

// --- fitting the screen: the largest whole number of device pixels per pixel ---

const rotate = $('rotate');

// A whole number of device pixels at or below `at` that is also a whole number of the layout's
// 1/64 CSS pixels, so that the browser places the screen on it exactly.
function aligned(at, ratio) {
  for (let device = Math.floor(at); device > 0; --device) {
    const units = (device / ratio) * 64;
    if (Math.abs(units - Math.round(units)) < 1e-6) return device;
  }
  return 0;
}

function fit() {
  const ratio = window.devicePixelRatio || 1;
  const width = stage.clientWidth * ratio;
  const height = stage.clientHeight * ratio;
  const largest = Math.min(width / WIDTH, height / HEIGHT);
  const scale = largest >= 1 ? Math.floor(largest) : largest;
  const deviceWidth = Math.floor(WIDTH * scale);
  const deviceHeight = Math.floor(HEIGHT * scale);
  canvas.style.width = `${deviceWidth / ratio}px`;
  canvas.style.height = `${deviceHeight / ratio}px`;
  canvas.style.left = `${aligned((width - deviceWidth) / 2, ratio) / ratio}px`;
  canvas.style.top = `${aligned((height - deviceHeight) / 2, ratio) / ratio}px`;
  Object.assign(keyboard.style, { left: canvas.style.left, top: canvas.style.top, width: canvas.style.width,
                                  height: canvas.style.height });
  const small = largest < 1 && window.innerHeight > window.innerWidth;
  if (rotate.hidden === small) rotate.hidden = !small;
  // The room the screen was fitted to, for whoever waits for the fit to follow a change.
  canvas.dataset.fit = `${stage.clientWidth}x${stage.clientHeight}@${ratio}`;
}
new ResizeObserver(fit).observe(stage);
let resolution = null;
// A change of zoom or of screen changes the device pixels per CSS pixel.
function watchResolution() {
  resolution?.removeEventListener('change', watchResolution);
  resolution = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
  resolution.addEventListener('change', watchResolution);
  fit();
}

// --- the teacher's controls ---

reader.addEventListener('change', () => {
  store(READER_KEY, reader.checked);
  screenText.setAttribute('aria-hidden', reader.checked ? 'false' : 'true');
  if (reader.checked) narrate(pageNarration(rows, choices));
  focusScreen();
});
screenText.setAttribute('aria-hidden', reader.checked ? 'false' : 'true');

// The screen scaled up with whole pixels, for printing and saving.
function picture(scale) {
  const out = document.createElement('canvas');
  out.width = WIDTH * scale;
  out.height = HEIGHT * scale;
  const drawing = out.getContext('2d');
  drawing.imageSmoothingEnabled = false;
  drawing.drawImage(canvas, 0, 0, out.width, out.height);
  return out;
}
window.addEventListener('beforeprint', () => { $('print-image').src = picture(4).toDataURL('image/png'); });
$('print').addEventListener('click', () => {
  window.print();
  focusScreen();
});
$('save').addEventListener('click', () => {
  canvas.toBlob((blob) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = `meridante-${screen.name}.png`;
    link.click();
    focusScreen();
    window.setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }, 'image/png');
});
const fullscreen = $('fullscreen');
fullscreen.addEventListener('click', () => {
  if (document.fullscreenElement) document.exitFullscreen();
  else document.documentElement.requestFullscreen?.();
});
document.addEventListener('fullscreenchange', () => {
  fullscreen.textContent = document.fullscreenElement ? 'Sair da tela cheia' : 'Tela cheia';
  focusScreen();
});

// --- what the program asks of the page ---

// Kept for a visit without network, with the new versions that arrive.
const updates = keepOffline($('panel'));

let firstFrame = true;
const bridge = {
  frame(heap, mode, cells, cellSize, cursorRow, cursorColumn, cursorShape, pixels, wholeClears, full, picture) {
    const start = testing ? performance.now() : 0;
    surface.draw(heap, mode, cells, cellSize, cursorRow, cursorColumn, cursorShape, pixels, full, picture);
    if (firstFrame) {
      firstFrame = false;
      performance.mark('first-frame');
      $('status').hidden = true;
      canvas.classList.add('running');
    }
    if (testing) window.meridanteTest.frames.push({ start, drawn: performance.now() });
    readScreen(wholeClears >>> 0, mode !== 0, picture);
    updateTouchKeys();
    if (testing) window.meridanteTest.frames.at(-1).done = performance.now();
  },
  pendingKeys: () => queue.length,
  takeKeys(heap, out, capacity) {
    const count = Math.min(capacity, queue.length);
    for (let i = 0; i < count; ++i) heap.set(queue[i], out + 3 * i);
    queue.splice(0, count);
    return count;
  },
  waitForKeys(timeoutMs) {
    return new Promise((resolve) => {
      let timer = null;
      wake = () => {
        wake = null;
        if (timer !== null) clearTimeout(timer);
        resolve(true);
      };
      if (timeoutMs >= 0) {
        timer = setTimeout(() => {
          wake = null;
          resolve(false);
        }, timeoutMs);
      }
    });
  },
  beep,
  screen(name, letters, spaceBar, typedNumber) {
    screen = { name, letters, spaceBar, typedNumber };
    updates.screenShown(name);
  },
  closingLine(text) {
    closing = text;
    $('closing').textContent = text;
    if (text) surface.hideCursor();
    narrate(text);
    updateTouchKeys();
  },
};

if (testing) window.meridanteTest = { frames: [], keyTimes: [] };

async function start() {
  font = readFont(new Uint8Array(await window.meridanteFont));
  surface = new Surface(canvas, font.glyphs);
  toByte = byteMap(font.characters);
  watchResolution();
  focusScreen();
  const module = await createMeridante({
    meridante: bridge,
    // The program as boot.js began compiling it.
    instantiateWasm(imports, receive) {
      window.meridanteProgram
        .then((program) => WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program)))
        .catch((e) => window.meridanteFail(e.message));
      return {};
    },
  });
  if (testing) window.meridanteTest.module = module;
}

start().catch((e) => window.meridanteFail(e.message));
