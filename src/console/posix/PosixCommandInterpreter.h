// The system's command interpreter, run on the terminal with the display handed over.
#pragma once

#include <string_view>

#include "console/Platform.h"
#include "console/posix/PosixTerminal.h"

namespace meridante {

class PosixCommandInterpreter final : public CommandInterpreter {
 public:
  explicit PosixCommandInterpreter(PosixTerminal& terminal) : terminal_(terminal) {}

  // Starts the interpreter (SHELL, else /bin/sh) as a child with its default signal actions,
  // waits for it with Ctrl+C and Ctrl+Quit ignored here, and reads back where it left the cursor.
  InterpreterOutcome run(std::string_view commandLine, int cursorRow, int cursorColumn) override;

 private:
  PosixTerminal& terminal_;
};

}  // namespace meridante
