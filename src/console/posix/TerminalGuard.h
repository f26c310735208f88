// The async-signal-safe record of how to put the terminal into raw mode and give it back.
#pragma once

#include <termios.h>

#include <cstdint>
#include <string_view>

#include "console/terminal/TerminalReport.h"

namespace meridante {

// The settings found at start, the raw ones and every sequence a way out needs live in fixed
// storage, so that a signal handler can leave or re-enter raw mode with async-signal-safe calls
// only; every setter may be read by a handler at any moment and always leaves a whole value.
class TerminalGuard {
 public:
  // Records the settings to give back and derives the raw ones; false when inputFd is not a
  // terminal. The sequences (at most kMaxSequence bytes each) are copied; the end sequence undoes
  // the start sequence.
  static bool capture(int inputFd, int outputFd, std::string_view startSequence, std::string_view endSequence);
  // The start and end sequences from now on, once the terminal has told what it takes and how it
  // was found.
  static void setStartSequence(std::string_view bytes);
  static void setEndSequence(std::string_view bytes);
  // What removes a picture and leaves the text, sent first while notePicture says one may show.
  static void setPictureRemoval(std::string_view bytes);
  static void notePicture(bool shown);
  // Where an end or a stop leaves the cursor, after the end sequence; follows every frame.
  static void setLeavePosition(std::string_view bytes);
  // A reply is on its way until untilMs (0: none), a control sequence of that form (a final byte
  // of 0: unknown).
  static void setReplyDue(ReplyForm form, std::int64_t untilMs);

  // Raw settings (TCSANOW: typed keys are kept), `first` (questions answered before the start
  // sequence changes anything), then the start sequence; when raw mode is already on (a continue
  // after a stop that could not be caught), the end sequence first, so that nothing is pushed on
  // the terminal twice.
  static void enterRaw(std::string_view first = {});
  // Picture removed, end sequence, leave position, settings found; waits until every byte is
  // taken. Nothing when raw mode is not on.
  static void leaveRaw();
  // The same from a signal handler: a half-sent sequence cancelled first, every write bounded in
  // time so that a terminal that stopped reading cannot hold the program; then, still raw, a due
  // reply waited for until deadlineMs and dropped with whatever came, so that the shell never
  // reads it as typed.
  static void leaveRawFromSignal(std::int64_t deadlineMs);
  // enterRaw after a stop, written the same bounded way.
  static void enterRawFromSignal();
  // The settings alone, nothing written: raw for taking the terminal back from a child, found for
  // handing it over (nothing when raw mode is not on), and found whatever the terminal's are now
  // for the shell while a stopped child holds the terminal.
  static void useRawSettings();
  static void useFoundSettings();
  static void restoreFoundSettings();

  static bool isRaw();

  static constexpr std::size_t kMaxSequence = 256;
};

// The raw settings derived from the ones found: no echo, no line editing, no signal keys (Ctrl+C
// arrives as code 3), no flow control (Ctrl+S and Ctrl+Q arrive as codes 19 and 17), no
// translation of carriage returns on input, 8-bit characters, one byte at a time. Output
// processing is left as found.
termios rawSettings(const termios& found);

// Whether the output processing of these settings, which raw mode keeps, writes a line feed as a
// carriage return and a line feed (OPOST with ONLCR).
bool lineFeedReturns(const termios& settings);

}  // namespace meridante
