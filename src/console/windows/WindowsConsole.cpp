// The Windows console backend: the driver's virtual-terminal bytes written, key records read as PC keys.
#include "console/windows/WindowsConsole.h"

#include <algorithm>
#include <array>
#include <memory>

#include "console/ProgramExit.h"
#include "console/terminal/BraillePictureLayer.h"
#include "console/terminal/SizeNotice.h"
#include "console/windows/ConsoleGuard.h"
#include "console/windows/WindowsKeyTranslation.h"

namespace meridante {

namespace {

// Ctrl+C as the console's key records give it: the character code 3.
constexpr std::uint8_t kCtrlC = 0x03;

}  // namespace

WindowsConsole::WindowsConsole(HANDLE input, HANDLE output, ColorMode colors, BlinkStyle blink)
    // The console has no pixel graphics that every version shows: the picture is braille.
    : input_(input),
      output_(output),
      driver_(colors, std::make_unique<BraillePictureLayer>()),
      blink_(blink, static_cast<std::int64_t>(::GetTickCount64())) {
  ConsoleGuard::capture(input_, output_, TerminalDriver::endSequence());
  ConsoleGuard::enterProgramModes();
  readSize();
  write(TerminalDriver::startSequence());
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
    size_ = TerminalSize{info.srWindow.Right - info.srWindow.Left + 1, info.srWindow.Bottom - info.srWindow.Top + 1};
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
  write(driver_.present(blink_.show(screen, static_cast<std::int64_t>(::GetTickCount64())), size_));
}

void WindowsConsole::beep() { write(TerminalDriver::bell()); }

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
  if (tooSmallForScreen(size_.columns, size_.rows)) {
    // The window may have grown without a buffer event: it is measured at every key.
    const TerminalSize before = size_;
    readSize();
    if (size_ != before && shown_ != nullptr) render(*shown_);
  }
  if (tooSmallForScreen(size_.columns, size_.rows)) {
    // Nobody sees the page: its keys wait for the screen to show again, in their order, except
    // Ctrl+C or Ctrl+Break, which end the program.
    const bool interrupted = std::any_of(keys_.begin(), keys_.end(), [](const KeyEvent& key) {
      return key.code == kCtrlC || key.isCtrlBreak();
    });
    if (interrupted) {
      release();
      throw ProgramExit{kExitBreak};
    }
    return std::nullopt;
  }
  if (keys_.empty()) return std::nullopt;
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

KeyEvent WindowsConsole::read() {
  for (;;) {
    if (auto key = poll()) return *key;
    const std::array<HANDLE, 2> handles = {input_, ConsoleGuard::breakEvent()};
    // Blinking drawn by the program wakes the wait at each toggle.
    const auto toggle =
        shown_ != nullptr ? blink_.untilToggle(*shown_, static_cast<std::int64_t>(::GetTickCount64())) : std::nullopt;
    ::WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE,
                             toggle ? static_cast<DWORD>(*toggle) : INFINITE);
    if (toggle && blink_.toggled(static_cast<std::int64_t>(::GetTickCount64()))) render(*shown_);
  }
}

void WindowsConsole::flush() {
  readRecords();
  ConsoleGuard::takeBreak();
  keys_.clear();
}

void WindowsConsole::handOver(int row, int column) {
  write(driver_.handOver(row, column));
  ConsoleGuard::setChildRunning(true);
  ConsoleGuard::leaveProgramModes();
}

ConsolePosition WindowsConsole::takeBack() {
  ConsoleGuard::enterProgramModes();
  ConsoleGuard::setChildRunning(false);
  write(driver_.takeBack());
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
