// The one console object: the screen state and output rules, the keyboard, the graphics mode, hand-over and end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/GraphicsSurface.h"
#include "console/LineEditor.h"
#include "console/Platform.h"
#include "console/ScreenState.h"

namespace meridante {

// Error numbers of the fatal report.
inline constexpr int kIllegalFunctionCall = 5;
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kDivisionByZero = 11;

inline constexpr int kTextMode = 0;
inline constexpr int kGraphicsMode = 2;

// Owns the screen state (mode, colors, the cursor with its pending column 81, the text viewport) and
// draws every page by the output rules.
class TextConsole final : public LineConsole {
 public:
  explicit TextConsole(Platform platform);

  // --- output ---
  void setScreenMode(int mode);
  void clearScreen();
  void setColor(int foreground, int background);
  void printText(std::string_view text, bool newLineAfter = false);
  void newLine();
  void tabTo(int column);
  void printNumber(float value);

  // --- input ---
  // The next key event, waiting for one.
  KeyEvent readKeyEvent() override;
  // A character code; 0 for an extended key or Ctrl+Break. A typed glyph of the control range
  // ("♥") is passed over: its code would read as the control key (Ctrl+C).
  std::uint8_t readKey();
  // The next key if one is waiting; Ctrl+Break and typed glyphs of the control range are passed over.
  std::optional<KeyEvent> pollKey();
  void waitForSpace();
  // Upper-cases a-z and returns the first key that is in the set of capitals.
  char readChoiceKey(std::string_view keys);
  float inputNumber(std::string_view prompt);
  // What the key reads that follow wait for, shown with the frames until it is set again.
  void setWait(InputWait wait) override { screen_.wait = wait; }
  float secondsSinceMidnight();

  // --- graphics mode ---
  void setViewport(PixelPoint corner1, PixelPoint corner2, std::optional<std::uint8_t> fill,
                   std::optional<std::uint8_t> border);
  void setWorldWindow(float x1, float y1, float x2, float y2);
  void setTextViewport(int top, int bottom);
  void drawLine(Point from, Point to, std::uint8_t color = 1, std::uint16_t style = kSolidStyle);
  void drawLineTo(Point to, std::uint8_t color = 1, std::uint16_t style = kSolidStyle);

  // --- command interpreter and the end ---
  void runCommandInterpreter(std::string_view commandLine);
  [[noreturn]] void endProgram();
  [[noreturn]] void reportFatalError(int errorNumber);
  // Ctrl+C or Ctrl+Break while a line is typed.
  [[noreturn]] void reportBreak() override;

  // --- for the line editor and for inspection ---
  const ScreenState& screen() const { return screen_; }
  ScreenMode mode() const { return screen_.mode; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }
  std::uint8_t attribute() const { return attr_; }
  int cursorRow() const override { return screen_.cursorRow; }
  int cursorColumn() const override { return screen_.cursorColumn; }
  int viewportTop() const override { return top_; }
  int viewportBottom() const override { return bottom_; }

  // Writes one glyph at the cursor by the output rules (wrapping from column 81 first).
  void putCharacter(std::uint8_t glyph);
  void putCell(int row, int column, std::uint8_t glyph) override;
  void setCursor(int row, int column) override;
  void setCursorShape(CursorShape shape) override;
  void scrollViewport() override;
  void beep() override;
  // Hands the screen to the display; every wait calls it first.
  void present();

 private:
  // A character code, passing over typed glyphs of the control range.
  std::uint8_t readCode();
  void printItem(std::string_view text);
  void writeFatalText(std::string_view text);
  void fatalLineBreak();
  [[noreturn]] void finishFatal(int status);

  Platform platform_;
  ScreenState screen_;
  GraphicsSurface graphics_{screen_.pixels};
  int foreground_ = 7;
  int background_ = 0;
  std::uint8_t attr_ = 0x07;
  int top_ = 1;
  int bottom_ = 24;
};

}  // namespace meridante
