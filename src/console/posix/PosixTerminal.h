// The controlling terminal as the console's display and keyboard, and its hand-over to a child.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Platform.h"
#include "console/terminal/ColorMode.h"
#include "console/terminal/BlinkStyle.h"
#include "console/terminal/BlinkingScreen.h"
#include "console/terminal/KeyDecoder.h"
#include "console/terminal/PictureLayer.h"
#include "console/terminal/TerminalDriver.h"

namespace meridante {

// Exit status when the terminal went away (its other side closed): 128 + SIGHUP, as a shell
// reports a program ended by a hang-up.
inline constexpr int kExitTerminalLost = 129;

// How long a query waits for a terminal that has not answered one yet.
inline constexpr int kQueryTimeoutMs = 300;
// The longest round trip to a terminal: a terminal that answers is waited for this long, and no
// reply may still be on its way when the terminal is handed over or given back.
inline constexpr int kLongestRoundTripMs = 2000;

struct CursorPosition {
  int row = 1;
  int column = 1;
};

// Raw mode, each frame of the terminal driver written in one piece, keys decoded from what the
// terminal sends, signal events seen at every wait.
class PosixTerminal final : public Display, public Keyboard {
 public:
  // Takes the terminal: both descriptors must be terminals (the caller checks). Blinking cells
  // blink as the style says. Switches to raw
  // mode and installs the signal handlers that give it back on every way out. The picture is
  // drawn in braille until setPictureLayer. backColorErase: what the terminal's terminfo entry
  // says of its erases.
  PosixTerminal(int inputFd, int outputFd, ColorMode colors, bool backColorErase, BlinkStyle blink);
  ~PosixTerminal() override;
  PosixTerminal(const PosixTerminal&) = delete;
  PosixTerminal& operator=(const PosixTerminal&) = delete;

  void present(const ScreenState& screen) override;
  void beep() override;
  // While the terminal is too small to show the screen, keys wait (kept for when it shows again)
  // and Ctrl+C ends the program: the terminal given back, ProgramExit with kExitBreak.
  std::optional<KeyEvent> poll() override;
  // Throws ProgramExit with kExitTerminalLost when the terminal goes away.
  KeyEvent read() override;
  void flush() override;

  // Gives the terminal to a child program, once no reply of the terminal is on its way: colours
  // reset, the cursor shown as an underline at row and column, raw mode off.
  void handOver(int row, int column);
  // Takes it back after the child: raw mode without dropping typed keys, the size read again, the
  // cursor position the child left (none when the terminal does not answer in time), the modes
  // that the frames rely on reset; what the child left stays until the program draws over it.
  std::optional<CursorPosition> takeBack();
  // Writes bytes to the terminal at once.
  void writeNow(std::string_view bytes);

  // Sends a request and waits for a report of the given kind, at most timeoutMs, or the longest
  // round trip once the terminal has answered a query; keys that arrive meanwhile stay queued.
  // Reports of other kinds are dropped. A reply that comes later is read and dropped.
  std::optional<TerminalReport> query(std::string_view request, TerminalReport::Kind kind, int timeoutMs = kQueryTimeoutMs);
  // Sends requests and collects every report until one of the kind `last` (included) or until
  // the wait of query() has passed; keys that arrive meanwhile stay queued. For a batch of queries that
  // ends in one every terminal answers, so that its answer marks the end of the others.
  std::vector<TerminalReport> queryUntil(std::string_view requests, TerminalReport::Kind last,
                                         int timeoutMs = kQueryTimeoutMs);

  int inputFd() const { return input_; }
  int outputFd() const { return output_; }

  // The layer that draws the picture of the graphics mode, before the first present.
  void setPictureLayer(std::unique_ptr<PictureLayer> layer);
  // The colours chosen after the terminal answered, before the first present.
  void setColorMode(ColorMode colors) { driver_.setColorMode(colors); }

  // Gives the terminal back once no reply of the terminal is on its way (the end sequence, the
  // settings found at start); done once, also by the destructor.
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
  // The decoder's next report, noting that the terminal answers and whether the due reply came.
  std::optional<TerminalReport> nextReport();
  // Sends queries whose last reply is of the kind given: that reply is due from now on.
  void sendQuery(std::string_view requests, TerminalReport::Kind last);
  // How long a query waits for its reply.
  int replyWaitMs(int timeoutMs) const;
  // Waits, at most until the longest round trip has passed, for a reply that is still due, so
  // that this program reads it and not the child or the shell after it; keys that arrive
  // meanwhile stay queued. Never throws: a terminal that is gone ends the wait.
  void awaitDueReply();
  bool screenHidden() const;
  // The next key for the program, if one is waiting and the screen shows.
  std::optional<KeyEvent> nextKey();
  [[noreturn]] void terminalLost();

  int input_;
  int output_;
  TerminalDriver driver_;
  BlinkingScreen blink_;
  KeyDecoder decoder_;
  // Keys typed while the screen was hidden, for when it shows again.
  std::deque<KeyEvent> held_;
  // The screen state given at the last present: the console's own, alive while it waits.
  const ScreenState* shown_ = nullptr;
  TerminalSize size_{};
  bool released_ = false;
  // The terminal has answered a query; a reply did not come within the longest round trip.
  bool answers_ = false;
  bool silent_ = false;
  // The kind of the reply on its way, and until when it may come.
  std::optional<TerminalReport::Kind> due_;
  std::int64_t dueUntilMs_ = 0;
};

}  // namespace meridante
