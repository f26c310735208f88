// The console's modes, code page and title as found, given back on every way out; its control events.
#pragma once

#include <windows.h>

#include <string>

namespace meridante {

class ConsoleGuard {
 public:
  // Saves the modes and the output code page of the two console handles and the window's title,
  // and installs the control handler and the unhandled-exception filter that give them back.
  // endSequence is written to the console before the modes are restored. Returns false when a
  // handle is not a console.
  static bool capture(HANDLE input, HANDLE output, std::string endSequence);
  // The program's modes: key records without line editing, echo or Ctrl+C processing, and
  // window-size events; UTF-8 output in virtual-terminal mode, without the automatic
  // carriage return after a line feed.
  static void enterProgramModes();
  // The modes and code page that the program found, for a child program.
  static void leaveProgramModes();
  // The title found at capture, after a child program that set its own.
  static void restoreTitle();
  // The end sequence, then the modes and the title found at capture. Idempotent.
  static void restore();

  // Signalled by a Ctrl+Break, for a wait on the keyboard.
  static HANDLE breakEvent();
  // True once for each Ctrl+Break pressed while no child program ran.
  static bool takeBreak();
  // While a child runs, Ctrl+C and Ctrl+Break are the child's: the program only survives them.
  static void setChildRunning(bool running);
};

}  // namespace meridante
