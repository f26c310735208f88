// The page's icons, drawn as the program draws its screen: the menu's frame in the body color on
// the page's blue with an "M" in the key-letter color, from the converted glyphs, each pixel a
// square block.
import { deflateSync } from 'node:zlib';

import { GLYPH_BYTES } from '../font.js';

// 4 x 2 cells of 8 x 16 pixels: a 32 x 32 picture.
const CELLS = [[0xda, 0xc4, 0xc4, 0xbf], [0xc0, 0xc4, 0xc4, 0xd9]];

// `colors`: { background, frame, letter } as [r, g, b].
export function drawIcon(glyphs, colors) {
  const size = 32;
  const pixels = Array.from({ length: size * size }, () => colors.background);
  const put = (byte, left, top, color) => {
    for (let row = 0; row < GLYPH_BYTES; ++row) {
      const bits = glyphs[byte * GLYPH_BYTES + row];
      for (let column = 0; column < 8; ++column) {
        if (bits & (0x80 >> column)) pixels[(top + row) * size + left + column] = color;
      }
    }
  };
  CELLS.forEach((line, row) => line.forEach((byte, column) => put(byte, 8 * column, 16 * row, colors.frame)));
  put('M'.charCodeAt(0), 12, 8, colors.letter);
  return { size, pixels };
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const out = Buffer.alloc(12 + data.length);
  out.writeUInt32BE(data.length, 0);
  out.write(type, 4, 'latin1');
  data.copy(out, 8);
  out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
  return out;
}

// An RGB PNG of the picture, each pixel a scale x scale block.
export function png({ size, pixels }, scale) {
  const side = size * scale;
  const raw = Buffer.alloc(side * (1 + 3 * side));
  for (let y = 0; y < side; ++y) {
    const line = y * (1 + 3 * side);
    for (let x = 0; x < side; ++x) {
      const color = pixels[Math.floor(y / scale) * size + Math.floor(x / scale)];
      raw.set(color, line + 1 + 3 * x);
    }
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(side, 0);
  header.writeUInt32BE(side, 4);
  header.set([8, 2, 0, 0, 0], 8);
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

