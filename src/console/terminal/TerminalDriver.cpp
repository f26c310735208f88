// The terminal driver: frames with their picture, the modes at both ends and around a child program.
#include "console/terminal/TerminalDriver.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <utility>

#include "console/Cell.h"
#include "console/terminal/ControlSequences.h"
#include "console/terminal/PictureEncoders.h"
#include "console/terminal/SizeNotice.h"

namespace meridante {
namespace {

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
      dialect_(dialect),
      renderer_(colors, backColorErase),
      picture_(std::move(picture)) {
  assert(picture_ != nullptr);
}

std::string TerminalDriver::startSequence(TerminalDialect dialect) {
  // The modes that another program may have left and that the frames rely on. The Windows
  // console has none of the others: its output mode stands for autowrap, and its keys and mouse
  // come as input records.
  std::string out;
  if (dialect == TerminalDialect::Terminal) {
    out += control::kInsertModeOff;
    out += control::kOriginModeOff;
    out += control::kLeftRightMarginsOff;
  }
  out += control::kResetMargins;
  if (dialect == TerminalDialect::Terminal) out += control::kScreenReverseOff;
  appendAsciiCharacterSet(out, dialect);
  out += control::kHideCursor;
  if (dialect == TerminalDialect::Terminal) {
    out += control::kAltSendsEscapeOn;
    out += control::kAutowrapOff;
    out += control::kMouseReportingOff;
    out += control::kKeyboardFlagsPush;
  }
  return out;
}

std::string TerminalDriver::endSequence(const FoundModes& found, TerminalDialect dialect) {
  std::string out(control::kResetAttributes);
  control::appendCursorStyle(out, found.cursorStyle.value_or(0));
  out += found.cursorShown.value_or(true) ? control::kShowCursor : control::kHideCursor;
  appendFoundModes(out, found, dialect);
  appendAsciiCharacterSet(out, dialect);
  return out;
}

void TerminalDriver::appendFoundModes(std::string& out, const FoundModes& found, TerminalDialect dialect) {
  if (dialect != TerminalDialect::Terminal) return;
  out += found.altSendsEscape.value_or(false) ? control::kAltSendsEscapeOn : control::kAltSendsEscapeOff;
  out += found.autowrap.value_or(true) ? control::kAutowrapOn : control::kAutowrapOff;
  if (found.screenReverse == true) out += control::kScreenReverseOn;
  out += control::kKeyboardFlagsPop;
}

void TerminalDriver::appendAsciiCharacterSet(std::string& out, TerminalDialect dialect) {
  out += control::kG0Ascii;
  if (dialect == TerminalDialect::Terminal) out += control::kShiftIn;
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
  appendFoundModes(out, found_, dialect_);
  appendAsciiCharacterSet(out, dialect_);
  out += control::kUnderlineCursor;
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
  if (found_.alternateScreen != true) out += control::kAlternateScreenOff;
  if (found_.cursorKeysApplication != true) out += control::kCursorKeysNormal;
  if (found_.keypadApplication != true) out += control::kKeypadNumeric;
  return out + startSequence(dialect_);
}

}  // namespace meridante
