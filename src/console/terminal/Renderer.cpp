// The renderer: frame differences to cursor moves, SGR changes and glyphs in the terminal's character set.
#include "console/terminal/Renderer.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <type_traits>
#include <utility>

#include "console/Cell.h"
#include "console/Utf8.h"
#include "console/terminal/CgaPalette.h"
#include "console/terminal/ControlSequences.h"
#include "console/terminal/SgrCodes.h"
#include "console/terminal/SizeNotice.h"

namespace meridante {

namespace {

constexpr int kWhite = 15;
constexpr int kLightGrey = 7;
constexpr int kBlack = 0;
constexpr int kFirstBright = 8;
// The background that the monochrome rendering shows in reverse video.
constexpr int kLightBackground = 7;
// Beyond this many rows down an absolute move is never longer.
constexpr int kMaxLineFeeds = 4;

// What a glyph is sent as: control characters (C0, DEL, C1), the no-break space,
// surrogates and values beyond Unicode go out as a plain space.
constexpr char32_t displayGlyph(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0xA0) || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) return U' ';
  return c;
}

// A cell that shows no glyph (a child's cell is unknown: taken as showing one).
bool isBlank(const TerminalCell& cell) { return cell != kChildsCell && displayGlyph(cell.glyph) == U' '; }

// CSI n X, the count left out when it is 1.
void appendCountedMove(std::string& out, int count, char final) {
  out += control::kCsi;
  if (count != 1) control::appendNumber(out, count);
  out += final;
}

std::string extendedColor(int selector, int index, ColorMode mode) {
  std::string params;
  control::appendNumber(params, selector);
  params += ';';
  if (mode == ColorMode::TrueColor) {
    const Rgb rgb = kCgaRgb[static_cast<std::size_t>(index)];
    control::appendNumber(params, sgr::kRgbColor);
    for (int component : {rgb.r, rgb.g, rgb.b}) {
      params += ';';
      control::appendNumber(params, component);
    }
  } else {
    control::appendNumber(params, sgr::kIndexedColor);
    params += ';';
    control::appendNumber(params, kXterm256OfPc[static_cast<std::size_t>(index)]);
  }
  return params;
}

std::uint8_t monochromeLook(std::uint8_t attr) {
  const int foreground = foregroundOf(attr) >= kFirstBright ? kWhite : kLightGrey;
  const int background = backgroundOf(attr) == kLightBackground ? kLightBackground : kBlack;
  return static_cast<std::uint8_t>((attr & 0x80) | (background << 4) | foreground);
}

}  // namespace

Renderer::Renderer(ColorMode colors, bool backColorErase) : mode_(colors), backColorErase_(backColorErase) {
  shownPen_.fill(kUnknownPen);
  for (int attr = 0; attr < 256; ++attr) {
    const auto a = static_cast<std::uint8_t>(attr);
    look_[static_cast<std::size_t>(attr)] = mode_ == ColorMode::Mono ? monochromeLook(a) : a;
  }
  if (mode_ == ColorMode::Mono) return;
  for (int i = 0; i < 16; ++i) {
    std::string& fg = foregroundParams_[static_cast<std::size_t>(i)];
    if (mode_ == ColorMode::Ansi16) {
      const int ansi = kAnsiOfPc[static_cast<std::size_t>(i % 8)];
      control::appendNumber(fg, (i < kFirstBright ? sgr::kForeground : sgr::kBrightForeground) + ansi);
    } else {
      fg = extendedColor(sgr::kExtendedForeground, i, mode_);
    }
  }
  for (int i = 0; i < 8; ++i) {
    std::string& bg = backgroundParams_[static_cast<std::size_t>(i)];
    if (mode_ == ColorMode::Ansi16) {
      control::appendNumber(bg, sgr::kBackground + kAnsiOfPc[static_cast<std::size_t>(i)]);
    } else {
      bg = extendedColor(sgr::kExtendedBackground, i, mode_);
    }
  }
}

void Renderer::invalidate() {
  shownPen_.fill(kUnknownPen);
  shownValid_ = false;
  noticeShown_ = false;
  surroundShown_ = false;
  pen_.reset();
  cursorRow_ = 0;
  cursorColumn_ = 0;
  cursorVisible_.reset();
  cursorShape_.reset();
  decGraphics_.reset();
  reversedPen_.reset();
}

void Renderer::setCharset(Charset charset) {
  charset_ = charset;
  invalidate();
}

void Renderer::forgetContent() {
  const bool notice = noticeShown_;
  invalidate();
  // The notice was drawn over by the child as well: the screen comes back at the next call.
  shownValid_ = !notice;
  shown_.fill(kChildsCell);
}

// The part of a look that shows in a blank cell: the background and the blink (a blinking
// blank shows as a bright background on some consoles); in reverse video the foreground too.
std::uint8_t Renderer::blankKey(std::uint8_t look) const {
  if (mode_ == ColorMode::Mono && backgroundOf(look) == kLightBackground) return look;
  return look & 0xF0;
}

bool Renderer::erasable(std::uint8_t look) const {
  return !blinks(look) && !(mode_ == ColorMode::Mono && backgroundOf(look) == kLightBackground);
}

bool Renderer::sameLook(const TerminalCell& a, const TerminalCell& b) const {
  if (a == kChildsCell || b == kChildsCell) return a == b;
  const char32_t glyph = displayGlyph(a.glyph);
  if (glyph != displayGlyph(b.glyph)) return false;
  const std::uint8_t lookA = look_[a.attr];
  const std::uint8_t lookB = look_[b.attr];
  return lookA == lookB || (glyph == U' ' && blankKey(lookA) == blankKey(lookB));
}

bool Renderer::fits(std::optional<std::uint8_t> pen, const TerminalCell& cell) const {
  if (!pen) return false;
  const std::uint8_t look = look_[cell.attr];
  return *pen == look || (displayGlyph(cell.glyph) == U' ' && blankKey(*pen) == blankKey(look));
}

void Renderer::appendSgr(std::string& out, std::optional<std::uint8_t> from, std::uint8_t to) const {
  const std::size_t mark = out.size();
  out += control::kCsi;
  const std::size_t paramsStart = out.size();
  auto add = [&](auto param) {
    if (out.size() > paramsStart) out += ';';
    if constexpr (std::is_same_v<decltype(param), int>) {
      control::appendNumber(out, param);
    } else {
      out += param;
    }
  };
  if (mode_ == ColorMode::Mono) {
    const bool bold = foregroundOf(to) == kWhite;
    const bool reverse = backgroundOf(to) == kLightBackground;
    const bool blink = blinks(to);
    // Only the reset turns an attribute off: the oldest monochrome terminals know no other way.
    const bool turnsOff = !from || (foregroundOf(*from) == kWhite && !bold) ||
                          (backgroundOf(*from) == kLightBackground && !reverse) || (blinks(*from) && !blink);
    if (turnsOff) add(sgr::kReset);
    if (bold && (turnsOff || foregroundOf(*from) != kWhite)) add(sgr::kBold);
    if (blink && (turnsOff || !blinks(*from))) add(sgr::kBlink);
    if (reverse && (turnsOff || backgroundOf(*from) != kLightBackground)) add(sgr::kReverse);
  } else {
    if (!from) add(sgr::kReset);
    if (!from || foregroundOf(*from) != foregroundOf(to)) {
      // Sixteen colors: the bright eight bold as well. Terminals show some bright colors close to
      // the normal ones (xterm's light grey 229 against its white 255): the weight tells them apart.
      const bool bold = mode_ == ColorMode::Ansi16 && foregroundOf(to) >= kFirstBright;
      const bool wasBold = from && mode_ == ColorMode::Ansi16 && foregroundOf(*from) >= kFirstBright;
      if (bold != wasBold) add(bold ? sgr::kBold : sgr::kNormalIntensity);
      add(std::string_view(foregroundParams_[static_cast<std::size_t>(foregroundOf(to))]));
    }
    if (!from || backgroundOf(*from) != backgroundOf(to)) {
      add(std::string_view(backgroundParams_[static_cast<std::size_t>(backgroundOf(to))]));
    }
    if (from ? blinks(*from) != blinks(to) : blinks(to)) add(blinks(to) ? sgr::kBlink : sgr::kBlinkOff);
  }
  if (out.size() == paramsStart) {
    out.resize(mark);
    return;
  }
  out += control::kSelectGraphicRendition;
}

std::size_t Renderer::sgrCost(std::optional<std::uint8_t> pen, const TerminalCell& cell) const {
  if (fits(pen, cell)) return 0;
  scratch_.clear();
  appendSgr(scratch_, pen, look_[cell.attr]);
  return scratch_.size();
}

std::size_t Renderer::glyphCost(const TerminalCell& cell, std::optional<bool>& decGraphics) const {
  if (charset_ == Charset::Utf8) return utf8Length(displayGlyph(cell.glyph));
  const NarrowGlyph glyph = narrowGlyph(displayGlyph(cell.glyph), charset_);
  if (glyph.decGraphics ? decGraphics == true : !decGraphicsChanges(glyph.byte) || decGraphics == false) return 1;
  decGraphics = glyph.decGraphics;
  return 1 + control::kG0Ascii.size();
}

void Renderer::writeNarrowCell(std::string& out, const TerminalCell& cell) {
  const NarrowGlyph glyph = narrowGlyph(displayGlyph(cell.glyph), charset_);
  const std::uint8_t look = look_[cell.attr];
  if (pen_) reversedPen_.reset();
  if (glyph.reverse) {
    if (reversedPen_ != look) {
      if (pen_ != look) appendSgr(out, pen_, look);
      out += control::kCsi;
      control::appendNumber(out, sgr::kReverse);
      out += control::kSelectGraphicRendition;
      reversedPen_ = look;
      pen_.reset();
    }
  } else {
    if (reversedPen_) {
      // The oldest monochrome terminals end reverse video only with the reset.
      if (mode_ != ColorMode::Mono) {
        out += control::kCsi;
        control::appendNumber(out, sgr::kReverseOff);
        out += control::kSelectGraphicRendition;
        pen_ = reversedPen_;
      }
      reversedPen_.reset();
    }
    if (!fits(pen_, cell)) {
      appendSgr(out, pen_, look);
      pen_ = look;
    }
  }
  if (glyph.decGraphics && decGraphics_ != true) {
    out += control::kG0DecGraphics;
    decGraphics_ = true;
  } else if (!glyph.decGraphics && decGraphicsChanges(glyph.byte) && decGraphics_ != false) {
    out += control::kG0Ascii;
    decGraphics_ = false;
  }
  out += glyph.byte;
}

void Renderer::notePen(int row, int first, int last) {
  // Outside UTF-8 a glyph may be drawn in reverse video, a pen that no look names: not kept.
  const std::int16_t pen = pen_ && charset_ == Charset::Utf8 ? *pen_ : kUnknownPen;
  const std::size_t rowStart = static_cast<std::size_t>(row - 1) * kColumns;
  for (int c = std::max(first, 1); c <= std::min(last, kColumns); ++c) {
    shownPen_[rowStart + static_cast<std::size_t>(c - 1)] = pen;
  }
}

void Renderer::writeCell(std::string& out, const TerminalCell& cell) {
  if (charset_ != Charset::Utf8) {
    writeNarrowCell(out, cell);
  } else {
    if (!fits(pen_, cell)) {
      const std::uint8_t look = look_[cell.attr];
      appendSgr(out, pen_, look);
      pen_ = look;
    }
    appendUtf8(out, displayGlyph(cell.glyph));
  }
  if (cursorRow_ > 0 && cursorColumn_ > 0) notePen(cursorRow_, cursorColumn_, cursorColumn_);
  firstRowDrawn_ = std::min(firstRowDrawn_, cursorRow_);
  if (cursorColumn_ >= terminalColumns_) {
    // After the terminal's last column the cursor stays there (autowrap off) or waits to wrap
    // (autowrap on): not known.
    cursorColumn_ = 0;
  } else {
    ++cursorColumn_;
  }
}

int Renderer::eraseRun(std::string& out, const TerminalFrame& frame, int row, int column, const DrawnCells& drawn,
                       int& checkedUntil) {
  if (!erasesPaintBlanks() || column <= checkedUntil) return 0;
  const std::size_t rowStart = static_cast<std::size_t>(row - 1) * kColumns;
  const TerminalCell& first = frame[rowStart + static_cast<std::size_t>(column - 1)];
  if (!isBlank(first)) return 0;
  if (column > 1 && !isBlank(frame[rowStart + static_cast<std::size_t>(column - 2)])) return 0;
  const std::uint8_t look = look_[first.attr];
  if (!erasable(look)) return 0;
  const std::uint8_t key = blankKey(look);
  auto changed = [&](int c) { return drawn[static_cast<std::size_t>(c)]; };
  // The run: blanks of the same look, whether they are drawn or not; it is erased up to its last
  // cell to draw.
  int end = column;
  int last = column;
  while (end <= kColumns) {
    const TerminalCell& cell = frame[rowStart + static_cast<std::size_t>(end - 1)];
    if (!isBlank(cell) || blankKey(look_[cell.attr]) != key) break;
    if (changed(end)) last = end;
    ++end;
  }
  // A run to the end of the row goes with one erase of the line's rest, where the terminal's row
  // ends there or goes on in the same blank. Elsewhere an erase of so many characters, a later
  // terminal's control: one without back-color erase may be of the VT100 kind, which lacks it.
  const bool toRowEnd = end > kColumns && (terminalColumns_ == kColumns || surroundBlank_ == key);
  if (!toRowEnd && !backColorErase_) {
    checkedUntil = end - 1;
    return 0;
  }
  bool moreInRow = false;
  for (int c = end; c <= kColumns && !moreInRow; ++c) moreInRow = changed(c);
  const int written = last - column + 1;
  const int count = toRowEnd ? kColumns - column + 1 : written;
  std::string erase(control::kCsi);
  if (toRowEnd) {
    erase = control::kEraseLineRight;
  } else {
    if (count != 1) control::appendNumber(erase, count);
    erase += control::kEraseCharacters;
  }
  // Written out, the blanks cost a byte each and leave the cursor after them; the erase leaves
  // it at the start, so a change further along the row needs a move as long as the erase.
  const std::size_t eraseCost = erase.size() * (moreInRow ? 2 : 1);
  if (eraseCost >= static_cast<std::size_t>(written)) {
    checkedUntil = end - 1;
    return 0;
  }
  moveTo(out, frame, row, column, &first);
  if (!fits(pen_, first)) {
    appendSgr(out, pen_, look);
    pen_ = look;
  }
  out += erase;
  notePen(row, column, column + count - 1);
  firstRowDrawn_ = std::min(firstRowDrawn_, row);
  for (int c = column; c < column + count; ++c) {
    shown_[rowStart + static_cast<std::size_t>(c - 1)] = frame[rowStart + static_cast<std::size_t>(c - 1)];
  }
  return count;
}

int Renderer::eraseBlankRowsBelow(std::string& out, const TerminalFrame& frame, bool full, bool hasSurround) {
  const int none = lastRow_ + 1;
  if (!erasesPaintBlanks()) return none;
  const TerminalCell& last = frame[static_cast<std::size_t>(lastRow_) * kColumns - 1];
  const std::uint8_t look = look_[last.attr];
  if (!isBlank(last) || !erasable(look)) return none;
  const std::uint8_t key = blankKey(look);
  // The erase reaches the area around the screen too: only where that shows the same blank.
  if (hasSurround && surroundBlank_ != key) return none;
  auto blankInTheLook = [&](const TerminalCell& cell) { return isBlank(cell) && blankKey(look_[cell.attr]) == key; };
  // The erase begins at the highest row of the blank run that changes: the blank rows above it
  // already show as they should (in the graphics mode they lie under the picture, which an erase
  // would take off).
  int from = none;
  for (int row = lastRow_; row >= firstRow_; --row) {
    const auto begin = frame.begin() + static_cast<std::ptrdiff_t>(row - 1) * kColumns;
    if (!std::all_of(begin, begin + kColumns, blankInTheLook)) break;
    bool changes = full;
    for (int c = 0; c < kColumns && !changes; ++c) {
      const std::size_t i = static_cast<std::size_t>((row - 1) * kColumns + c);
      changes = !(frame[i] == shown_[i] || sameLook(frame[i], shown_[i]));
    }
    if (changes) from = row;
  }
  if (from == none) return none;
  const TerminalCell& first = frame[static_cast<std::size_t>(from - 1) * kColumns];
  moveTo(out, frame, from, 1, &first);
  if (!fits(pen_, first)) {
    appendSgr(out, pen_, look_[first.attr]);
    pen_ = look_[first.attr];
  }
  out += control::kEraseBelow;
  for (int row = from; row <= lastRow_; ++row) notePen(row, 1, kColumns);
  firstRowDrawn_ = std::min(firstRowDrawn_, from);
  std::copy(frame.begin() + static_cast<std::ptrdiff_t>(from - 1) * kColumns,
            frame.begin() + static_cast<std::ptrdiff_t>(lastRow_) * kColumns,
            shown_.begin() + static_cast<std::ptrdiff_t>(from - 1) * kColumns);
  return from;
}

void Renderer::markDrawn(const TerminalFrame& frame, int row, bool full, const TerminalCell* surround,
                         DrawnCells& drawn) const {
  const std::size_t rowStart = static_cast<std::size_t>(row - 1) * kColumns;
  auto cell = [&](int c) -> const TerminalCell& {
    return c > kColumns ? *surround : frame[rowStart + static_cast<std::size_t>(c - 1)];
  };
  auto was = [&](int c) -> const TerminalCell& {
    return c > kColumns ? *surround : shown_[rowStart + static_cast<std::size_t>(c - 1)];
  };
  drawn.fill(false);
  const auto rowBegin = frame.begin() + static_cast<std::ptrdiff_t>(rowStart);
  const auto shownBegin = shown_.begin() + static_cast<std::ptrdiff_t>(rowStart);
  if (!full && std::equal(rowBegin, rowBegin + kColumns, shownBegin)) return;
  const int lastColumn = surround ? kColumns + 1 : kColumns;
  auto changed = [&](int c) {
    return cell(c) != kChildsCell && (full || !(cell(c) == was(c) || sameLook(cell(c), was(c))));
  };
  // After an unknown content (full) nothing is known of what the old glyphs left.
  auto wasBlank = [&](int c) { return !full && isBlank(was(c)); };
  // What the cell's old glyph left in the cells beside it is what its new glyph puts there.
  auto inksAsBefore = [&](int c) {
    return !full && (isBlank(was(c)) || displayGlyph(was(c).glyph) == displayGlyph(cell(c).glyph));
  };
  // The pen a cell of the screen is written with: a glyph's own look; a blank takes whichever
  // pen fits, not known beforehand.
  auto writtenPen = [&](int c) {
    return isBlank(cell(c)) ? kUnknownPen : static_cast<std::int16_t>(look_[cell(c).attr]);
  };
  // A cell that stays as it is, drawn with a known pen.
  auto keptPen = [&](int c) {
    return !full && !changed(c) ? shownPen_[rowStart + static_cast<std::size_t>(c - 1)] : kUnknownPen;
  };
  // Nothing reaches across the stretch's first edge: the cell before shows no glyph, and the
  // first cell's old glyph left nothing in it. Or the cell before keeps its glyph in another pen:
  // a redraw starts a run there that covers its ink, as the first cell's own background does.
  auto startsClean = [&](int c) {
    if (c == 1 || cell(c - 1) == kChildsCell || (isBlank(cell(c - 1)) && (wasBlank(c) || !changed(c)))) return true;
    const std::int16_t before = keptPen(c - 1);
    return before != kUnknownPen && writtenPen(c) != kUnknownPen && before != writtenPen(c) && inksAsBefore(c);
  };
  // Nor across its last: its last cell shows no glyph and showed none, and the next shows none.
  // Or the next keeps a blank in the last cell's own pen: a redraw has the last glyph's ink there
  // too, and nothing else of it is left there.
  auto endsClean = [&](int c) {
    if (c == lastColumn || cell(c + 1) == kChildsCell || (isBlank(cell(c)) && wasBlank(c) && isBlank(cell(c + 1)))) {
      return true;
    }
    return c < kColumns && isBlank(cell(c + 1)) && writtenPen(c) != kUnknownPen && keptPen(c + 1) == writtenPen(c) &&
           inksAsBefore(c);
  };
  for (int column = 1; column <= kColumns; ++column) {
    if (drawn[static_cast<std::size_t>(column)] || !changed(column)) continue;
    int first = column;
    while (!startsClean(first)) --first;
    int last = column;
    while (!endsClean(last)) ++last;
    for (int c = first; c <= last; ++c) drawn[static_cast<std::size_t>(c)] = cell(c) != kChildsCell;
  }
}

void Renderer::moveTo(std::string& out, const TerminalFrame& frame, int row, int column, const TerminalCell* next) {
  if (cursorRow_ == row && cursorColumn_ == column) return;
  const std::size_t rowStart = static_cast<std::size_t>(row - 1) * kColumns;
  const std::size_t nextSgr = next ? sgrCost(pen_, *next) : 0;

  // The absolute move, then moves that reach the target row by a shorter way and go on
  // along it: a horizontal move, or the unchanged cells before the target written again.
  std::string best;
  control::appendCursorPosition(best, row - firstRow_ + 1, column);
  std::size_t bestTotal = best.size() + nextSgr;
  int rewriteFrom = 0;
  std::string bestPrefix;

  // `prefixCost`: the bytes the prefix takes on the way to the terminal.
  auto consider = [&](const std::string& prefix, int fromColumn, std::size_t prefixCost) {
    std::string along = prefix;
    if (column > fromColumn) {
      appendCountedMove(along, column - fromColumn, control::kCursorForward);
    } else if (column < fromColumn) {
      const int back = fromColumn - column;
      std::string backward;
      appendCountedMove(backward, back, control::kCursorBackward);
      if (static_cast<std::size_t>(back) < backward.size()) {
        backward.assign(static_cast<std::size_t>(back), control::kBackspace);
      }
      along += backward;
    }
    const std::size_t alongCost = prefixCost + along.size() - prefix.size();
    if (alongCost + nextSgr < bestTotal) {
      best = along;
      bestTotal = alongCost + nextSgr;
      rewriteFrom = 0;
    }
    if (column <= fromColumn || prefixCost + static_cast<std::size_t>(column - fromColumn) >= bestTotal) return;
    std::optional<std::uint8_t> pen = pen_;
    std::optional<bool> decGraphics = decGraphics_;
    std::size_t rewrite = prefixCost;
    for (int c = fromColumn; c < column && rewrite < bestTotal; ++c) {
      const TerminalCell& cell = frame[rowStart + static_cast<std::size_t>(c - 1)];
      // What a child left there is not the frame's to write again.
      if (cell == kChildsCell) return;
      rewrite += sgrCost(pen, cell) + glyphCost(cell, decGraphics);
      if (!fits(pen, cell)) pen = look_[cell.attr];
    }
    rewrite += next ? sgrCost(pen, *next) : 0;
    if (rewrite < bestTotal) {
      bestPrefix = prefix;
      bestTotal = rewrite;
      rewriteFrom = fromColumn;
    }
  };
  if (cursorRow_ == row && cursorColumn_ != 0) consider({}, cursorColumn_, 0);
  // Carriage return and line feeds: the scroll margins are the whole screen (reset at
  // every full repaint) and the target row is at most the last, so nothing scrolls.
  if (cursorRow_ != 0 && row >= cursorRow_ && row - cursorRow_ <= kMaxLineFeeds) {
    const auto feeds = static_cast<std::size_t>(row - cursorRow_);
    if (lineFeedReturns_ && feeds > 0) {
      // Each line feed reaches the terminal as a carriage return and a line feed.
      consider(std::string(feeds, control::kLineFeed), 1, 2 * feeds);
    } else {
      std::string prefix(1, control::kCarriageReturn);
      prefix.append(feeds, control::kLineFeed);
      consider(prefix, 1, prefix.size() + (lineFeedReturns_ ? feeds : 0));
    }
  }

  if (rewriteFrom != 0) {
    out += bestPrefix;
    cursorRow_ = row;
    cursorColumn_ = rewriteFrom;
    for (int c = rewriteFrom; c < column; ++c) writeCell(out, frame[rowStart + static_cast<std::size_t>(c - 1)]);
    return;
  }
  out += best;
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Renderer::renderNotice(std::string& out, int terminalColumns, int terminalRows) {
  out += control::kResetAttributes;
  if (cursorVisible_ != false) out += control::kHideCursor;
  out += control::kCursorHome;
  out += control::kEraseDisplay;
  if (charset_ != Charset::Utf8 && decGraphics_ != false) out += control::kG0Ascii;
  const std::vector<std::string> lines = sizeNoticeLines(terminalColumns, terminalRows);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) control::appendCursorPosition(out, static_cast<int>(i) + 1, 1);
    out += encodeText(lines[i], charset_);
  }
  invalidate();
  noticeShown_ = true;
  cursorVisible_ = false;
  shownColumns_ = terminalColumns;
  shownRows_ = terminalRows;
}

void Renderer::setCursorForms(std::string underline, std::string block) {
  underlineCursor_ = std::move(underline);
  blockCursor_ = std::move(block);
  cursorShape_.reset();
}

void Renderer::renderCursor(std::string& out, const TerminalFrame& frame, const CursorView& cursor) {
  if (cursor.shape == CursorShape::Hidden) {
    if (cursorVisible_ != false) out += control::kHideCursor;
    cursorVisible_ = false;
    return;
  }
  moveTo(out, frame, std::clamp(cursor.row, firstRow_, lastRow_), std::clamp(cursor.column, 1, kColumns), nullptr);
  if (cursorShape_ != cursor.shape) {
    const std::string& form = cursor.shape == CursorShape::Block ? blockCursor_ : underlineCursor_;
    if (!form.empty()) {
      out += form;
    } else {
      out += cursor.shape == CursorShape::Block ? control::kBlockCursor : control::kUnderlineCursor;
    }
    cursorShape_ = cursor.shape;
  }
  if (cursorVisible_ != true) out += control::kShowCursor;
  cursorVisible_ = true;
}

int Renderer::firstShownRow(const TerminalFrame& frame, const CursorView& cursor, int terminalRows) {
  if (terminalRows >= kRows) return 1;
  if (cursor.shape != CursorShape::Hidden && cursor.row >= kRows) return 2;
  const auto lastRow = frame.begin() + static_cast<std::ptrdiff_t>(kRows - 1) * kColumns;
  const bool holdsText =
      std::any_of(lastRow, frame.end(), [](const TerminalCell& c) { return displayGlyph(c.glyph) != U' '; });
  return holdsText ? 2 : 1;
}

void Renderer::eraseDisplay(std::string& out, std::uint8_t clearAttr) {
  // An erase paints the pen's background and nothing else: no blink, and in the monochrome
  // rendering no reverse video, so those blanks are drawn afterwards like any other cell.
  std::uint8_t erased = static_cast<std::uint8_t>(clearAttr & 0x7F);
  if (mode_ == ColorMode::Mono && backgroundOf(erased) == kLightBackground) erased = kLightGrey;
  const std::uint8_t look = look_[erased];
  if (pen_ != look) {
    appendSgr(out, pen_, look);
    pen_ = look;
  }
  out += control::kEraseDisplay;
  firstRowDrawn_ = 1;
  shown_.fill(TerminalCell{U' ', erased});
  shownPen_.fill(charset_ == Charset::Utf8 ? look : kUnknownPen);
}

void Renderer::paintSurround(std::string& out, std::uint8_t clearAttr, int terminalColumns, int terminalRows) {
  const TerminalCell blank{U' ', clearAttr};
  auto paint = [&](int row, int column, int count) {
    control::appendCursorPosition(out, row, column);
    if (!fits(pen_, blank)) {
      appendSgr(out, pen_, look_[clearAttr]);
      pen_ = look_[clearAttr];
    }
    out.append(static_cast<std::size_t>(count), ' ');
  };
  const int screenRows = lastRow_ - firstRow_ + 1;
  for (int row = 1; row <= terminalRows; ++row) {
    if (row <= screenRows) {
      if (terminalColumns > kColumns) paint(row, kColumns + 1, terminalColumns - kColumns);
    } else {
      paint(row, 1, terminalColumns);
    }
  }
  // Where the last space left the cursor depends on the terminal's margin handling.
  cursorRow_ = 0;
  cursorColumn_ = 0;
}

void Renderer::eraseSurround(std::string& out, std::uint8_t clearAttr, int terminalColumns, int terminalRows) {
  appendSgr(out, pen_, look_[clearAttr]);
  pen_ = look_[clearAttr];
  if (terminalColumns > kColumns) {
    for (int row = 1; row <= lastRow_ - firstRow_ + 1; ++row) {
      control::appendCursorPosition(out, row, kColumns + 1);
      out += control::kEraseLineRight;
    }
  }
  if (terminalRows > kRows) {
    control::appendCursorPosition(out, kRows + 1, 1);
    out += control::kEraseBelow;
  }
  cursorRow_ = 0;
  cursorColumn_ = 0;
}

std::string Renderer::render(const TerminalFrame& frame, const CursorView& cursor,
                             std::optional<std::uint8_t> clearAttr, int terminalColumns, int terminalRows,
                             bool wholeScreenCleared) {
  if (!wholeScreenCleared) return renderScreen(frame, cursor, clearAttr, terminalColumns, terminalRows, false);
  // After a whole clear, the shorter of erasing the display first and drawing what changed: a
  // page much like the last (the same frame) is cheaper drawn as a change.
  Renderer changesOnly = *this;
  std::string changes = changesOnly.renderScreen(frame, cursor, clearAttr, terminalColumns, terminalRows, false);
  std::string erased = renderScreen(frame, cursor, clearAttr, terminalColumns, terminalRows, true);
  if (erased.size() <= changes.size()) return erased;
  *this = std::move(changesOnly);
  return changes;
}

std::string Renderer::renderScreen(const TerminalFrame& frame, const CursorView& cursor,
                                   std::optional<std::uint8_t> clearAttr, int terminalColumns, int terminalRows,
                                   bool eraseDisplayFirst) {
  std::string out;
  firstRowDrawn_ = kRows + 1;
  if (tooSmallForScreen(terminalColumns, terminalRows)) {
    if (!noticeShown_ || terminalColumns != shownColumns_ || terminalRows != shownRows_) {
      renderNotice(out, terminalColumns, terminalRows);
      firstRowDrawn_ = 1;
    }
    return out;
  }
  const int firstRow = firstShownRow(frame, cursor, terminalRows);
  const bool sizeChanged = terminalColumns != shownColumns_ || terminalRows != shownRows_ || firstRow != firstRow_;
  firstRow_ = firstRow;
  lastRow_ = std::min(kRows, firstRow + terminalRows - 1);
  terminalColumns_ = terminalColumns;
  const bool hasSurround = terminalColumns > kColumns || terminalRows > kRows;
  const std::uint8_t clearKey = clearAttr ? blankKey(look_[*clearAttr]) : shownClearKey_;
  const bool childsCells = std::find(frame.begin(), frame.end(), kChildsCell) != frame.end();
  // The area around the screen is painted when it is the program's and does not show its color.
  const bool paintsSurround =
      hasSurround && clearAttr && (!surroundShown_ || sizeChanged || clearKey != shownClearKey_);
  // A child's cells cannot be drawn again: then nothing is erased but the area around the screen.
  bool full = !shownValid_ || sizeChanged || (paintsSurround && !childsCells);
  // What a child left is never erased: the display is erased as a whole only when every cell
  // is the program's.
  const bool mayEraseAll = clearAttr && !childsCells;
  if (full) {
    out.reserve(8 * frame.size());
    // Whatever margins were left are reset (which homes the cursor): line feeds then
    // never scroll inside a margin.
    out += control::kResetMargins;
    cursorRow_ = firstRow_;
    cursorColumn_ = 1;
  }
  bool surroundPainted = false;
  if (erasesPaintBlanks() && mayEraseAll && (full || eraseDisplayFirst)) {
    // One erase of the whole display, then only what is not blank in the clear colors: a
    // terminal whose glyphs reach beyond their cells keeps no marks of what was there.
    eraseDisplay(out, *clearAttr);
    full = false;
    // Blanks that an erase cannot give are written, around the screen as on it.
    if (hasSurround && !erasable(look_[*clearAttr])) paintSurround(out, *clearAttr, terminalColumns, terminalRows);
    surroundPainted = hasSurround;
  } else if (paintsSurround && full && mayEraseAll) {
    out += control::kResetAttributes;
    pen_ = std::nullopt;
    out += control::kEraseDisplay;
    shownPen_.fill(kUnknownPen);
    firstRowDrawn_ = 1;
    paintSurround(out, *clearAttr, terminalColumns, terminalRows);
    surroundPainted = true;
  } else if (paintsSurround) {
    if (erasesPaintBlanks() && erasable(look_[*clearAttr])) {
      eraseSurround(out, *clearAttr, terminalColumns, terminalRows);
    } else {
      paintSurround(out, *clearAttr, terminalColumns, terminalRows);
    }
    surroundPainted = true;
  }
  surroundBlank_ =
      surroundPainted || (surroundShown_ && clearKey == shownClearKey_) ? std::optional(clearKey) : std::nullopt;
  const int blankFrom = eraseBlankRowsBelow(out, frame, full, hasSurround);
  // The first cell right of the screen in a wider terminal, where the area around the screen is
  // the program's: the ink of the screen's last column reaches into it.
  const std::optional<TerminalCell> surround =
      terminalColumns > kColumns && clearAttr && (surroundPainted || surroundShown_)
          ? std::optional<TerminalCell>(TerminalCell{U' ', *clearAttr})
          : std::nullopt;
  DrawnCells drawn;
  for (int row = firstRow_; row < blankFrom; ++row) {
    const std::size_t rowStart = static_cast<std::size_t>(row - 1) * kColumns;
    markDrawn(frame, row, full, surround ? &*surround : nullptr, drawn);
    int eraseCheckedUntil = 0;
    for (int column = 1; column <= kColumns; ++column) {
      const TerminalCell& cell = frame[rowStart + static_cast<std::size_t>(column - 1)];
      TerminalCell& shown = shown_[rowStart + static_cast<std::size_t>(column - 1)];
      if (cell == kChildsCell) {
        shown = cell;
        continue;
      }
      if (!drawn[static_cast<std::size_t>(column)]) continue;
      if (const int erased = eraseRun(out, frame, row, column, drawn, eraseCheckedUntil)) {
        column += erased - 1;
        continue;
      }
      moveTo(out, frame, row, column, &cell);
      writeCell(out, cell);
      shown = cell;
    }
    if (drawn[kColumns + 1]) {
      moveTo(out, frame, row, kColumns + 1, &*surround);
      writeCell(out, *surround);
    }
  }
  // G0 is ASCII between frames, for whatever else is written to the terminal.
  if (decGraphics_ == true) {
    out += control::kG0Ascii;
    decGraphics_ = false;
  }
  renderCursor(out, frame, cursor);
  shownValid_ = true;
  noticeShown_ = false;
  shownColumns_ = terminalColumns;
  shownRows_ = terminalRows;
  if (surroundPainted) surroundShown_ = true;
  if (clearAttr) shownClearKey_ = clearKey;
  return out;
}

}  // namespace meridante
