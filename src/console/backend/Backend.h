// The console's display and keyboard on any platform: one core over the platform's small port.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "console/Cell.h"
#include "console/Platform.h"
#include "console/backend/BackendPort.h"
#include "console/terminal/Blinking.h"

namespace meridante {

// The keys that wait to be read, at most, as in a PC's keyboard buffer.
inline constexpr std::size_t kKeyBufferKeys = 15;

// Owns what every platform needs between the console and the port: the keys held while the
// display is too small to show the screen, the blink drawn by the program, the wait until the
// next thing to do, the frame last shown (so that the port learns what changed), the waits a
// port makes for input of its own, and the hand-over to a child program. A frame is shown only at
// present(), when the program is about to wait, and again at each blink toggle while it waits; keys
// that have come already are read without a wait, so that a flood or a paste is taken in at the
// terminal's speed.
class Backend final : public Display, public Keyboard, public PortWaits {
 public:
  Backend(BackendPort& port, BlinkStyle blink);
  ~Backend() override;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  void present(const ScreenState& screen) override;
  // While keys at hand are read on, the beeps of those refused ring as one, at the next present
  // (or the release).
  void beep() override;
  // While the display is too small to show the screen, keys wait for it to show again, at most
  // kKeyBufferKeys of them (a beep for those beyond), and Ctrl+C or Ctrl+Break ends the program
  // (ProgramExit with kExitBreak). While it shows, input is read only while fewer keys than that
  // wait, so that a flood waits in the terminal; while a port waits aside, keys beyond them are
  // dropped with a beep.
  std::optional<KeyEvent> poll() override;
  // Throws ProgramExit with kExitTerminalLost when the terminal goes away.
  KeyEvent read() override;
  // A key taken in already that the screen shows, and no event that the port knows of waits.
  bool keyAtHand() override;
  void flush() override;

  // Never throws: a display that is gone ends the wait, and the program at its next step.
  bool waitAside(int timeoutMs) override;

  // Gives the display to a child program, once the port's input has settled, with the cursor
  // shown at row and column.
  void handOver(int row, int column);
  // Takes it back after the child: where the child left the cursor (none when the port cannot
  // tell); what the child left stays until the program draws over it.
  std::optional<CursorPosition> takeBack();
  // Gives the display and keyboard back, once the port's input has settled (so that nothing of
  // the program's reaches the shell); once, also by the destructor.
  void release();

 private:
  void render();
  // Takes the keys at hand; for a port that waits aside, keys beyond the keyboard buffer are
  // dropped with a beep. False when the other side is gone.
  bool readInput(bool aside);
  // Adds a key to a queue: a key whose Esc a pause gave takes it back when it waits there.
  static void queueKey(std::deque<KeyEvent>& queue, KeyEvent key);
  // Acts on what a wait saw; true when the display's content or size changed. Input is read
  // while fewer keys than the keyboard buffer holds wait.
  bool take(const PortWake& wake);
  // The size and content changes of what a wait saw; true when there was one.
  bool noteEvents(const PortWake& wake);
  // Blocks until input, an event or a blink toggle (or limitMs, when not negative); repaints on
  // an event or a toggle.
  void waitOnce(int limitMs);
  bool screenHidden() const;
  std::optional<KeyEvent> nextKey();
  [[noreturn]] void lost();

  BackendPort& port_;
  BlinkingScreen blink_;
  // Keys in the order they came, and those typed while the screen was hidden.
  std::deque<KeyEvent> keys_;
  std::deque<KeyEvent> held_;
  // The console's screen state given at the last present, alive while it waits.
  const ScreenState* screen_ = nullptr;
  // The frame last shown, and whether what the display shows is unknown.
  ScreenState shown_;
  bool unknown_ = true;
  bool pictureUnknown_ = true;
  TerminalSize size_{};
  bool released_ = false;
  // A beep rang while keys were at hand, not sent yet.
  bool beepOwed_ = false;
  // The other side went away during a wait aside: the program ends at its next step.
  bool gone_ = false;
  // Reused by readInput, so that reading allocates nothing.
  std::vector<KeyEvent> typed_;
};

}  // namespace meridante
