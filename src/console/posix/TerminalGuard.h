// The async-signal-safe record of how to put the terminal into raw mode and give it back.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string_view>

namespace meridante {

// The settings found at start, the raw ones and the sequences that set up and undo the
// program's terminal modes live in fixed storage, so that a signal handler can leave or re-enter
// raw mode with async-signal-safe calls only.
class TerminalGuard {
 public:
  // Records the terminal's current settings as the ones to give back and derives the raw ones.
  // Returns false when inputFd is not a terminal. The sequences are copied (at most
  // kMaxSequence bytes each); the end sequence is what undoes the start sequence.
  static bool capture(int inputFd, int outputFd, std::string_view startSequence, std::string_view endSequence);
  // The end sequence from now on: once the terminal has told how it was found. Async-signal-safe
  // to read: the handler always finds a whole one.
  static void setEndSequence(std::string_view bytes);
  // The bytes that take a picture off the terminal and leave the text as it is, sent before the
  // end sequence while a picture may be shown. Set before any picture is drawn.
  static void setPictureRemoval(std::string_view bytes);
  // Whether a picture may be on the terminal: noted before its bytes go out, cleared once the
  // bytes that take it off have gone out.
  static void notePicture(bool shown);
  // Where the program leaves the cursor when it ends or stops, after the end sequence; replaced
  // after every frame. Async-signal-safe to read: the handler always finds a whole one.
  static void setLeavePosition(std::string_view bytes);

  // A reply of the terminal is on its way until untilMs (0: none), ending in a control sequence
  // whose final byte is `final` (0: any end unknown). Async-signal-safe to read.
  static void setReplyDue(char final, std::int64_t untilMs);

  // Raw settings (TCSANOW, so typed keys are kept), `first` (questions about the terminal as it
  // was found, answered before the start sequence changes it) and the start sequence. When raw
  // mode is already on (a stop that could not be caught, and a continue), the end sequence goes
  // first, so that what the start sequence pushes on the terminal is pushed once.
  // Async-signal-safe.
  static void enterRaw(std::string_view first = {});
  // The picture taken off, the end sequence, the cursor at the leave position and the settings
  // found at start; nothing when raw mode is not on. Waits until the terminal has taken every
  // byte.
  static void leaveRaw();
  // The same from a signal handler, the cursor then at the leave position: a half-sent escape
  // sequence cancelled first, and the bytes written without ever blocking, as much as the
  // terminal takes within a short bound, so that a terminal that stopped reading cannot hold the
  // program. Then, still in raw mode, a reply that is due is waited for until deadlineMs at the
  // latest, and it and whatever else came is read and dropped, so that the shell after the
  // program never reads it as typed. Async-signal-safe.
  static void leaveRawFromSignal(std::int64_t deadlineMs);
  // The raw settings and the start sequence again after a stop (a half-sent sequence cancelled
  // first, and the end sequence before it when raw mode is still on, as enterRaw does), written
  // the same bounded way. Async-signal-safe.
  static void enterRawFromSignal();
  // The raw settings only, nothing written: for taking the terminal back from a child program,
  // whose sequences the caller sends itself. Async-signal-safe.
  static void useRawSettings();
  // The settings found at start only, nothing written: for handing the terminal to a child
  // program. Nothing when raw mode is not on. Async-signal-safe.
  static void useFoundSettings();

  // The settings found at start, whatever the terminal's are now: for the shell that takes the
  // terminal while a stopped child program holds it. Nothing written.
  static void restoreFoundSettings();

  static bool isRaw();

  static constexpr std::size_t kMaxSequence = 256;
};

// The raw settings derived from the ones found: no echo, no line editing, no signal keys (Ctrl+C
// arrives as code 3), no flow control (Ctrl+S and Ctrl+Q arrive as codes 19 and 17), no
// translation of carriage returns on input, 8-bit characters, one byte at a time. Output
// processing is left as found.
termios rawSettings(const termios& found);

}  // namespace meridante
