// The Windows console port: the driver's virtual-terminal bytes written, key records read as PC keys.
#include "console/windows/WindowsPort.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "console/terminal/PictureLayers.h"
#include "console/windows/ConsoleGuard.h"
#include "console/windows/HandleWrite.h"

namespace meridante {

// The console has no pixel graphics that every version shows: the picture is braille.
WindowsPort::WindowsPort(HANDLE input, HANDLE output, ColorMode colors)
    : TerminalPort(colors, std::make_unique<BraillePictureLayer>(), true, TerminalDialect::WindowsConsole),
      input_(input),
      output_(output) {
  // The guard gets the handles and the end sequence before the modes change and the start sequence
  // is written.
  ConsoleGuard::capture(input_, output_, TerminalDriver::endSequence({}, TerminalDialect::WindowsConsole));
  ConsoleGuard::enterProgramModes();
  // A console that takes nothing shows in the first frame, which ends the program.
  static_cast<void>(write(TerminalDriver::startSequence(TerminalDialect::WindowsConsole)));
}

WindowsPort::~WindowsPort() { release(); }

// The flag makes the destructor's call do nothing after an explicit release.
void WindowsPort::release() {
  if (released_) return;
  released_ = true;
  ConsoleGuard::restore();
}

TerminalSize WindowsPort::size() {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleScreenBufferInfo(output_, &info)) return TerminalSize{};
  // The window's edges are inclusive: Left 0 and Right 79 make 80 columns.
  return TerminalSize{info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1};
}

void WindowsPort::readRecords() {
  std::array<INPUT_RECORD, 64> records{};
  DWORD waiting = 0;
  // The count is asked before each read because ReadConsoleInputW blocks when nothing waits. With
  // 64 records at most in a read, 100 waiting ones take two passes.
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
        // Releases go to the translator too: it keeps state between records, and a composed
        // character comes with the release of Alt.
        if (const auto event = keyTranslator_.translate(translated)) {
          // A held key repeats as often as the console counted.
          for (WORD n = 0; n < std::max<WORD>(key.wRepeatCount, 1); ++n) keys_.push_back(*event);
        }
      }
    }
  }
}

// Keys or a size change already noted skip the wait. A negative timeout waits without limit. Both
// fields of the result can be false, after a timeout or when the records gave no key, such as a
// plain key release.
PortWake WindowsPort::wait(int timeoutMs) {
  readRecords();
  if (keys_.empty() && !resized_) {
    const std::array<HANDLE, 2> handles = {input_, ConsoleGuard::breakEvent()};
    ::WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE,
                             timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
    readRecords();
  }
  // A Ctrl+Break is queued behind the keys already read.
  if (ConsoleGuard::takeBreak()) keys_.push_back(KeyEvent::ctrlBreak());
  PortWake wake;
  wake.input = !keys_.empty();
  // A size change is reported once, while input stays true on later calls until read empties the
  // queue.
  wake.resized = std::exchange(resized_, false);
  return wake;
}

// Hands over only what wait has queued, appended after what keys already holds; it neither waits
// nor asks the console.
bool WindowsPort::read(std::vector<KeyEvent>& keys) {
  keys.insert(keys.end(), keys_.begin(), keys_.end());
  keys_.clear();
  return true;
}

void WindowsPort::handOverInput() {
  // The mark is set before the program's modes are left, and takeBackInput clears it after they
  // are back, so it covers the whole time between.
  ConsoleGuard::setChildRunning(true);
  ConsoleGuard::leaveProgramModes();
}

void WindowsPort::takeBackInput() {
  ConsoleGuard::enterProgramModes();
  ConsoleGuard::restoreTitle();
  ConsoleGuard::setChildRunning(false);
}

std::optional<CursorPosition> WindowsPort::childCursor(PortWaits&) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!::GetConsoleScreenBufferInfo(output_, &info)) return CursorPosition{};
  // The cursor is given in buffer coordinates from 0, so the window's corner is taken off: Y 310
  // with Top 300 is row 11. A cursor outside the window ends at the nearest edge of the screen.
  return CursorPosition{std::clamp(info.dwCursorPosition.Y - info.srWindow.Top + 1, 1, kRows),
                        std::clamp(info.dwCursorPosition.X - info.srWindow.Left + 1, 1, kColumns)};
}

bool WindowsPort::write(std::string_view bytes) { return writeAll(output_, bytes); }

}  // namespace meridante
