// The screen's surface on the canvas: the text mode's cells as the page's 8 x 16 glyphs in the 16
// colors of the PC with the cursor mark, or the graphics mode's pixels, each as two rows; a frame
// redraws only what changed.
import { COLUMNS, PALETTE, PICTURE_HEIGHT, PICTURE_WIDTH, ROWS } from './facts.js';
import { GLYPH_BYTES } from './font.js';

// A glyph is one byte a row, its bits the pixels.
export const CELL_WIDTH = 8;
export const CELL_HEIGHT = GLYPH_BYTES;
export const WIDTH = COLUMNS * CELL_WIDTH;
export const HEIGHT = ROWS * CELL_HEIGHT;
// Surface rows for each row of the graphics mode's picture, and picture rows for each text row.
const PICTURE_ROW_HEIGHT = HEIGHT / PICTURE_HEIGHT;
const PICTURE_CELL_HEIGHT = PICTURE_HEIGHT / ROWS;

// The palette as the canvas's 32-bit pixels (red in the low byte).
const PIXELS = PALETTE.map((css) => {
  const value = parseInt(css.slice(1), 16);
  return (0xff000000 | ((value & 0xff) << 16) | (value & 0xff00) | (value >> 16)) >>> 0;
});
const BLACK = PIXELS[0];
const WHITE = PIXELS[15];

export class Surface {
  // `glyphs`: GLYPH_BYTES rows of 8 pixels for each of the 256 bytes, bit 7 the leftmost.
  constructor(canvas, glyphs) {
    canvas.width = WIDTH;
    canvas.height = HEIGHT;
    this.glyphs = glyphs;
    this.context = canvas.getContext('2d', { alpha: false });
    this.image = this.context.createImageData(WIDTH, HEIGHT);
    this.pixels = new Uint32Array(this.image.data.buffer);
    // The cells shown, as (glyph, attribute) pairs, and the graphics mode's pixels shown.
    this.cells = new Uint8Array(COLUMNS * ROWS * 2);
    this.picture = new Uint8Array(PICTURE_WIDTH * PICTURE_HEIGHT);
    this.graphics = null;
    this.cursor = { row: 1, column: 1, shape: 'hidden' };
  }

  // Draws a frame as the program describes it (bridge.js): its cells, `cellSize` bytes each, the
  // cursor, and in the graphics mode its pixels; `full` draws everything, `picture` says that the
  // pixels changed.
  draw({ graphics, cells, cellSize, pixels, cursor, full, picture }) {
    const before = this.cursorIndex();
    this.cursor = cursor;
    const after = this.cursorIndex();
    if (graphics !== this.graphics) full = true;
    this.graphics = graphics;
    let top = HEIGHT;
    let bottom = 0;
    const mark = (y, height) => {
      top = Math.min(top, y);
      bottom = Math.max(bottom, y + height);
    };
    if (!graphics) {
      for (let i = 0; i < COLUMNS * ROWS; ++i) {
        const glyph = cells[i * cellSize];
        const attr = cells[i * cellSize + 1];
        if (full || glyph !== this.cells[2 * i] || attr !== this.cells[2 * i + 1] || i === before || i === after) {
          this.cells[2 * i] = glyph;
          this.cells[2 * i + 1] = attr;
          this.drawGlyph(i, glyph, attr);
          mark(Math.floor(i / COLUMNS) * CELL_HEIGHT, CELL_HEIGHT);
        }
      }
      if (after >= 0) this.drawCursor(after, PIXELS[this.cells[2 * after + 1] & 0x0f]);
    } else {
      for (let i = 0; i < COLUMNS * ROWS; ++i) {
        this.cells[2 * i] = cells[i * cellSize];
        this.cells[2 * i + 1] = cells[i * cellSize + 1];
      }
      const cursorRows = [before, after].filter((i) => i >= 0).map((i) => Math.floor(i / COLUMNS));
      for (let y = 0; y < PICTURE_HEIGHT; ++y) {
        const row = pixels.subarray(y * PICTURE_WIDTH, (y + 1) * PICTURE_WIDTH);
        const underCursor = cursorRows.includes(Math.floor(y / PICTURE_CELL_HEIGHT));
        if (full || underCursor || (picture && !this.samePictureRow(row, y))) {
          this.picture.set(row, y * PICTURE_WIDTH);
          this.drawPictureRow(row, y);
          mark(PICTURE_ROW_HEIGHT * y, PICTURE_ROW_HEIGHT);
        }
      }
      if (after >= 0) this.drawCursor(after, WHITE);
    }
    if (bottom > top) this.context.putImageData(this.image, 0, 0, 0, top, WIDTH, bottom - top);
  }

  // Takes the cursor mark off (the program has ended: its last screen stays without it).
  hideCursor() {
    const index = this.cursorIndex();
    this.cursor = { ...this.cursor, shape: 'hidden' };
    if (index < 0) return;
    const row = Math.floor(index / COLUMNS);
    if (!this.graphics) {
      this.drawGlyph(index, this.cells[2 * index], this.cells[2 * index + 1]);
    } else {
      for (let y = row * PICTURE_CELL_HEIGHT; y < (row + 1) * PICTURE_CELL_HEIGHT; ++y) {
        this.drawPictureRow(this.picture.subarray(y * PICTURE_WIDTH, (y + 1) * PICTURE_WIDTH), y);
      }
    }
    this.context.putImageData(this.image, 0, 0, 0, row * CELL_HEIGHT, WIDTH, CELL_HEIGHT);
  }

  // The cell of the cursor mark, from 0; -1 when hidden. The pending column 81 shows on column 80.
  cursorIndex() {
    const { row, column, shape } = this.cursor;
    return shape === 'hidden' ? -1 : (row - 1) * COLUMNS + Math.min(column, COLUMNS) - 1;
  }

  // The glyph byte of a cell shown, row and column from 0.
  glyphAt(row, column) {
    return this.cells[2 * (row * COLUMNS + column)];
  }

  drawGlyph(index, glyph, attr) {
    const foreground = PIXELS[attr & 0x0f];
    const background = PIXELS[(attr >> 4) & 0x07];
    const x = (index % COLUMNS) * CELL_WIDTH;
    const y = Math.floor(index / COLUMNS) * CELL_HEIGHT;
    for (let r = 0; r < CELL_HEIGHT; ++r) {
      const bits = this.glyphs[glyph * CELL_HEIGHT + r];
      let at = (y + r) * WIDTH + x;
      for (let bit = 0x80; bit !== 0; bit >>= 1) this.pixels[at++] = bits & bit ? foreground : background;
    }
  }

  // The graphics mode's pixel row y as its rows of the surface.
  drawPictureRow(row, y) {
    const first = PICTURE_ROW_HEIGHT * y * WIDTH;
    let at = first;
    for (let x = 0; x < PICTURE_WIDTH; ++x) this.pixels[at++] = row[x] ? WHITE : BLACK;
    for (let copy = 1; copy < PICTURE_ROW_HEIGHT; ++copy) this.pixels.copyWithin(first + copy * WIDTH, first, first + WIDTH);
  }

  // The cursor mark over its cell: the cell's two bottom rows, or its lower half in insert mode.
  drawCursor(index, color) {
    const x = (index % COLUMNS) * CELL_WIDTH;
    const y = Math.floor(index / COLUMNS) * CELL_HEIGHT;
    for (let r = this.cursor.shape === 'block' ? CELL_HEIGHT / 2 : CELL_HEIGHT - 2; r < CELL_HEIGHT; ++r) {
      this.pixels.fill(color, (y + r) * WIDTH + x, (y + r) * WIDTH + x + CELL_WIDTH);
    }
  }

  samePictureRow(row, y) {
    const shown = this.picture.subarray(y * PICTURE_WIDTH, (y + 1) * PICTURE_WIDTH);
    for (let x = 0; x < PICTURE_WIDTH; ++x) if (row[x] !== shown[x]) return false;
    return true;
  }
}
