// The screen's 640 x 400 surface on the canvas: the text mode's cells as 8 x 16 glyphs in the 16
// colors of the PC with the cursor mark, or the graphics mode's 640 x 200 pixels as two rows each;
// a frame redraws only what changed.
import { COLUMNS, ROWS } from './text.js';

const WIDTH = 640;
const HEIGHT = 400;
const PICTURE_HEIGHT = 200;
const CELL_WIDTH = 8;
const CELL_HEIGHT = 16;
// The graphics mode's cells are 8 pixels of the picture high.
const PICTURE_CELL_HEIGHT = 8;

export const CURSOR_HIDDEN = 0;
const CURSOR_BLOCK = 2;

// The 16 colors of the PC text screen, as the canvas's 32-bit pixels (red in the low byte).
const PALETTE = ['000000', '0000aa', '00aa00', '00aaaa', 'aa0000', 'aa00aa', 'aa5500', 'aaaaaa',
                 '555555', '5555ff', '55ff55', '55ffff', 'ff5555', 'ff55ff', 'ffff55', 'ffffff'].map((hex) => {
  const value = parseInt(hex, 16);
  return (0xff000000 | ((value & 0xff) << 16) | (value & 0xff00) | (value >> 16)) >>> 0;
});
const BLACK = PALETTE[0];
const WHITE = PALETTE[15];

export class Surface {
  // `glyphs`: 16 rows of 8 pixels for each of the 256 bytes, bit 7 the leftmost.
  constructor(canvas, glyphs) {
    this.glyphs = glyphs;
    this.context = canvas.getContext('2d', { alpha: false });
    this.image = this.context.createImageData(WIDTH, HEIGHT);
    this.pixels = new Uint32Array(this.image.data.buffer);
    // The cells shown, as (glyph, attribute) pairs, and the graphics mode's pixels shown.
    this.cells = new Uint8Array(COLUMNS * ROWS * 2);
    this.picture = new Uint8Array(WIDTH * PICTURE_HEIGHT);
    this.mode = -1;
    this.cursor = { row: 1, column: 1, shape: CURSOR_HIDDEN };
  }

  // Draws a frame read from the program's memory (`heap`): the cells at `cells`, `cellSize`
  // bytes each, and in the graphics mode the pixels at `pixels`. `full` draws everything;
  // `picture` says that the pixels changed.
  draw(heap, mode, cells, cellSize, cursorRow, cursorColumn, cursorShape, pixels, full, picture) {
    const before = this.cursorIndex();
    this.cursor = { row: cursorRow, column: cursorColumn, shape: cursorShape };
    const after = this.cursorIndex();
    if (mode !== this.mode) full = true;
    this.mode = mode;
    let top = HEIGHT;
    let bottom = 0;
    if (mode === 0) {
      for (let i = 0; i < COLUMNS * ROWS; ++i) {
        const glyph = heap[cells + i * cellSize];
        const attr = heap[cells + i * cellSize + 1];
        if (full || glyph !== this.cells[2 * i] || attr !== this.cells[2 * i + 1] || i === before || i === after) {
          this.cells[2 * i] = glyph;
          this.cells[2 * i + 1] = attr;
          this.drawGlyph(i, glyph, attr);
          const y = Math.floor(i / COLUMNS) * CELL_HEIGHT;
          top = Math.min(top, y);
          bottom = Math.max(bottom, y + CELL_HEIGHT);
        }
      }
      if (after >= 0) this.drawCursor(after, PALETTE[this.cells[2 * after + 1] & 0x0f]);
    } else {
      for (let i = 0; i < COLUMNS * ROWS; ++i) {
        this.cells[2 * i] = heap[cells + i * cellSize];
        this.cells[2 * i + 1] = heap[cells + i * cellSize + 1];
      }
      const cursorRows = [before, after].filter((i) => i >= 0).map((i) => Math.floor(i / COLUMNS));
      for (let y = 0; y < PICTURE_HEIGHT; ++y) {
        const row = heap.subarray(pixels + y * WIDTH, pixels + (y + 1) * WIDTH);
        const underCursor = cursorRows.includes(Math.floor(y / PICTURE_CELL_HEIGHT));
        if (full || underCursor || (picture && !this.samePictureRow(row, y))) {
          this.picture.set(row, y * WIDTH);
          this.drawPictureRow(row, y);
          top = Math.min(top, 2 * y);
          bottom = Math.max(bottom, 2 * y + 2);
        }
      }
      if (after >= 0) this.drawCursor(after, WHITE);
    }
    if (bottom > top) this.context.putImageData(this.image, 0, 0, 0, top, WIDTH, bottom - top);
  }

  // Takes the cursor mark off (the program has ended: its last screen stays without it).
  hideCursor() {
    const index = this.cursorIndex();
    this.cursor = { ...this.cursor, shape: CURSOR_HIDDEN };
    if (index < 0) return;
    const row = Math.floor(index / COLUMNS);
    if (this.mode === 0) {
      this.drawGlyph(index, this.cells[2 * index], this.cells[2 * index + 1]);
    } else {
      for (let y = row * PICTURE_CELL_HEIGHT; y < (row + 1) * PICTURE_CELL_HEIGHT; ++y) {
        this.drawPictureRow(this.picture.subarray(y * WIDTH, (y + 1) * WIDTH), y);
      }
    }
    this.context.putImageData(this.image, 0, 0, 0, row * CELL_HEIGHT, WIDTH, CELL_HEIGHT);
  }

  // The cell of the cursor mark, from 0; -1 when hidden. The pending column 81 shows on column 80.
  cursorIndex() {
    const { row, column, shape } = this.cursor;
    return shape === CURSOR_HIDDEN ? -1 : (row - 1) * COLUMNS + Math.min(column, COLUMNS) - 1;
  }

  drawGlyph(index, glyph, attr) {
    const foreground = PALETTE[attr & 0x0f];
    const background = PALETTE[(attr >> 4) & 0x07];
    const x = (index % COLUMNS) * CELL_WIDTH;
    const y = Math.floor(index / COLUMNS) * CELL_HEIGHT;
    for (let r = 0; r < CELL_HEIGHT; ++r) {
      const bits = this.glyphs[glyph * CELL_HEIGHT + r];
      let at = (y + r) * WIDTH + x;
      for (let bit = 0x80; bit !== 0; bit >>= 1) this.pixels[at++] = bits & bit ? foreground : background;
    }
  }

  // The graphics mode's pixel row y as two rows of the surface.
  drawPictureRow(row, y) {
    let at = 2 * y * WIDTH;
    for (let x = 0; x < WIDTH; ++x) this.pixels[at++] = row[x] ? WHITE : BLACK;
    this.pixels.copyWithin((2 * y + 1) * WIDTH, 2 * y * WIDTH, (2 * y + 1) * WIDTH);
  }

  // The cursor mark over its cell: the cell's two bottom rows, or its lower half in insert mode.
  drawCursor(index, color) {
    const x = (index % COLUMNS) * CELL_WIDTH;
    const y = Math.floor(index / COLUMNS) * CELL_HEIGHT;
    for (let r = this.cursor.shape === CURSOR_BLOCK ? CELL_HEIGHT / 2 : CELL_HEIGHT - 2; r < CELL_HEIGHT; ++r) {
      this.pixels.fill(color, (y + r) * WIDTH + x, (y + r) * WIDTH + x + CELL_WIDTH);
    }
  }

  samePictureRow(row, y) {
    const shown = this.picture.subarray(y * WIDTH, (y + 1) * WIDTH);
    for (let x = 0; x < WIDTH; ++x) if (row[x] !== shown[x]) return false;
    return true;
  }
}
