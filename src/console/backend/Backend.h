// The console's display and keyboard on any platform: one core over the platform's small port.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/CursorPosition.h"
#include "console/Platform.h"
#include "console/backend/BackendPort.h"
#include "console/terminal/BlinkStyle.h"
#include "console/terminal/BlinkingScreen.h"
#include "console/terminal/KeyDecoder.h"
#include "console/terminal/TerminalReport.h"

namespace meridante {

// How long a query waits for a terminal that has not answered one yet.
inline constexpr int kQueryTimeoutMs = 300;
// The longest round trip to a terminal: a terminal that answers is waited for this long, and no
// reply may still be on its way when the terminal is handed over or given back.
inline constexpr int kLongestRoundTripMs = 2000;
// The keys that wait to be read, at most, as in a PC's keyboard buffer.
inline constexpr std::size_t kKeyBufferKeys = 15;

// Owns what every platform needs between the console and the port: the key decoder for a
// terminal's bytes, the keys held while the display is too small to show the screen, the blink
// drawn by the program, the wait until the next thing to do, the frame last shown (so that the
// port learns what changed), the terminal's replies to queries, and the hand-over to a child
// program. A frame is shown only at present(), when the program is about to wait, and again at
// each blink toggle while it waits.
class Backend final : public Display, public Keyboard {
 public:
  Backend(BackendPort& port, BlinkStyle blink);
  ~Backend() override;
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  // How the terminal's bytes from 0x80 on are read (UTF-8 until set): see KeyDecoder.
  void setKeyCharset(Charset charset) { decoder_.setCharset(charset); }

  void present(const ScreenState& screen) override;
  void beep() override;
  // While the display is too small to show the screen, keys wait for it to show again, at most
  // kKeyBufferKeys of them (a beep for those beyond), and Ctrl+C or Ctrl+Break ends the program
  // (ProgramExit with kExitBreak). While it shows, input is read only while fewer keys than that
  // wait, so that a flood waits in the terminal; while the program waits for a reply, keys
  // beyond them are dropped with a beep.
  std::optional<KeyEvent> poll() override;
  // Throws ProgramExit with kExitTerminalLost when the terminal goes away.
  KeyEvent read() override;
  void flush() override;

  // Sends a request and waits for a report of the given kind, at most timeoutMs, or the longest
  // round trip once the terminal has answered a query; keys that arrive meanwhile stay queued.
  // Reports of other kinds are dropped; a reply that comes later is read and dropped.
  std::optional<TerminalReport> query(std::string_view request, TerminalReport::Kind kind,
                                      int timeoutMs = kQueryTimeoutMs);
  // Sends requests and collects every report until one of the kind `last` (included) or until
  // the wait of query() has passed: for a batch that ends in a query every terminal answers.
  std::vector<TerminalReport> queryUntil(std::string_view requests, TerminalReport::Kind last,
                                         int timeoutMs = kQueryTimeoutMs);

  // Gives the display to a child program, once no reply of the terminal is on its way, with
  // the cursor shown at row and column.
  void handOver(int row, int column);
  // Takes it back after the child: where the child left the cursor (none when the terminal
  // does not tell in time); what the child left stays until the program draws over it.
  std::optional<CursorPosition> takeBack();
  // Gives the display and keyboard back, once no reply is on its way and no byte is awaited that
  // would continue a key begun before (so that neither reaches the shell); once, also by the
  // destructor.
  void release();

 private:
  void render();
  // Reads what came in: bytes through the decoder, keys as they are; while a reply is awaited
  // (forReply), keys beyond the keyboard buffer are dropped with a beep. False when the other
  // side is gone.
  bool readInput(bool forReply);
  // Moves the decoded keys to the waiting ones.
  void takeDecodedKeys(bool forReply);
  // Adds a key to a queue: a key whose Esc a pause gave takes it back when it waits there.
  static void queueKey(std::deque<KeyEvent>& queue, KeyEvent key);
  // Tells the decoder whether a reply is expected now.
  void noteRepliesExpected();
  // Acts on what a wait saw; true when the display's content or size changed. Input is read
  // while fewer keys than the keyboard buffer holds wait, or always for a reply.
  bool take(const PortWake& wake, bool forReply = false);
  // The size and content changes of what a wait saw; true when there was one.
  bool noteEvents(const PortWake& wake);
  // Blocks until input, an event, the decoder's deadline or a blink toggle (or limitMs, when not
  // negative); repaints on an event or a toggle, except while waiting for a reply.
  void waitOnce(int limitMs, bool forReply = false);
  void dropReports();
  std::optional<TerminalReport> nextReport();
  // False when the port has no terminal to send them to.
  bool sendQuery(std::string_view requests, TerminalReport::Kind last);
  // The reply on its way (none: no longer), told to the port too.
  void noteDue(std::optional<TerminalReport::Kind> kind);
  int replyWaitMs(int timeoutMs) const;
  // Waits, at most until the longest round trip has passed, for a reply that is still due, so
  // that this program reads it and not the child or the shell after it; keys that arrive
  // meanwhile stay queued; also for the rest of a key in progress, and of one whose ESC was given
  // as Esc less than a second before. Never throws: a terminal that is gone ends the wait.
  void awaitDueReply();
  bool screenHidden() const;
  std::optional<KeyEvent> nextKey();
  [[noreturn]] void lost();

  BackendPort& port_;
  KeyDecoder decoder_;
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
  // The terminal has answered a query; a reply did not come within the longest round trip.
  bool answers_ = false;
  bool silent_ = false;
  // The kind of the reply on its way, and until when it may come.
  std::optional<TerminalReport::Kind> due_;
  std::int64_t dueUntilMs_ = 0;
  // A query waits for its reply.
  bool querying_ = false;
  // Keys were dropped for a full keyboard buffer since the last beep for it.
  bool overflowed_ = false;
  // Reused by readInput, so that reading allocates nothing.
  std::string bytes_;
  std::vector<KeyEvent> typed_;
};

}  // namespace meridante
