// The end-to-end harness: the program in a pseudo-terminal, read back through libvterm.
#pragma once

#include <sys/types.h>
#include <termios.h>
#include <vterm_keycodes.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace meridante::e2e {

using namespace std::chrono_literals;

// Generous: the conditions are awaited, so a slow machine only makes the tests slower.
inline constexpr std::chrono::milliseconds kPatience = 10s;

struct LaunchOptions {
  // The program to start in the terminal: the lesson when empty.
  std::string program;
  int rows = 25;
  int columns = 80;
  std::vector<std::string> arguments;
  // Changes to the default environment (TERM=xterm-256color, COLORTERM=truecolor, SHELL=/bin/sh,
  // PATH, LANG=C.UTF-8); no value removes the variable.
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  // Signals the program starts with ignored, as under nohup.
  std::vector<int> ignoredSignals;
  // Starts the program under a small stand-in for a job-control login shell, in its own
  // foreground process group, so that a stop signal really stops it; the stand-in stays after the
  // program has ended.
  bool jobControl = false;
  // Whether the emulated terminal answers queries (cursor position, device attributes); some
  // terminals never do.
  bool answerQueries = true;
  // Answers beyond libvterm's own (it answers the cursor position and the device attributes with
  // "\x1b[?1;2c"): when the program writes one of these requests, its reply goes back as input,
  // before anything libvterm answers to the same bytes. The request is kept from libvterm, so a
  // reply here takes the place of libvterm's own.
  std::vector<std::pair<std::string, std::string>> replies;
  // How long every answer (libvterm's and the scripted ones) takes to come back, as over a slow
  // link; sent while the session is read.
  std::chrono::milliseconds replyDelay{0};
  // The emulated terminal is an ISO 8859-1 one, with the DEC special graphics set: no UTF-8, a
  // byte from 0xA0 on is a Latin-1 character.
  bool latin1 = false;
  // When not 0, every answer goes back one byte at a time, this far apart (after replyDelay and
  // after the answers before it), as over a link that sends each byte apart.
  std::chrono::milliseconds replyByteGap{0};
};

inline LaunchOptions withSize(int rows, int columns) {
  LaunchOptions options;
  options.rows = rows;
  options.columns = columns;
  return options;
}

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct ScreenCell {
  char32_t glyph = U' ';
  Rgb foreground;
  Rgb background;
  bool blink = false;
  bool reverse = false;
  bool bold = false;
};

// How the program ended, as waitpid told it.
struct ExitStatus {
  bool exited = false;  // else ended by a signal
  int code = 0;         // the exit status, or the signal number
  bool operator==(const ExitStatus&) const = default;
};
ExitStatus exitedWith(int code);
ExitStatus killedBy(int signal);
std::string describe(const ExitStatus& status);

// Whether the kernel shows the system call that a process is blocked in, and its arguments
// (/proc/PID/syscall): the harness tells by them that the program waits for a key. Linux shows
// them on every architecture with system-call tracing; where it does not, the end-to-end tests
// are skipped (SystemCallsShown.cpp) and the benchmark refuses to run.
bool systemCallsShown();

// The built program started in a pseudo-terminal of a given size and environment, everything it
// writes fed into a libvterm screen, keys typed as a terminal sends them, and conditions on the
// screen awaited with deadlines.
class PtySession {
 public:
  explicit PtySession(LaunchOptions options = {});
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Writes bytes to the program as the terminal's keyboard would.
  void type(std::string_view bytes);
  // Reads what the program wrote for up to timeout, feeding the screen.
  void pump(std::chrono::milliseconds timeout);
  // Pumps until the condition holds; false when the deadline passes first.
  bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline = kPatience);
  bool waitForText(std::string_view utf8, std::chrono::milliseconds deadline = kPatience);

  // Row r (1-based) as UTF-8, every column, blanks included.
  std::string row(int r) const;
  // The whole screen, one row per line, for failure messages.
  std::string dump() const;
  bool showsText(std::string_view utf8) const;
  ScreenCell cell(int r, int c) const;
  // The emulated terminal's cursor, 1-based, and whether it is shown.
  std::pair<int, int> cursor() const;
  bool cursorVisible() const { return cursorVisible_; }
  // VTERM_PROP_CURSORSHAPE_*: 1 block, 2 underline, 3 bar.
  int cursorShape() const { return cursorShape_; }
  bool cursorBlinks() const { return cursorBlinks_; }
  // The emulated terminal's pen: default colors, no bold, blink, reverse or underline.
  bool penIsDefault() const;
  // The colors and attributes that the next character written would get (glyph unused).
  ScreenCell pen() const;
  // Whether writing past the last column wraps to the next row (DECAWM); draws over the screen.
  bool autowraps();
  // Everything the program wrote, as it wrote it; APC strings included, which this libvterm
  // would show as text and so never sees.
  const std::string& output() const { return output_; }
  // Writes bytes into the emulated screen as if another program had drawn them.
  void scribble(std::string_view bytes);
  // What the emulated terminal sends for a key in the modes it is in now (cursor keys, keypad);
  // not sent to the program.
  std::string keySends(VTermKey key);

  // Changes the pseudo-terminal's size; the kernel tells the program with SIGWINCH.
  void resize(int rows, int columns);
  // The program's process (in job-control mode: the program itself, not the stand-in shell).
  pid_t pid() const { return programPid_; }
  void signal(int number) const;
  // A signal to the program's process group, as a job-control shell sends SIGCONT with fg.
  void signalGroup(int number) const;
  // Waits for the program to end; none when the deadline passes first. Without reading, the
  // terminal takes nothing of what the program writes meanwhile, as a frozen link.
  std::optional<ExitStatus> waitForExit(std::chrono::milliseconds deadline = kPatience, bool reading = true);
  bool running();
  // The program is blocked reading the terminal (waiting for a key), not sleeping or drawing.
  bool waitingForKey() const;
  // Stricter: blocked on the terminal with no deadline, so no half-read key sequence (a lone Esc)
  // is pending either.
  bool waitingForKeyWithoutDeadline() const;
  // Types bytes into a program that waits for a key, and waits until it has read them, done
  // all it does with them and waits for the next key, its output all fed to the screen. False
  // when the deadline passes first or the program ends.
  bool typeAndSettle(std::string_view bytes, std::chrono::milliseconds deadline = kPatience);
  // Waits until the program waits for a key with no deadline, its output all fed to the screen.
  bool settle(std::chrono::milliseconds deadline = kPatience);
  // How many bytes the program has written so far.
  std::size_t bytesReceived() const { return output_.size(); }
  // The time of the last read that brought bytes.
  std::chrono::steady_clock::time_point lastOutputAt() const { return lastOutputAt_; }
  // The number of read calls the program has made (/proc/PID/io).
  long readCalls() const;
  // Peak resident memory in KiB (VmHWM).
  long peakResidentKiB() const;
  // Processor time used, in nanoseconds (/proc/PID/schedstat).
  long long cpuNanoseconds() const;
  // The processor time the program has used, in clock ticks (sysconf(_SC_CLK_TCK) a second).
  long cpuTicks() const;
  // The program is stopped (state T).
  bool stopped() const;
  // The program is blocked in a write to the terminal.
  bool blockedWriting() const;
  // Answers that the terminal has yet to send back (see LaunchOptions::replyDelay).
  std::size_t repliesDue() const { return delayed_.size(); }
  // What was typed or answered that no program has read from the terminal yet, taken as the
  // next program to read it would get it: also a line not ended yet, which a count of the
  // terminal's input does not show while it is in canonical mode.
  std::string takeUnreadInput();
  // How many bytes of input wait for the program to read them; in canonical mode only whole
  // lines count.
  int pendingInput() const;

  // The terminal's settings now, and as they were before the program started.
  termios settings() const;
  const termios& initialSettings() const { return initial_; }
  bool rawMode() const;

  // Closes the terminal's controlling side: the program's terminal hangs up.
  void closeTerminal();

 private:
  void feed(const char* bytes, std::size_t size);
  // Sends the scripted replies to the requests in bytes; returns bytes without those requests.
  std::string answerScripted(std::string_view bytes);
  // Sends an answer back as input, now or after the reply delay.
  void answer(std::string_view bytes);
  void sendDueAnswers();
  // Takes APC strings out, across reads.
  std::string withoutApc(std::string_view bytes);
  static int onTermProp(int prop, const void* value, void* user);
  // After the program's end: reads until every process has let go of the terminal, so that
  // all the program wrote is on the screen.
  void readToHangUp();

  int master_ = -1;
  pid_t childPid_ = -1;    // the process forked (the stand-in shell in job-control mode)
  pid_t programPid_ = -1;  // the program
  int jobStatus_ = -1;     // in job-control mode: where the stand-in reports the program's end
  std::optional<ExitStatus> exit_;
  bool drained_ = false;
  termios initial_{};
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string unfed_;  // the start of a UTF-8 character whose end has not been read yet
  std::chrono::steady_clock::time_point lastOutputAt_{};
  bool answerQueries_;
  std::vector<std::pair<std::string, std::string>> replies_;
  bool latin1_;
  std::chrono::milliseconds replyDelay_;
  std::chrono::milliseconds replyByteGap_;
  std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> delayed_;
  std::string output_;
  // While keySends asks: where the terminal's output goes instead of to the program.
  std::string* keyBytes_ = nullptr;
  enum class ApcState { Outside, Escape, Inside, InsideEscape } apc_ = ApcState::Outside;
  int rows_;
  int columns_;
  bool cursorVisible_ = true;
  int cursorShape_ = 1;
  bool cursorBlinks_ = true;
};

// Whether two sets of terminal settings are the same in every field that `stty -g` shows.
bool sameSettings(const termios& a, const termios& b);
std::string describeSettings(const termios& t);

// A directory of its own for one test, removed with everything in it at the end.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

std::string readFile(const std::string& path);
void writeExecutable(const std::string& path, std::string_view text);

}  // namespace meridante::e2e
