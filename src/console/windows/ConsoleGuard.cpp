// The console's saved modes and the control handler that restores them or turns Ctrl+Break into a key.
#include "console/windows/ConsoleGuard.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include "console/windows/HandleWrite.h"

namespace meridante {
namespace {

// The longest title that the console keeps, in characters.
constexpr DWORD kTitleCapacity = 32767;

struct SavedConsole {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE output = INVALID_HANDLE_VALUE;
  DWORD inputMode = 0;
  DWORD outputMode = 0;
  UINT outputCodePage = 0;
  // The window's title, which a command interpreter changes to its own and does not give back.
  std::optional<std::wstring> title;
  std::string endSequence;
  HANDLE breakEvent = nullptr;
};

SavedConsole saved;
std::atomic<bool> captured{false};
std::atomic<bool> restored{false};
std::atomic<bool> childRunning{false};
std::atomic<bool> breakPending{false};

// Quick-edit (selecting with the mouse) stays as the user had it.
constexpr DWORD kProgramInputMode = ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS;
constexpr DWORD kProgramOutputMode =
    ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;

std::optional<std::wstring> consoleTitle() {
  std::wstring title(kTitleCapacity + 1, L'\0');
  ::SetLastError(ERROR_SUCCESS);
  const DWORD length = ::GetConsoleTitleW(title.data(), static_cast<DWORD>(title.size()));
  // An empty title is a title; a failure leaves the title alone.
  if (length == 0 && ::GetLastError() != ERROR_SUCCESS) return std::nullopt;
  title.resize(std::min(length, kTitleCapacity));
  return title;
}

BOOL WINAPI onControlEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return TRUE;  // a key in the program's modes; the child's own business while it runs
    case CTRL_BREAK_EVENT:
      if (!childRunning.load()) {
        breakPending.store(true);
        ::SetEvent(saved.breakEvent);
      }
      return TRUE;
    default:
      // The window is closing, or the user logs off or the system shuts down: give the
      // console back and let the default handler end the process.
      ConsoleGuard::restore();
      return FALSE;
  }
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS*) {
  ConsoleGuard::restore();
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

bool ConsoleGuard::capture(HANDLE input, HANDLE output, std::string endSequence) {
  if (captured.load()) return true;
  saved.input = input;
  saved.output = output;
  if (!::GetConsoleMode(input, &saved.inputMode) || !::GetConsoleMode(output, &saved.outputMode)) return false;
  saved.outputCodePage = ::GetConsoleOutputCP();
  saved.title = consoleTitle();
  saved.endSequence = std::move(endSequence);
  // Auto-reset: the wait that it ends resets it, so that a Ctrl+Break taken between the
  // handler's two steps leaves at most one spurious wake, never a signalled event forever.
  saved.breakEvent = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
  ::SetConsoleCtrlHandler(onControlEvent, TRUE);
  ::SetUnhandledExceptionFilter(onUnhandledException);
  captured.store(true);
  return true;
}

void ConsoleGuard::enterProgramModes() {
  ::SetConsoleOutputCP(CP_UTF8);
  ::SetConsoleMode(saved.output, kProgramOutputMode);
  ::SetConsoleMode(saved.input, kProgramInputMode | (saved.inputMode & ENABLE_QUICK_EDIT_MODE));
}

void ConsoleGuard::leaveProgramModes() {
  ::SetConsoleMode(saved.input, saved.inputMode);
  // Virtual-terminal output stays on for the child: it is harmless to a program that does
  // not use it, and the colors reset just before relied on it.
  ::SetConsoleMode(saved.output, saved.outputMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
  ::SetConsoleOutputCP(saved.outputCodePage);
}

void ConsoleGuard::restoreTitle() {
  if (saved.title) ::SetConsoleTitleW(saved.title->c_str());
}

void ConsoleGuard::restore() {
  if (!captured.load() || restored.exchange(true)) return;
  // Nothing more can be done for a console that takes no more.
  static_cast<void>(writeAll(saved.output, saved.endSequence));
  ::SetConsoleMode(saved.input, saved.inputMode);
  ::SetConsoleMode(saved.output, saved.outputMode);
  ::SetConsoleOutputCP(saved.outputCodePage);
  restoreTitle();
}

HANDLE ConsoleGuard::breakEvent() { return saved.breakEvent; }

bool ConsoleGuard::takeBreak() { return breakPending.exchange(false); }

void ConsoleGuard::setChildRunning(bool running) { childRunning.store(running); }

}  // namespace meridante
