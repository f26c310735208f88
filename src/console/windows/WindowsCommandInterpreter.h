// The Windows command interpreter (COMSPEC, else the system's cmd.exe), run in the console handed over.
#pragma once

#include <string_view>

#include "console/Platform.h"
#include "console/backend/Backend.h"

namespace meridante {

class WindowsCommandInterpreter final : public CommandInterpreter {
 public:
  explicit WindowsCommandInterpreter(Backend& console) : console_(console) {}

  // Starts the interpreter with CreateProcessW (no string handed to a shell of the
  // program's own), waits for it, and reads back where it left the cursor.
  InterpreterOutcome run(std::string_view commandLine, int cursorRow, int cursorColumn) override;

 private:
  Backend& console_;
};

}  // namespace meridante
