// Fitting the screen to its room. At 2 or more device pixels per CSS pixel (phones, tablets, high
// density screens) the screen fills its room at whatever scale that takes, drawn nearest-neighbour:
// blocks that differ by one device pixel cannot be seen at that density, and a larger lesson reads
// better. Below 2 (desktops at 1, 1.25, 1.5, 1.75) it takes the largest whole number of device
// pixels per pixel that fits, so that every pixel is a block of the same size, placed on whole
// device pixels and sized in whole layout units; and in a room smaller than the surface, the
// largest fraction.
import { HEIGHT, WIDTH } from './surface.js';

export const FILL_FROM_RATIO = 2;
// Layout works in 1/64 of a CSS pixel.
const LAYOUT_UNITS = 64;
// A touch screen at least this many times as tall as it is wide is a phone held upright: held
// sideways its screen takes the whole height, larger.
const UPRIGHT_PHONE = 2;
// How many times the size is corrected by a layout unit when the device pixels are not those wanted.
const CORRECTIONS = 4;

// The scale for a room of `room.width` x `room.height` device pixels, and whether it is whole.
export function scaleFor(room, ratio) {
  const largest = Math.min(room.width / WIDTH, room.height / HEIGHT);
  if (ratio >= FILL_FROM_RATIO || largest < 1) return { scale: largest, whole: false };
  return { scale: Math.floor(largest), whole: true };
}

// A whole number of device pixels at or below `at` that is also a whole number of layout units,
// so that the browser places the screen on it exactly.
function aligned(at, ratio) {
  for (let device = Math.floor(at); device > 0; --device) {
    const units = (device / ratio) * LAYOUT_UNITS;
    if (Math.abs(units - Math.round(units)) < 1e-6) return device;
  }
  return 0;
}

const inUnits = (css) => Math.round(css * LAYOUT_UNITS) / LAYOUT_UNITS;

export class Layout {
  // `stage`: the screen's room; `canvas`: the screen; `field`: the keyboard's field laid over it;
  // `rotate`: the note that the phone turned sideways shows the screen larger.
  constructor({ stage, canvas, field, rotate }) {
    Object.assign(this, { stage, canvas, field, rotate });
    this.wanted = null;
    this.corrections = 0;
    this.size = { width: 0, height: 0 };
    this.coarse = window.matchMedia('(pointer: coarse)');
    new ResizeObserver(() => this.fit()).observe(stage);
    try {
      // What the canvas really covers, in device pixels, where the browser can tell.
      new ResizeObserver((entries) => this.check(entries[0].devicePixelContentBoxSize?.[0]))
        .observe(canvas, { box: 'device-pixel-content-box' });
    } catch (e) {
      /* a browser without it: the size chosen stands */
    }
    this.watchResolution();
  }

  // A change of zoom or of screen changes the device pixels per CSS pixel.
  watchResolution() {
    this.resolution?.removeEventListener('change', this.onResolution);
    this.onResolution = () => this.watchResolution();
    this.resolution = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    this.resolution.addEventListener('change', this.onResolution);
    this.fit();
  }

  fit() {
    const ratio = window.devicePixelRatio || 1;
    // The room as laid out, fractions of a CSS pixel included.
    const stage = this.stage.getBoundingClientRect();
    const room = { width: stage.width * ratio, height: stage.height * ratio };
    const { scale, whole } = scaleFor(room, ratio);
    const width = Math.floor(WIDTH * scale);
    const height = Math.floor(HEIGHT * scale);
    this.wanted = whole ? { width, height } : null;
    this.corrections = 0;
    this.size = { width: inUnits(width / ratio), height: inUnits(height / ratio) };
    this.place(this.size);
    const style = this.canvas.style;
    style.left = `${aligned((room.width - width) / 2, ratio) / ratio}px`;
    style.top = `${aligned((room.height - height) / 2, ratio) / ratio}px`;
    Object.assign(this.field.style, { left: style.left, top: style.top });
    const upright = this.coarse.matches && window.innerHeight >= UPRIGHT_PHONE * window.innerWidth;
    if (this.rotate.hidden === upright) this.rotate.hidden = !upright;
    // The room the screen was fitted to, for whoever waits for the fit to follow a change.
    this.canvas.dataset.fit = `${this.stage.clientWidth}x${this.stage.clientHeight}@${ratio}`;
  }

  place({ width, height }) {
    Object.assign(this.canvas.style, { width: `${width}px`, height: `${height}px` });
    Object.assign(this.field.style, { width: `${width}px`, height: `${height}px` });
  }

  // A whole scale must cover exactly its device pixels, or a row or column of blocks is doubled:
  // where the browser's layout rounded the size otherwise, it is corrected by a layout unit.
  check(box) {
    if (!box) return;
    this.canvas.dataset.devicePixels = `${box.inlineSize}x${box.blockSize}`;
    if (!this.wanted || this.corrections >= CORRECTIONS) return;
    const dx = Math.sign(this.wanted.width - box.inlineSize);
    const dy = Math.sign(this.wanted.height - box.blockSize);
    if (dx === 0 && dy === 0) return;
    ++this.corrections;
    this.size = { width: this.size.width + dx / LAYOUT_UNITS, height: this.size.height + dy / LAYOUT_UNITS };
    this.place(this.size);
  }
}
