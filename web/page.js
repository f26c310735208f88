// The classroom page: the terminal, its scaling and focus, the picture canvas, the screen-reader
// option, and the object through which the compiled program writes and waits for keys.
import { Terminal } from './xterm.mjs';
import { WebglAddon } from './addon-webgl.mjs';

const COLUMNS = 80;
// The screen's 25 rows and the row below them for the closing line.
const ROWS = 26;
// The picture covers the top 22 rows.
const PICTURE_ROWS = 22;
// A cell's height to its width: a little above what the monospace fonts need at line height
// 1, so that every size can keep it.
const CELL_RATIO = 2.25;
const READER_KEY = 'meridante.leitorDeTela';

// The 16 colors of the PC text screen.
const PALETTE = ['#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
                 '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff'];
const ANSI_OF_PC = [0, 4, 2, 6, 1, 5, 3, 7];
const ansiTheme = {};
const ansiNames = ['black', 'red', 'green', 'yellow', 'blue', 'magenta', 'cyan', 'white'];
for (let pc = 0; pc < 8; ++pc) {
  const name = ansiNames[ANSI_OF_PC[pc]];
  ansiTheme[name] = PALETTE[pc];
  ansiTheme['bright' + name[0].toUpperCase() + name.slice(1)] = PALETTE[pc + 8];
}

const storedReader = (() => {
  try { return window.localStorage.getItem(READER_KEY) === '1'; } catch (e) { return false; }
})();

const term = new Terminal({
  cols: COLUMNS,
  rows: ROWS,
  fontFamily: 'monospace',
  fontSize: 16,
  lineHeight: 1,
  letterSpacing: 0,
  scrollback: 0,
  cursorBlink: false,
  customGlyphs: true,
  drawBoldTextInBrightColors: false,
  allowTransparency: false,
  screenReaderMode: storedReader,
  theme: Object.assign({ background: PALETTE[0], foreground: PALETTE[7], cursor: PALETTE[7], cursorAccent: PALETTE[0] },
                       ansiTheme),
});
const screen = document.getElementById('screen');
const canvas = document.getElementById('picture');

// The terminal goes onto the page once the program's first frame is in it, so that the first
// drawing is the title's: each drawing costs a whole frame of the WebGL canvas, and one of the
// empty screen before the title would only delay it. It opens at the size that fit() would
// choose, worked out beforehand, so that fit() normally has nothing to change and the glyphs are
// drawn once.
let opened = false;
function openTerminal() {
  if (opened) return;
  opened = true;
  const start = predictedFit();
  term.options.fontSize = start.size;
  term.options.lineHeight = start.line;
  // Loaded before the terminal opens, the WebGL renderer is its first: no other renderer is made
  // and dropped. Without WebGL the terminal opens with its own renderer instead.
  try {
    term.loadAddon(new WebglAddon());
  } catch (e) {
    // Should the addon refuse to load, the terminal opens with its own renderer all the same.
  }
  term.open(document.getElementById('terminal'));
  fit();
  term.focus();
}

// --- scaling: the whole screen as large as the window allows, keeping its proportions ---

function screenBox() {
  const element = term.element.querySelector('.xterm-screen');
  return { width: element.offsetWidth, height: element.offsetHeight };
}

function cell() {
  const box = screenBox();
  return { width: box.width / COLUMNS, height: box.height / ROWS };
}

// The cell's width and height in whole pixels: one proportion at every size, as large as the
// room allows.
function wantedCell() {
  const stage = document.getElementById('stage');
  const want = Math.max(3, Math.floor(Math.min(stage.clientWidth / COLUMNS, stage.clientHeight / (CELL_RATIO * ROWS))));
  return { want, high: Math.round(CELL_RATIO * want) };
}

// The font size and line height whose cells are `want` by `high` pixels, from `size` and `line`,
// with `measure(size, line)` giving the cell at those: the font size sets the width, the line
// height then the height (found from line height 1 unless it is right already).
function searchCell(measure, want, high, size, line) {
  for (let tries = 0; tries < 8; ++tries) {
    const width = measure(size, line).width;
    if (width === want || !(width > 0)) break;
    size = Math.max(4, tries < 4 ? size * want / width : size + (width > want ? -0.25 : 0.25));
  }
  while (measure(size, line).width > want && size > 4) size -= 0.25;
  if (measure(size, line).height === high) return { size, line };
  line = 1;
  const natural = measure(size, line).height;
  if (natural > 0 && natural < high) {
    let stretch = (high + 0.5) / natural;
    line = stretch;
    for (let tries = 0; tries < 6 && measure(size, line).height !== high; ++tries) {
      stretch *= (high + 0.5) / measure(size, line).height;
      line = Math.max(1, stretch);
    }
  }
  return { size, line };
}

// The cell that the terminal takes at a font size and line height, worked out as it measures one
// (the width of "W" and the font's height on a canvas, in whole device pixels), without drawing.
const measuring = typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1).getContext('2d')
                                                         : document.createElement('canvas').getContext('2d');
function predictedCell(size, line) {
  measuring.font = `${size}px ${term.options.fontFamily}`;
  const metrics = measuring.measureText('W');
  const ratio = window.devicePixelRatio || 1;
  const charHeight = Math.ceil((metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent) * ratio);
  return { width: Math.floor(metrics.width * ratio) / ratio, height: Math.floor(charHeight * line) / ratio };
}

function predictedFit() {
  const { want, high } = wantedCell();
  return searchCell(predictedCell, want, high, term.options.fontSize, term.options.lineHeight);
}

// The cell as the terminal on the screen has it at a font size and line height. An option set to
// the value it has changes nothing; any other value measures and draws the glyphs again.
function shownCell(size, line) {
  term.options.fontSize = size;
  term.options.lineHeight = line;
  return cell();
}

// The terminal's cells made the wanted size, measured on the screen itself.
function fit() {
  const { want, high } = wantedCell();
  const found = searchCell(shownCell, want, high, term.options.fontSize, term.options.lineHeight);
  shownCell(found.size, found.line);
  placePicture();
}

// --- the picture of the graphics mode, pixel for pixel over rows 1-22 ---

let picture = null;  // { pixels, width, height }

function placePicture() {
  if (picture === null) {
    canvas.hidden = true;
    return;
  }
  const box = screenBox();
  const cssWidth = box.width;
  const cssHeight = box.height * PICTURE_ROWS / ROWS;
  const ratio = window.devicePixelRatio || 1;
  const width = Math.round(cssWidth * ratio);
  const height = Math.round(cssHeight * ratio);
  canvas.style.width = (width / ratio) + 'px';
  canvas.style.height = (height / ratio) + 'px';
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const image = context.createImageData(width, height);
  const data = new Uint32Array(image.data.buffer);
  // Each source pixel x covers the canvas columns from floor(x * width / w) up to the next one's.
  const columnOf = new Int32Array(width);
  for (let x = 0; x < picture.width; ++x) {
    const end = Math.floor((x + 1) * width / picture.width);
    for (let c = Math.floor(x * width / picture.width); c < end; ++c) columnOf[c] = x;
  }
  const lit = 0xffffffff;
  const dark = 0xff000000;
  for (let y = 0; y < picture.height; ++y) {
    const top = Math.floor(y * height / picture.height);
    const bottom = Math.floor((y + 1) * height / picture.height);
    const source = y * picture.width;
    for (let c = 0; c < width; ++c) data[top * width + c] = picture.pixels[source + columnOf[c]] ? lit : dark;
    for (let r = top + 1; r < bottom; ++r) data.copyWithin(r * width, top * width, (top + 1) * width);
  }
  context.putImageData(image, 0, 0);
  canvas.hidden = false;
}

// --- keys in, bytes out: what the program asks of the page ---

const encoder = new TextEncoder();
let input = [];       // byte arrays typed and not yet taken
let inputBytes = 0;
let wake = null;      // resolves the program's wait when input comes
let firstFrameMarked = false;

function typed(bytes) {
  if (bytes.length === 0) return;
  input.push(bytes);
  inputBytes += bytes.length;
  if (wake !== null) wake();
}
term.onData((data) => typed(encoder.encode(data)));
term.onBinary((data) => typed(Uint8Array.from(data, (c) => c.charCodeAt(0) & 0xff)));

// When the terminal has parsed a frame's bytes, the next animation frame (after the
// terminal's own drawing in it) notes the frame as shown.
function frameShown() {
  window.meridanteLastFrame = performance.now();
  if (!firstFrameMarked) {
    firstFrameMarked = true;
    performance.mark('first-frame');
  }
}

const bridge = {
  write(bytes) {
    term.write(bytes);
  },
  frame(bytes) {
    term.write(bytes, () => {
      openTerminal();
      requestAnimationFrame(frameShown);
    });
  },
  pendingInput() {
    return inputBytes;
  },
  takeInput(capacity) {
    const out = new Uint8Array(Math.min(capacity, inputBytes));
    let filled = 0;
    while (filled < out.length) {
      const first = input[0];
      const count = Math.min(first.length, out.length - filled);
      out.set(first.subarray(0, count), filled);
      filled += count;
      if (count === first.length) input.shift(); else input[0] = first.subarray(count);
    }
    inputBytes -= filled;
    return out;
  },
  waitForInput(timeoutMs) {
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
  picture(pixels, width, height) {
    picture = pixels === null ? null : { pixels: pixels.slice(), width, height };
    placePicture();
  },
};

// --- focus and the screen-reader option ---

const reader = document.getElementById('screen-reader');
reader.checked = storedReader;
reader.addEventListener('change', () => {
  term.options.screenReaderMode = reader.checked;
  try { window.localStorage.setItem(READER_KEY, reader.checked ? '1' : '0'); } catch (e) { /* private mode */ }
  term.focus();
});
document.addEventListener('mousedown', (event) => {
  if (event.target !== reader) window.setTimeout(() => term.focus(), 0);
});
window.addEventListener('resize', () => {
  if (opened) fit();
});

window.meridantePage = { term, picture: () => picture, canvas };
createMeridante({
  meridante: bridge,
  // The program as boot.js began compiling it.
  instantiateWasm(imports, receive) {
    window.meridanteProgram
      .then((program) => WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program)))
      .catch((e) => {
        openTerminal();
        console.error('meridante:', e);
      });
    return {};
  },
})
  .then((module) => { window.meridantePage.module = module; })
  .catch((e) => {
    openTerminal();
    console.error('meridante:', e);
  });
