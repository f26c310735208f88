// The one terminal driver under every terminal backend: screen states in, the bytes that show them out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/ScreenState.h"
#include "console/terminal/Charset.h"
#include "console/terminal/ColorMode.h"
#include "console/terminal/FoundModes.h"
#include "console/terminal/PictureLayers.h"
#include "console/terminal/Renderer.h"
#include "console/terminal/TerminalFrame.h"
#include "console/terminal/TerminalSize.h"
#include "console/terminal/TerminalTraits.h"

namespace meridante {

// Pure: no descriptors, no system calls. A frame is the screen's cells in the terminal's colors,
// the graphics mode's picture shown by the picture layer over rows 1-22, the cursor mark (the
// pending column 81 at column 80), and in a terminal smaller than 80 x 24 a notice instead of
// the screen. Only what changed since the last frame is sent.
class TerminalDriver {
 public:
  // backColorErase: the terminal's erases paint the current background; without it every blank
  // is written as a space. `picture` is never null.
  TerminalDriver(ColorMode colors, std::unique_ptr<PictureLayer> picture, bool backColorErase = true,
                 TerminalDialect dialect = TerminalDialect::Terminal);

  // Takes the terminal, whatever another program left: insert and origin mode off, no margins,
  // no reverse screen, the ASCII character set (the cursor goes home), cursor hidden, Alt as an
  // ESC prefix, autowrap and mouse reporting off, the kitty keyboard flags pushed as 0, keypad
  // transmit mode on where the entry has it, and a cursor color that shows on the entries'
  // backgrounds where the terminal takes strings. Sent at the start, after a stop and after a
  // child program; the same for every driver of those traits, so that a signal handler can keep
  // it. The Linux console's: only the modes its code knows. The Windows console's: no margins,
  // ASCII, the cursor hidden.
  static std::string startSequence(const TerminalTraits& traits);
  static std::string startSequence(TerminalDialect dialect = TerminalDialect::Terminal);
  // Undoes the start sequence: default attributes, the cursor's blinking, style and visibility,
  // Alt, autowrap, the screen's colors, focus reports and bracketed paste as found (where the
  // terminal did not tell: the terminal's own cursor style, shown, Alt and autowrap as a
  // terminal has them by default, focus reports and bracketed paste off), the keyboard flags
  // popped, keypad transmit mode off (the cursor-key and keypad modes found on set again), the
  // cursor's color as found (reset where it could not be asked), the ASCII character set (never
  // the line drawing, whatever a frame cut short left). The Windows console's: the attributes,
  // the cursor and the character set.
  static std::string endSequence(const FoundModes& found, const TerminalTraits& traits);
  static std::string endSequence(const FoundModes& found = {}, TerminalDialect dialect = TerminalDialect::Terminal);
  // The cursor's color while the program runs: light grey, the color of the entries' text, which
  // shows on the calculators' blue and on the plot band's black.
  static std::string_view cursorColorSequence();
  static std::string_view bell();
  // Asks where the cursor is; the answer is a cursor position report.
  static std::string_view cursorPositionQuery();
  // Clears the terminal as a clear command would: the cursor home and the display erased.
  static std::string_view clearSequence();
  // Ends a control sequence that an interrupted write may have left half sent.
  static std::string_view cancelSequence();

  // Another picture layer or color mode from now on; only outside the graphics mode. The next
  // frame repaints everything.
  void setPictureLayer(std::unique_ptr<PictureLayer> picture);
  void setColorMode(ColorMode colors);
  // The character set the terminal shows, from now on (UTF-8 until set). The next frame repaints
  // everything.
  void setCharset(Charset charset);
  // Whether the way to the terminal turns a line feed into a carriage return and a line feed
  // (off until set); see Renderer::setLineFeedReturns.
  void setLineFeedReturns(bool returns);
  // The terminal's modes as it told them at start, for the hand-over and the take-back.
  void setFoundModes(const FoundModes& found) { found_ = found; }
  const FoundModes& foundModes() const { return found_; }
  // The terminal's traits from now on: its dialect, keypad and cursor forms, whether it takes strings.
  void setTraits(const TerminalTraits& traits);
  const TerminalTraits& traits() const { return traits_; }

  // The bytes that bring the terminal up to date with `screen`; empty when nothing changed. The
  // first call, the first after invalidate() and a change of `size` repaint everything but the
  // cells a child program left. pictureChanged: the picture differs from the one last shown.
  std::string present(const ScreenState& screen, TerminalSize size, bool pictureChanged = true);
  // Whether a picture is on the terminal after the bytes of the last present.
  bool showsPicture() const { return picture_->shown(); }
  // The bytes that remove the picture wherever the program stands (see PictureLayer).
  std::string pictureRemovalBytes() const { return picture_->removalBytes(); }
  // Where the program leaves the cursor when it ends or stops: column 1 of the row below the
  // program's cursor (of its own row while it stands in column 1), or below the notice's last
  // line, a new line at the bottom when that row lies past the terminal's last, so that the
  // shell's next line starts on a line of its own. Follows every present; nothing after a child
  // program, until the next present.
  const std::string& leavePosition() const { return leave_; }
  // What the terminal shows is unknown: the next present repaints everything, the picture too.
  void invalidate();

  // Hands the terminal to a child program with the screen as it is: a picture that the child's
  // text would not cover removed, the program's modes undone (as endSequence gives them back, but
  // for the cursor), the cursor shown as an underline at row and column (clamped to the screen).
  std::string handOver(int row, int column);
  // Takes the terminal back after the child: the alternate screen, application cursor keys and
  // keypad, focus reports and bracketed paste switched off where they were off at start (or not
  // known), the cursor's blinking as found, then the start sequence again. What the child left
  // stays until the program writes over it; sent after the child's cursor position has been read.
  std::string takeBack();

 private:
  static CursorView cursorViewOf(const ScreenState& screen);
  // The modes that the start sequence changes and that a child gets back: Alt, autowrap and the
  // screen's colors as found; the kitty keyboard flags popped.
  static void appendFoundModes(std::string& out, const FoundModes& found, const TerminalTraits& traits);
  // The ASCII character set designated as G0 and, on a terminal, shifted in.
  static void appendAsciiCharacterSet(std::string& out, TerminalDialect dialect);

  bool backColorErase_;
  TerminalTraits traits_;
  Charset charset_ = Charset::Utf8;
  bool lineFeedReturns_ = false;
  Renderer renderer_;
  std::unique_ptr<PictureLayer> picture_;
  TerminalFrame frame_{};
  ScreenMode shownMode_ = ScreenMode::Text;
  // The screen's count of whole clears at the last present.
  std::uint32_t shownClears_ = 0;
  TerminalSize shownSize_{};
  // What the terminal shows is unknown: the picture is shown in full at the next present.
  bool unknown_ = true;
  std::string leave_;
  FoundModes found_;
};

}  // namespace meridante
