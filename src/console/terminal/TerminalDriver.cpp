// The terminal driver: frames with their picture, the modes at both ends and around a child program.
#include "console/terminal/TerminalDriver.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

#include "console/Cell.h"
#include "console/terminal/CgaPalette.h"
#include "console/terminal/ControlSequences.h"
#include "console/terminal/PictureEncoders.h"
#include "console/terminal/SizeNotice.h"

namespace meridante {
namespace {

// Light grey: the color that the entries' text is typed in.
constexpr std::size_t kEntryTextColor = 7;

// Column 1 of a row of the terminal; past the last row, a new line at the bottom, the terminal
// scrolling, so that what comes next starts on a line of its own.
void appendFreshLine(std::string& out, int row, int terminalRows) {
  control::appendCursorPosition(out, std::min(row, terminalRows), 1);
  if (row > terminalRows) {
    out += control::kCarriageReturn;
    out += control::kLineFeed;
  }
}

}  // namespace

TerminalDriver::TerminalDriver(ColorMode colors, std::unique_ptr<PictureLayer> picture, bool backColorErase,
                               TerminalDialect dialect)
    : backColorErase_(backColorErase),
      traits_(traitsOf(dialect, std::nullopt)),
      renderer_(colors, backColorErase),
      picture_(std::move(picture)) {
  assert(picture_ != nullptr);
  renderer_.setCursorForms(traits_.normalCursor, traits_.visibleCursor);
}

void TerminalDriver::setTraits(const TerminalTraits& traits) {
  traits_ = traits;
  renderer_.setCursorForms(traits_.normalCursor, traits_.visibleCursor);
}

std::string TerminalDriver::startSequence(TerminalDialect dialect) {
  return startSequence(traitsOf(dialect, std::nullopt));
}

std::string TerminalDriver::startSequence(const TerminalTraits& traits) {
  // The modes that another program may have left and that the frames rely on. The Windows
  // console has none of the others: its output mode stands for autowrap, and its keys and mouse
  // come as input records. The Linux console lacks margins left and right, Alt's mode, the
  // keyboard flags and the later mouse modes.
  const TerminalDialect dialect = traits.dialect;
  const bool terminal = dialect == TerminalDialect::Terminal;
  const bool linuxConsole = dialect == TerminalDialect::LinuxConsole;
  std::string out;
  if (terminal || linuxConsole) {
    out += control::kInsertModeOff;
    out += control::kOriginModeOff;
  }
  if (terminal) out += control::kLeftRightMarginsOff;
  out += control::kResetMargins;
  if (terminal || linuxConsole) out += control::kScreenReverseOff;
  appendAsciiCharacterSet(out, dialect);
  out += control::kHideCursor;
  if (terminal) out += control::kAltSendsEscapeOn;
  if (terminal || linuxConsole) out += control::kAutowrapOff;
  if (terminal) {
    out += control::kMouseReportingOff;
    out += control::kKeyboardFlagsPush;
  }
  if (linuxConsole) out += control::kLinuxMouseReportingOff;
  out += traits.keypadTransmit;
  if (traits.setsCursorColor) out += cursorColorSequence();
  return out;
}

std::string_view TerminalDriver::cursorColorSequence() {
  static const std::string sequence = [] {
    const Rgb& grey = kCgaRgb[kEntryTextColor];
    std::string out(control::kCursorColorSet);
    out += "rgb:";
    for (const std::uint8_t level : {grey.r, grey.g, grey.b}) {
      constexpr std::string_view kHex = "0123456789abcdef";
      if (out.back() != ':') out += '/';
      out += kHex[level >> 4];
      out += kHex[level & 0xF];
    }
    return out + std::string(control::kStringTerminator);
  }();
  return sequence;
}

std::string TerminalDriver::endSequence(const FoundModes& found, TerminalDialect dialect) {
  return endSequence(found, traitsOf(dialect, std::nullopt));
}

std::string TerminalDriver::endSequence(const FoundModes& found, const TerminalTraits& traits) {
  std::string out(control::kResetAttributes);
  if (traits.dialect == TerminalDialect::Terminal && found.cursorBlink) {
    // Before the style: a style that sets its own blinking then stays as found.
    control::appendPrivateMode(out, control::kCursorBlinkMode, *found.cursorBlink);
  }
  const bool shown = found.cursorShown.value_or(true);
  if (traits.dialect == TerminalDialect::LinuxConsole) {
    out += shown ? std::string_view(traits.normalCursor) : control::kHideCursor;
    if (shown && traits.normalCursor.empty()) out += control::kShowCursor;
  } else {
    control::appendCursorStyle(out, found.cursorStyle.value_or(0));
    out += shown ? control::kShowCursor : control::kHideCursor;
  }
  appendFoundModes(out, found, traits);
  appendAsciiCharacterSet(out, traits.dialect);
  return out;
}

void TerminalDriver::appendFoundModes(std::string& out, const FoundModes& found, const TerminalTraits& traits) {
  if (traits.dialect == TerminalDialect::WindowsConsole) return;
  const bool terminal = traits.dialect == TerminalDialect::Terminal;
  if (terminal) out += found.altSendsEscape.value_or(false) ? control::kAltSendsEscapeOn : control::kAltSendsEscapeOff;
  out += found.autowrap.value_or(true) ? control::kAutowrapOn : control::kAutowrapOff;
  if (found.screenReverse == true) out += control::kScreenReverseOn;
  if (terminal) out += control::kKeyboardFlagsPop;
  if (!traits.keypadLocal.empty()) {
    out += traits.keypadLocal;
    // Keypad transmit mode's end may reset modes that were on before it.
    if (found.cursorKeysApplication == true) out += control::kCursorKeysApplication;
    if (found.keypadApplication == true) out += control::kKeypadApplication;
  }
  if (!terminal) return;
  control::appendPrivateMode(out, control::kFocusReportsMode, found.focusReports.value_or(false));
  control::appendPrivateMode(out, control::kBracketedPasteMode, found.bracketedPaste.value_or(false));
  if (traits.setsCursorColor) {
    if (found.cursorColor) {
      out += control::kCursorColorSet;
      out += *found.cursorColor;
      out += control::kStringTerminator;
    } else {
      out += control::kCursorColorReset;
    }
  }
}

void TerminalDriver::appendAsciiCharacterSet(std::string& out, TerminalDialect dialect) {
  out += control::kG0Ascii;
  if (dialect != TerminalDialect::WindowsConsole) out += control::kShiftIn;
}

std::string_view TerminalDriver::bell() { return control::kBell; }

std::string_view TerminalDriver::cursorPositionQuery() { return control::kCursorPositionQuery; }

std::string_view TerminalDriver::clearSequence() { return control::kHomeAndErase; }

std::string_view TerminalDriver::cancelSequence() { return control::kCancel; }

void TerminalDriver::setPictureLayer(std::unique_ptr<PictureLayer> picture) {
  assert(picture != nullptr && shownMode_ == ScreenMode::Text);
  picture_ = std::move(picture);
  invalidate();
}

void TerminalDriver::setColorMode(ColorMode colors) {
  renderer_ = Renderer(colors, backColorErase_);
  renderer_.setCharset(charset_);
  renderer_.setLineFeedReturns(lineFeedReturns_);
  renderer_.setCursorForms(traits_.normalCursor, traits_.visibleCursor);
  invalidate();
}

void TerminalDriver::setCharset(Charset charset) {
  charset_ = charset;
  renderer_.setCharset(charset);
  invalidate();
}

void TerminalDriver::setLineFeedReturns(bool returns) {
  lineFeedReturns_ = returns;
  renderer_.setLineFeedReturns(returns);
}

CursorView TerminalDriver::cursorViewOf(const ScreenState& screen) {
  // The pending column 81 shows the mark on column 80, where the last character went.
  return CursorView{screen.cursorRow, std::min(screen.cursorColumn, kColumns), screen.cursorShape};
}

std::string TerminalDriver::present(const ScreenState& screen, TerminalSize size, bool pictureChanged) {
  const bool full = unknown_ || size != shownSize_;
  frame_ = frameFromCells(screen);
  const CursorView cursor = cursorViewOf(screen);
  // After a clear of the whole screen the text frame may begin with one erase (the renderer
  // takes it where it is shorter); in the graphics mode the picture layer owns rows 1-22 and the
  // cells are compared as usual.
  const bool cleared = screen.wholeClears != shownClears_ && screen.mode == ScreenMode::Text;
  shownClears_ = screen.wholeClears;
  std::string out;
  std::string picture;
  TerminalSize placed = size;
  placed.firstRow = Renderer::firstShownRow(frame_, cursor, size.rows);
  const bool pictureInFull = full || pictureChanged;
  if (screen.mode == ScreenMode::Graphics) {
    picture = picture_->show(screen, frame_, placed, pictureInFull);
  } else if (shownMode_ == ScreenMode::Graphics) {
    out = picture_->remove();
    if (!out.empty() && picture_->removalErasesText()) renderer_.invalidate();
  }
  const std::optional<std::uint8_t> surround =
      screen.surroundLeftByChild ? std::nullopt : std::optional<std::uint8_t>(screen.clearAttr);
  out += renderer_.render(frame_, cursor, surround, size.columns, size.rows, cleared);
  // The renderer may have drawn over the picture (a repaint of its own, or an erase of the rows
  // below that began above them): shown again over what hid it.
  if (screen.mode == ScreenMode::Graphics && !pictureInFull && renderer_.firstRowDrawn() <= kPictureRows) {
    picture += picture_->show(screen, frame_, placed, true);
  }
  // After the cells, so that the picture covers what the renderer wrote under it.
  out += picture;
  shownMode_ = screen.mode;
  shownSize_ = size;
  unknown_ = false;
  leave_.clear();
  if (tooSmallForScreen(size.columns, size.rows)) {
    const auto noticeLines = static_cast<int>(sizeNoticeLines(size.columns, size.rows).size());
    appendFreshLine(leave_, noticeLines + 1, size.rows);
  } else {
    const int firstRow = Renderer::firstShownRow(frame_, cursor, size.rows);
    const int below = screen.cursorColumn > 1 ? screen.cursorRow + 1 : screen.cursorRow;
    appendFreshLine(leave_, std::max(below, firstRow) - firstRow + 1, size.rows);
  }
  return out;
}

void TerminalDriver::invalidate() {
  renderer_.invalidate();
  unknown_ = true;
}

std::string TerminalDriver::handOver(int row, int column) {
  std::string out = picture_->removeForChild();
  control::appendCursorPosition(out, std::clamp(row, 1, kRows), std::clamp(column, 1, kColumns));
  out += control::kResetAttributes;
  appendFoundModes(out, found_, traits_);
  appendAsciiCharacterSet(out, traits_.dialect);
  if (traits_.dialect == TerminalDialect::Terminal && found_.cursorBlink) {
    control::appendPrivateMode(out, control::kCursorBlinkMode, *found_.cursorBlink);
  }
  // The console's own form, never the cursor style sequence, which it would print the end of.
  if (traits_.dialect == TerminalDialect::LinuxConsole) {
    out += traits_.normalCursor;
  } else {
    out += control::kUnderlineCursor;
  }
  out += control::kShowCursor;
  return out;
}

std::string TerminalDriver::takeBack() {
  renderer_.forgetContent();
  unknown_ = true;
  // The cursor stands where the child left it until the program draws again.
  leave_.clear();
  // What the child left on that was off at start, the alternate screen first: leaving it
  // restores a cursor that the start sequence then places anew.
  std::string out;
  const bool terminal = traits_.dialect == TerminalDialect::Terminal;
  // The Linux console has no alternate screen.
  if (traits_.dialect != TerminalDialect::LinuxConsole && found_.alternateScreen != true) {
    out += control::kAlternateScreenOff;
  }
  if (found_.cursorKeysApplication != true) out += control::kCursorKeysNormal;
  if (found_.keypadApplication != true) out += control::kKeypadNumeric;
  if (terminal) {
    if (found_.focusReports != true) control::appendPrivateMode(out, control::kFocusReportsMode, false);
    if (found_.bracketedPaste != true) control::appendPrivateMode(out, control::kBracketedPasteMode, false);
    if (found_.cursorBlink) control::appendPrivateMode(out, control::kCursorBlinkMode, *found_.cursorBlink);
  }
  return out + startSequence(traits_);
}

}  // namespace meridante
