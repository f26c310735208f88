// What a terminal cell must show for a frame cell: the glyph in the terminal's set, colors, bold, blink, reverse video.
#pragma once

#include <vterm.h>

#include <array>
#include <string>

#include "Latin1Terminal.h"
#include "console/Cell.h"
#include "console/terminal/CgaPalette.h"
#include "console/terminal/Charset.h"
#include "console/terminal/ColorMode.h"
#include "console/terminal/TerminalFrame.h"

namespace meridante::test {

// The glyph that goes out for a frame's glyph: control characters (C0, DEL, C1), the no-break
// space, surrogates and values beyond Unicode as a space.
inline char32_t shownGlyph(char32_t g) {
  return (g < 0x20 || (g >= 0x7F && g <= 0xA0) || (g >= 0xD800 && g <= 0xDFFF) || g > 0x10FFFF) ? U' ' : g;
}

// What a Latin-1 terminal shows for a byte of the DEC special graphics set: libvterm's own table.
inline char32_t decGraphicsGlyph(char byte) {
  static const std::array<char32_t, 128> shown = [] {
    std::array<char32_t, 128> glyphs{};
    VTerm* vt = vterm_new(1, 128);
    vterm_set_utf8(vt, 0);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_reset(screen, 1);
    std::string bytes = "\x1b(0";
    for (int b = 0x20; b < 0x7F; ++b) bytes += static_cast<char>(b);
    vterm_input_write(vt, bytes.data(), bytes.size());
    for (int b = 0x20; b < 0x7F; ++b) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen, VTermPos{0, b - 0x20}, &cell);
      glyphs[static_cast<std::size_t>(b)] = cell.chars[0] == 0 ? U' ' : cell.chars[0];
    }
    vterm_free(vt);
    return glyphs;
  }();
  return shown[static_cast<unsigned char>(byte) & 0x7F];
}

// A frame's glyph on a terminal of the set: the glyph the terminal shows, and whether the cell is
// shown in reverse video for it (outside UTF-8, a full block is a reversed space).
struct ShownForm {
  char32_t glyph;
  bool reverse;
};

inline ShownForm shownForm(char32_t glyph, Charset charset) {
  const char32_t g = shownGlyph(glyph);
  if (charset == Charset::Utf8) return {g, false};
  const NarrowGlyph form = narrowGlyph(g, charset);
  return {form.decGraphics ? decGraphicsGlyph(form.byte) : static_cast<unsigned char>(form.byte), form.reverse};
}

inline bool colorIs(const VTermColor& c, int pc, ColorMode mode) {
  switch (mode) {
    case ColorMode::TrueColor: {
      const Rgb rgb = kCgaRgb[static_cast<std::size_t>(pc)];
      return VTERM_COLOR_IS_RGB(&c) && c.rgb.red == rgb.r && c.rgb.green == rgb.g && c.rgb.blue == rgb.b;
    }
    case ColorMode::Ansi256:
      return VTERM_COLOR_IS_INDEXED(&c) && c.indexed.idx == kXterm256OfPc[static_cast<std::size_t>(pc)];
    case ColorMode::Ansi16:
      return VTERM_COLOR_IS_INDEXED(&c) &&
             c.indexed.idx == kAnsiOfPc[static_cast<std::size_t>(pc % 8)] + (pc >= 8 ? 8 : 0);
    case ColorMode::Mono:
      break;
  }
  return false;
}

// Why the terminal's cell does not show the frame's cell, or an empty string.
inline std::string mismatch(const VTermScreenCell& cell, const TerminalCell& want, ColorMode mode,
                            Charset charset = Charset::Utf8) {
  const ShownForm form = shownForm(want.glyph, charset);
  const char32_t got = cell.chars[0] == 0 ? U' ' : cell.chars[0];
  if (got != form.glyph) return "glyph U+" + std::to_string(got) + " instead of U+" + std::to_string(form.glyph);
  if ((cell.attrs.blink != 0) != blinks(want.attr)) return "blink";
  // No ink shows but the background's (a full block is ink, even as a reversed space).
  const bool blank = shownGlyph(want.glyph) == U' ';
  if (mode == ColorMode::Mono) {
    const bool reverse = backgroundOf(want.attr) == 7 || form.reverse;
    if (!VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) || !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg)) return "a color in mono";
    if ((cell.attrs.reverse != 0) != reverse) return "reverse";
    if ((!blank || reverse) && (cell.attrs.bold != 0) != (foregroundOf(want.attr) >= 8)) return "bold";
    return {};
  }
  if ((cell.attrs.reverse != 0) != form.reverse) return "reverse";
  if (!colorIs(cell.bg, backgroundOf(want.attr), mode)) return "background";
  if (!blank && !colorIs(cell.fg, foregroundOf(want.attr), mode)) return "foreground";
  // Sixteen colors show a bright foreground bold as well, so that it stands out where the
  // terminal's bright and normal colors are close; the other modes have their exact colors.
  const bool bold = mode == ColorMode::Ansi16 && foregroundOf(want.attr) >= 8;
  if (!blank && (cell.attrs.bold != 0) != bold) return "bold";
  return {};
}

}  // namespace meridante::test
