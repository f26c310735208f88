// The command interpreter where there is none: "cls" clears, the interactive call shows a notice.
#pragma once

#include "console/Platform.h"

namespace meridante {

class WebTerminal;

// A one-command line clears the screen, cursor at the top-left, as the interpreter's own clear
// would. The empty line (the interactive interpreter) prints "Shell indisponível nesta
// instalação. Pressione uma tecla." at the cursor, waits for a key and returns as a shell that
// exited normally, its cursor at the start of the next row.
class UnavailableInterpreter final : public CommandInterpreter {
 public:
  explicit UnavailableInterpreter(WebTerminal& terminal) : terminal_(terminal) {}
  InterpreterOutcome run(std::string_view commandLine, int cursorRow, int cursorColumn) override;

 private:
  WebTerminal& terminal_;
};

}  // namespace meridante
