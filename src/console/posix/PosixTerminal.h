// The controlling terminal as the console's display and keyboard, and its hand-over to a child.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Platform.h"
#include "console/terminal/ColorMode.h"
#include "console/terminal/KeyDecoder.h"
#include "console/terminal/PictureLayer.h"
#include "console/terminal/TerminalDriver.h"

namespace meridante {

// Exit status when the terminal went away (its other side closed): 128 + SIGHUP, as a shell
// reports a program ended by a hang-up.
inline constexpr int kExitTerminalLost = 129;

// The longest that any query to the terminal is waited for.
inline constexpr int kQueryTimeoutMs = 300;

struct CursorPosition {
  int row = 1;
  int column = 1;
};

// Raw mode, each frame of the terminal driver written in one piece, keys decoded from what the
// terminal sends, signal events seen at every wait.
class PosixTerminal final : public Display, public Keyboard {
 public:
  // Takes the terminal: both descriptors must be terminals (the caller checks). Switches to raw
  // mode and installs the signal handlers that give it back on every way out. The picture is
  // drawn in braille until setPictureLayer.
  PosixTerminal(int inputFd, int outputFd, ColorMode colors);
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  void present(const ScreenState& screen) override;
  void beep() override;
  std::optional<KeyEvent> poll() override;
  // Throws ProgramExit with kExitTerminalLost when the terminal goes away.
  KeyEvent read() override;
  void flush() override;

  // Gives the terminal to a child program: colours reset, the cursor shown as an underline at
  // row and column, raw mode off.
  void handOver(int row, int column);
  // Takes it back after the child: raw mode without dropping typed keys, the cursor position the
  // child left (none when the terminal does not answer in time), and a full repaint next.
  std::optional<CursorPosition> takeBack();
  // Writes bytes to the terminal at once.
  void writeNow(std::string_view bytes);

  // Sends a request and waits at most timeoutMs for a report of the given kind; keys that arrive
  // meanwhile stay queued. Reports of other kinds are dropped.
  std::optional<TerminalReport> query(std::string_view request, TerminalReport::Kind kind, int timeoutMs = kQueryTimeoutMs);
  // Sends requests and collects every report until one of the kind `last` (included) or until
  // timeoutMs have passed; keys that arrive meanwhile stay queued. For a batch of queries that
  // ends in one every terminal answers, so that its answer marks the end of the others.
  std::vector<TerminalReport> queryUntil(std::string_view requests, TerminalReport::Kind last,
                                         int timeoutMs = kQueryTimeoutMs);

  int inputFd() const { return input_; }
  int outputFd() const { return output_; }

  // The layer that draws the picture of the graphics mode, before the first present.
  void setPictureLayer(std::unique_ptr<PictureLayer> layer);

  // Gives the terminal back (the end sequence, the settings found at start); done once, also by
  // the destructor.
  void release();

 private:
  void render(const ScreenState& screen);
  // Takes the events the signal handlers noted; true when the screen must be drawn again.
  bool takeSignalEvents();
  void readSize();
  // Reads what the terminal has sent into the decoder; false when the terminal is gone.
  bool readInput();
  // Blocks until input, a signal event or the decoder's deadline (or limitMs, when not negative);
  // a signal event that needs it repaints the last screen when repaint is set.
  void waitOnce(int limitMs, bool repaint = true);
  void dropReports();
  [[noreturn]] void terminalLost();

  int input_;
  int output_;
  TerminalDriver driver_;
  KeyDecoder decoder_;
  // The screen state given at the last present: the console's own, alive while it waits.
  const ScreenState* shown_ = nullptr;
  TerminalSize size_{};
  bool released_ = false;
};

}  // namespace meridante
