// The session on the Windows console: the console checked, then its display, keyboard, clock and interpreter.
#include <windows.h>

#include <cstdlib>

#include "console/backend/PortSession.h"
#include "console/terminal/TerminalSession.h"
#include "console/windows/WindowsClock.h"
#include "console/windows/WindowsCommandInterpreter.h"
#include "console/windows/WindowsPort.h"

namespace meridante {
namespace {

using WindowsTerminalSession = PortSession<WindowsPort, WindowsClock, WindowsCommandInterpreter>;

// The console of Windows 10 and later shows 24-bit color; NO_COLOR asks for none.
ColorMode defaultColors() {
  const char* noColor = std::getenv("NO_COLOR");
  return noColor != nullptr && *noColor != '\0' ? ColorMode::Mono : ColorMode::TrueColor;
}

bool acceptsVirtualTerminal(HANDLE output, DWORD mode) {
  if (!::SetConsoleMode(output, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) return false;
  ::SetConsoleMode(output, mode);
  return true;
}

}  // namespace

std::variant<std::unique_ptr<TerminalSession>, std::string> openTerminalSession(const ProgramOptions& options) {
  const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!::GetConsoleMode(input, &mode)) {
    return std::string("a entrada padrão não é um console; execute o programa diretamente numa janela de console");
  }
  if (!::GetConsoleMode(output, &mode)) {
    return std::string("a saída padrão não é um console; execute o programa diretamente numa janela de console");
  }
  if (!acceptsVirtualTerminal(output, mode)) {
    return std::string("este console não aceita sequências de terminal; é preciso o Windows 10 ou posterior");
  }
  // The picture of the graphics mode is always drawn in braille here: the option is taken
  // and has no other effect.
  static_cast<void>(options.graphics);
  // The console is always written in UTF-8: the character set is taken and has no effect either.
  static_cast<void>(options.charset);
  return std::make_unique<WindowsTerminalSession>(options.blink, input, output,
                                                  options.colors.value_or(defaultColors()));
}

}  // namespace meridante
