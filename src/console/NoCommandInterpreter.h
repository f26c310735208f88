// The interpreter of an installation that has none: "cls" clears the screen, a shell shows a notice and waits.
#pragma once

#include <string_view>

#include "console/CodePage860.h"
#include "console/Platform.h"
#include "console/ScreenState.h"

namespace meridante {

// Takes the place of the system's interpreter, for a lab that must not reach a shell or a
// system that has none. The program goes on as after a real interpreter that exited normally.
// It stands between the console and the display as well, to draw its notice over the
// screen as it was shown.
class NoCommandInterpreter final : public CommandInterpreter, private Display {
 public:
  // The notice of the interactive call, in code page 860.
  static constexpr std::string_view kNotice = "Shell indisponível nesta instalação. Pressione uma tecla."_cp;

  // Draws on and reads from the given platform's display and keyboard.
  explicit NoCommandInterpreter(Platform platform) : base_(platform) {}
  NoCommandInterpreter(const NoCommandInterpreter&) = delete;
  NoCommandInterpreter& operator=(const NoCommandInterpreter&) = delete;

  // The given platform with this one as its interpreter.
  Platform platform() { return Platform{*this, base_.keyboard, base_.clock, *this}; }

  // "cls": a blank screen, cursor at the top left. The empty line: the notice at the cursor,
  // a key, and the cursor at the start of the next row. Any other command does nothing.
  InterpreterOutcome run(std::string_view commandLine, int cursorRow, int cursorColumn) override;

 private:
  void present(const ScreenState& screen) override;
  void beep() override { base_.display.beep(); }
  // Writes text at the cursor of screen_ as a terminal does for a program of its own:
  // default colors, wrapping at the last column, the whole screen scrolling at the bottom.
  void write(std::string_view text);
  void lineBreak();

  Platform base_;
  const ScreenState* shown_ = nullptr;  // the console's screen, as last presented
  ScreenState screen_;                  // what this interpreter shows
};

}  // namespace meridante
