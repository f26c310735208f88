// The Windows console backend: frames rendered to virtual-terminal bytes, key records read as PC keys.
#include "console/windows/WindowsConsole.h"

#include <algorithm>
#include <array>

#include "console/windows/WindowsKeyTranslation.h"
#include "console/terminal/BrailleEncoder.h"
#include "console/terminal/PictureArea.h"
#include "console/windows/ConsoleGuard.h"

namespace meridante {
namespace {

constexpr std::string_view kBell = "\a";
constexpr std::string_view kResetAttributes = "\x1b[0m";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kUnderlineCursor = "\x1b[3 q";  // blinking underline, as a PC cursor
constexpr std::uint8_t kPictureAttr = 0x07;               // the graphics mode's two colours

std::string cursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

CursorView cursorViewOf(const ScreenState& screen) {
  // The pending column 81 shows the mark on column 80, where the last character went.
  return CursorView{screen.cursorRow, std::min(screen.cursorColumn, kColumns), screen.cursorShape};
}

// The console has no pixel graphics that every version shows: the picture rows become
// braille characters.
void drawPictureAsBraille(const ScreenState& screen, TerminalFrame& frame) {
  const BrailleCells braille = brailleCells(screen.pixels);
  for (std::size_t i = 0; i < braille.size(); ++i) frame[i] = TerminalCell{braille[i], kPictureAttr};
}

}  // namespace

WindowsConsole::WindowsConsole(HANDLE input, HANDLE output, ColorMode colors)
    : input_(input), output_(output), renderer_(colors) {
  ConsoleGuard::capture(input_, output_, Renderer::endSequence());
  ConsoleGuard::enterProgramModes();
  readSize();
  write(Renderer::startSequence());
}

WindowsConsole::~WindowsConsole() { release(); }

void WindowsConsole::release() {
  if (released_) return;
  released_ = true;
  ConsoleGuard::restore();
}

void WindowsConsole::readSize() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (::GetConsoleScreenBufferInfo(output_, &info)) {
    columns_ = info.srWindow.Right - info.srWindow.Left + 1;
    rows_ = info.srWindow.Bottom - info.srWindow.Top + 1;
  }
}

void WindowsConsole::present(const ScreenState& screen) {
  readRecords();
  takeEvents();
  // The console host reports a change of the buffer's size, not always of the window's:
  // the window is measured at every present.
  readSize();
  render(screen);
}

void WindowsConsole::render(const ScreenState& screen) {
  shown_ = &screen;
  frame_ = frameFromCells(screen);
  if (screen.mode == ScreenMode::Graphics) drawPictureAsBraille(screen, frame_);
  const bool cleared = screen.wholeClears != shownClears_ && screen.mode == ScreenMode::Text;
  shownClears_ = screen.wholeClears;
  bytes_ = renderer_.render(frame_, cursorViewOf(screen), screen.clearAttr, columns_, rows_, cleared);
  write(bytes_);
}

void WindowsConsole::beep() { write(kBell); }

void WindowsConsole::readRecords() {
  std::array<INPUT_RECORD, 64> records{};
  DWORD waiting = 0;
  while (::GetNumberOfConsoleInputEvents(input_, &waiting) && waiting > 0) {
    DWORD count = 0;
    if (!::ReadConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &count) || count == 0) return;
    for (DWORD i = 0; i < count; ++i) {
      const INPUT_RECORD& record = records[i];
      if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
        resized_ = true;
      } else if (record.EventType == KEY_EVENT) {
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        const ConsoleKeyRecord translated{key.bKeyDown != FALSE, key.wVirtualKeyCode, key.wVirtualScanCode,
                                          static_cast<char16_t>(key.uChar.UnicodeChar), key.dwControlKeyState};
        if (const auto event = translateConsoleKey(translated)) {
          // A held key repeats as often as the console counted.
          for (WORD n = 0; n < std::max<WORD>(key.wRepeatCount, 1); ++n) keys_.push_back(*event);
        }
      }
    }
  }
}

void WindowsConsole::takeEvents() {
  if (ConsoleGuard::takeBreak()) keys_.push_back(KeyEvent::ctrlBreak());
  if (resized_) {
    resized_ = false;
    readSize();
    if (shown_ != nullptr) render(*shown_);
  }
}

std::optional<KeyEvent> WindowsConsole::poll() {
  readRecords();
  takeEvents();
  if (keys_.empty()) return std::nullopt;
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

KeyEvent WindowsConsole::read() {
  for (;;) {
    if (auto key = poll()) return *key;
    const std::array<HANDLE, 2> handles = {input_, ConsoleGuard::breakEvent()};
    ::WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE, INFINITE);
  }
}

void WindowsConsole::flush() {
  readRecords();
  ConsoleGuard::takeBreak();
  keys_.clear();
}

void WindowsConsole::handOver(int row, int column) {
  std::string bytes = cursorTo(std::clamp(row, 1, kRows), std::clamp(column, 1, kColumns));
  bytes += kResetAttributes;
  bytes += kShowCursor;
  bytes += kUnderlineCursor;
  write(bytes);
  ConsoleGuard::setChildRunning(true);
  ConsoleGuard::leaveProgramModes();
}

ConsolePosition WindowsConsole::takeBack() {
  ConsoleGuard::enterProgramModes();
  ConsoleGuard::setChildRunning(false);
  renderer_.invalidate();
  readSize();
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleScreenBufferInfo(output_, &info)) return ConsolePosition{};
  return ConsolePosition{std::clamp(info.dwCursorPosition.Y - info.srWindow.Top + 1, 1, kRows),
                         std::clamp(info.dwCursorPosition.X - info.srWindow.Left + 1, 1, kColumns)};
}

void WindowsConsole::write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WriteFile(output_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) || written == 0) {
      return;
    }
    bytes.remove_prefix(written);
  }
}

}  // namespace meridante
