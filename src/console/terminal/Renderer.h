// Turns terminal frames into the bytes that update a terminal showing the previous one.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/Cell.h"
#include "console/ScreenState.h"
#include "console/terminal/Charset.h"
#include "console/terminal/ColorMode.h"
#include "console/terminal/SizeNotice.h"
#include "console/terminal/TerminalFrame.h"

namespace meridante {

// The cursor mark: row 1-25, column 1-80 (81, the pending column, shows at 80), and its shape.
struct CursorView : CursorPosition {
  constexpr CursorView(int row = 1, int column = 1, CursorShape mark = CursorShape::Hidden)
      : CursorPosition{row, column}, shape(mark) {}
  CursorShape shape;
};

// Keeps what the terminal shows and sends only what changed: the changed cells, with the
// shortest cursor moves and color changes between them (a run of cells turning blank as one
// erase, where that is shorter), then the cursor mark. Pure: it only builds the bytes; the
// caller writes them.
//
// A glyph may reach a pixel beyond its cell (a scalable font in cells narrower than its glyphs),
// and a terminal draws each run of cells of one look as their background, then their glyphs. A
// cell drawn alone would wipe what its neighbours' ink put into it, or leave what its own old
// glyph put into them, until the terminal redraws the row itself. So a change goes out with the
// cells around it, up to edges that no ink crosses: a stretch starts after a blank cell, at one
// that was blank or stays as it was; it ends at a cell that is and was blank, before a blank.
class Renderer {
 public:
  // backColorErase: the terminal's erases paint the current background (terminfo's bce);
  // without it erases paint the default background, which only the monochrome rendering's blanks
  // show, and every other blank is written as a space.
  explicit Renderer(ColorMode colors, bool backColorErase = true);

  // The bytes that bring the terminal from what it shows now to `frame`, with the cursor
  // mark as given; `clearAttr` colors the area around the 80 x 25 screen in a larger
  // terminal; terminalColumns/Rows is the terminal's size. The first call, and the first
  // after invalidate() or a size change, repaints in full. wholeScreenCleared: the program
  // has cleared the whole screen since the last call, so the frame may begin by erasing the
  // display in the clear colors (where erases paint them) and draw only what is not blank
  // there, when that is shorter than drawing what changed. An unchanged frame and cursor give
  // an empty string. A terminal smaller than 80 x 24 gets a notice instead; one of 24 rows
  // shows rows 1-24, or rows 2-25 while row 25 holds text or the cursor.
  // Cells of the frame that are kChildsCell are never sent, nor erased; no `clearAttr` leaves
  // the area around the screen as it is. A full repaint then erases nothing but the area around
  // the screen.
  std::string render(const TerminalFrame& frame, const CursorView& cursor, std::optional<std::uint8_t> clearAttr,
                     int terminalColumns, int terminalRows, bool wholeScreenCleared = false);
  // The frame row shown on the terminal's first row for that frame and cursor on a terminal of
  // that many rows: 1, or 2 on a 24-row terminal while row 25 holds text or the cursor.
  static int firstShownRow(const TerminalFrame& frame, const CursorView& cursor, int terminalRows);
  // The terminal's content is unknown (a resume from Ctrl+Z): the next call repaints in full.
  void invalidate();
  // The character set the terminal shows (UTF-8 until set): outside UTF-8 each glyph is one byte
  // (see narrowGlyph), the DEC set designated as G0 for the cells that need it and ASCII again at
  // the end of every call. The next call repaints in full.
  void setCharset(Charset charset);
  // Whether the way to the terminal turns each line feed into a carriage return and a line feed
  // (a POSIX terminal's output processing, ONLCR; off until set): the line feed alone then moves
  // to column 1 of the next row, and the moves are chosen by the bytes that reach the terminal.
  void setLineFeedReturns(bool returns) { lineFeedReturns_ = returns; }
  // The first frame row a cell of which the last render wrote or erased (past the last row:
  // none), so that a picture shown over the cells can be shown again over what hid it.
  int firstRowDrawn() const { return firstRowDrawn_; }
  // A child program had the terminal: the terminal shows what it left, which is left as it is.
  // The next call sends only the cells that are not kChildsCell, the area around the screen
  // when it has a clearAttr, and the cursor mark; the pen and the cursor are unknown.
  void forgetContent();
  // The cursor marks in the terminal's own forms (the Linux console's cnorm and cvvis) in place of
  // DECSCUSR's steady underline and block; an empty form keeps DECSCUSR's.
  void setCursorForms(std::string underline, std::string block);

 private:
  // Which cells of a row are drawn, indexed by column: 1-80 the screen's, 81 the first right of
  // it in a wider terminal.
  using DrawnCells = std::array<bool, kColumns + 2>;

  std::string renderScreen(const TerminalFrame& frame, const CursorView& cursor, std::optional<std::uint8_t> clearAttr,
                           int terminalColumns, int terminalRows, bool eraseDisplayFirst);
  // Whether an erase paints a blank cell's look: with back-color erase, and in the monochrome
  // rendering, whose blanks (but reverse video) are the default background.
  bool erasesPaintBlanks() const { return backColorErase_ || mode_ == ColorMode::Mono; }
  // Whether an erase gives a blank that look: an erase gives the cells the pen's background and
  // nothing else, no blink and, in the monochrome rendering, no reverse video.
  bool erasable(std::uint8_t look) const;
  // The rows at the bottom that are all blank in one look, when any of them changes, with one
  // erase of the display's rest where that gives their look; returns the first such row (past
  // the last shown: none).
  int eraseBlankRowsBelow(std::string& out, const TerminalFrame& frame, bool full, bool hasSurround);
  // The cells of a row to draw: every changed cell, with the stretch around it (see the class);
  // `surround`, where given, is the blank right of the screen.
  void markDrawn(const TerminalFrame& frame, int row, bool full, const TerminalCell* surround, DrawnCells& drawn) const;
  void renderNotice(std::string& out, int terminalColumns, int terminalRows);
  // Erases the columns right of the screen and the rows below it in the colors of clearAttr.
  void eraseSurround(std::string& out, std::uint8_t clearAttr, int terminalColumns, int terminalRows);
  void renderCursor(std::string& out, const TerminalFrame& frame, const CursorView& cursor);
  // Erases the whole display in the clear colors and takes every cell as blank in them.
  void eraseDisplay(std::string& out, std::uint8_t clearAttr);
  // Without back-color erase: the area around the screen in a larger terminal, as spaces.
  void paintSurround(std::string& out, std::uint8_t clearAttr, int terminalColumns, int terminalRows);
  void writeCell(std::string& out, const TerminalCell& cell);
  // Notes the current pen as the one cells [first, last] of a row were written or erased with.
  void notePen(int row, int first, int last);
  // A cell's glyph and look in a set that is not UTF-8: reverse video and the G0 set as it needs.
  void writeNarrowCell(std::string& out, const TerminalCell& cell);
  // The bytes of a cell's glyph, a change of G0 included, counted for choosing the cheapest move;
  // `decGraphics` is the G0 set before the cell, and after it on return.
  std::size_t glyphCost(const TerminalCell& cell, std::optional<bool>& decGraphics) const;
  // Blanks a run of cells that are to be blank, starting at (row, column), with one erase when
  // that is shorter than writing them; returns the number of cells done (0: none). Never right
  // after a glyph, whose ink the erase would wipe. `checkedUntil` is the last column of a run
  // already found not worth it.
  int eraseRun(std::string& out, const TerminalFrame& frame, int row, int column, const DrawnCells& drawn,
               int& checkedUntil);
  // Moves the terminal's cursor to (row, column) the cheapest way; `next` is the cell to
  // be written there, if any, so that the color change it needs counts in the choice.
  void moveTo(std::string& out, const TerminalFrame& frame, int row, int column, const TerminalCell* next);
  void appendSgr(std::string& out, std::optional<std::uint8_t> from, std::uint8_t to) const;
  std::size_t sgrCost(std::optional<std::uint8_t> pen, const TerminalCell& cell) const;
  bool fits(std::optional<std::uint8_t> pen, const TerminalCell& cell) const;
  bool sameLook(const TerminalCell& a, const TerminalCell& b) const;
  std::uint8_t blankKey(std::uint8_t look) const;

  ColorMode mode_;
  bool backColorErase_;
  // Each attribute as this mode can show it: attributes that look the same map to one value.
  std::array<std::uint8_t, 256> look_{};
  std::array<std::string, 16> foregroundParams_;
  std::array<std::string, 8> backgroundParams_;

  TerminalFrame shown_{};
  // The terminal's pen (a look) that each cell was last written or erased with, kUnknownPen when
  // not known: a terminal redraws a row in runs of one pen, so where a glyph's ink meets the cell
  // beside it depends on whether the two share one.
  static constexpr std::int16_t kUnknownPen = -1;
  std::array<std::int16_t, static_cast<std::size_t>(kRows) * kColumns> shownPen_{};
  bool shownValid_ = false;
  bool noticeShown_ = false;
  int shownColumns_ = 0;
  int shownRows_ = 0;
  std::uint8_t shownClearKey_ = 0;
  // While a frame is rendered: the blank that the area around the screen shows (none when it
  // is not known to be one).
  std::optional<std::uint8_t> surroundBlank_;
  // The area around the screen shows shownClearKey_ (false while it shows a child's output).
  bool surroundShown_ = false;
  // The terminal's current SGR state as a look value; empty when unknown.
  std::optional<std::uint8_t> pen_;
  // The terminal's cursor; row 0 when unknown, column 0 when only the row is known.
  int cursorRow_ = 0;
  int cursorColumn_ = 0;
  int terminalColumns_ = 0;
  // The frame rows on the terminal: firstRow_ on its row 1, up to lastRow_.
  int firstRow_ = 1;
  int lastRow_ = kRows;
  int firstRowDrawn_ = kRows + 1;
  std::optional<bool> cursorVisible_;
  std::optional<CursorShape> cursorShape_;
  std::string underlineCursor_;
  std::string blockCursor_;
  Charset charset_ = Charset::Utf8;
  bool lineFeedReturns_ = false;
  // Whether G0 is the DEC special graphics set (else ASCII); empty when unknown.
  std::optional<bool> decGraphics_;
  // While pen_ is empty: the look the terminal's pen has, in reverse video. Every color change
  // from an empty pen begins with a reset, which ends the reverse video: once pen_ holds a look
  // again, this is void.
  std::optional<std::uint8_t> reversedPen_;
  // Reused for measuring color changes, so that the measuring allocates nothing.
  mutable std::string scratch_;
};

}  // namespace meridante
