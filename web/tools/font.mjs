// The text mode's 8 x 16 glyphs for the page: code page 860's 256 glyphs taken from a .hex bitmap
// font (GNU Unifont's), with the character each byte shows, in the file that font.js reads.
import { FONT_BYTES, GLYPH_BYTES } from '../font.js';

// The 256 characters of the code page, read from the program's own table (kCodePage860).
export function codePageTable(header) {
  const start = header.indexOf('kCodePage860 = {');
  if (start < 0) throw new Error('no kCodePage860 table in the header');
  const body = header.slice(start, header.indexOf('};', start));
  const table = [];
  for (const [, literal] of body.matchAll(/U'(\\u[0-9A-Fa-f]{4}|\\.|[^'\\]+?)'/gu)) {
    table.push(literal.startsWith('\\u') ? parseInt(literal.slice(2), 16)
      : literal.startsWith('\\') ? literal.codePointAt(1) : literal.codePointAt(0));
  }
  if (table.length !== 256) throw new Error(`the code page table has ${table.length} entries, not 256`);
  return table;
}

// The file's bytes; throws when the font lacks a glyph of the table or has it wider than 8.
export function convertFont(hex, table) {
  const glyphs = new Map();
  for (const line of hex.split('\n')) {
    const match = /^([0-9A-Fa-f]{4,6}):([0-9A-Fa-f]+)$/.exec(line.trim());
    if (match) glyphs.set(parseInt(match[1], 16), match[2]);
  }
  const out = new Uint8Array(FONT_BYTES);
  table.forEach((codePoint, byte) => {
    const bits = glyphs.get(codePoint);
    const name = `U+${codePoint.toString(16).toUpperCase().padStart(4, '0')} (byte 0x${byte.toString(16)})`;
    if (bits === undefined) throw new Error(`the font has no glyph for ${name}`);
    if (bits.length !== 2 * GLYPH_BYTES) throw new Error(`the glyph for ${name} is not 8 x 16`);
    for (let row = 0; row < GLYPH_BYTES; ++row) out[byte * GLYPH_BYTES + row] = parseInt(bits.slice(2 * row, 2 * row + 2), 16);
    out[256 * GLYPH_BYTES + 2 * byte] = codePoint & 0xff;
    out[256 * GLYPH_BYTES + 2 * byte + 1] = codePoint >> 8;
  });
  return out;
}
