// The system's command interpreter, run on the terminal with the display handed over.
#pragma once

#include <string_view>

#include "console/Platform.h"
#include "console/backend/Backend.h"
#include "console/posix/PosixPort.h"

namespace meridante {

class PosixCommandInterpreter final : public CommandInterpreter {
 public:
  PosixCommandInterpreter(Backend& terminal, PosixPort& port) : terminal_(terminal), port_(port) {}

  // Starts the interpreter (SHELL, else /bin/sh) as a child with its default signal actions,
  // waits for it with Ctrl+C and Ctrl+Quit ignored here (stopping alongside it when it stops),
  // and reads back where it left the cursor.
  InterpreterOutcome run(std::string_view commandLine, int cursorRow, int cursorColumn) override;

 private:
  Backend& terminal_;
  PosixPort& port_;
};

}  // namespace meridante
