// The page's font file: code page 860's 256 glyphs of 8 x 16 pixels and the character each byte shows.
//
// The file holds 256 glyphs of 16 bytes (rows from the top, bit 7 the leftmost pixel), then the
// 256 characters as 16-bit little-endian code points, both in byte order.
export const GLYPH_BYTES = 16;
export const FONT_BYTES = 256 * GLYPH_BYTES + 256 * 2;

export function readFont(bytes) {
  if (bytes.length !== FONT_BYTES) throw new Error(`the font file has ${bytes.length} bytes, not ${FONT_BYTES}`);
  const glyphs = bytes.subarray(0, 256 * GLYPH_BYTES);
  const characters = [];
  for (let byte = 0; byte < 256; ++byte) {
    characters.push(bytes[256 * GLYPH_BYTES + 2 * byte] | (bytes[256 * GLYPH_BYTES + 2 * byte + 1] << 8));
  }
  return { glyphs, characters };
}
