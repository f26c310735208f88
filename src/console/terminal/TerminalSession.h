// The program's hold on the terminal it started in, opened by this system's backend: the platform the console uses.
#pragma once

#include <memory>
#include <string>
#include <variant>

#include "console/Platform.h"
#include "console/terminal/Charset.h"
#include "console/terminal/ProgramOptions.h"

namespace meridante {

class TerminalSession {
 public:
  virtual ~TerminalSession() = default;
  // The display, keyboard, clock and command interpreter on this terminal.
  virtual Platform platform() = 0;
  // Gives the terminal back at once (modes, colors, cursor), before a message on standard
  // error. The destructor does it too.
  virtual void release() = 0;
};

// The character set of a POSIX system's terminal and of the program's messages there: the
// locale's (an --charset option aside), else UTF-8. The Windows console is written in characters.
Charset systemCharset();

// The session on the program's standard input and output, or, when there can be none (not a
// terminal, a terminal that cannot show the screen), the one-line reason for standard error;
// the program then ends with exit status 2. Implemented once for each system.
std::variant<std::unique_ptr<TerminalSession>, std::string> openTerminalSession(const ProgramOptions& options);

}  // namespace meridante
