// The pseudo-terminal harness: forkpty-style start, a libvterm screen, awaited conditions.
#include "PtyHarness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "Latin1Terminal.h"
#include "console/Utf8.h"

namespace meridante::e2e {
namespace {

using Clock = std::chrono::steady_clock;

// Builds the program's whole environment from a fixed base, so of the test run's own variables
// only the sanitizer settings get through. Later entries win: the options override those settings,
// which override the base.
std::vector<std::string> environmentFor(const LaunchOptions& options) {
  std::map<std::string, std::string> env = {
      {"TERM", "xterm-256color"},
      {"COLORTERM", "truecolor"},
      {"SHELL", "/bin/sh"},
      {"PATH", "/usr/local/bin:/usr/bin:/bin"},
      {"LANG", "C.UTF-8"},
  };
  // Sanitizer settings of the test run reach the program too.
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name)) env[name] = value;
  }
  for (const auto& [name, value] : options.environment) {
    // A name with a value is added or replaced; a name without one is removed, so a test can also
    // take away a variable of the base.
    if (value) {
      env[name] = *value;
    } else {
      env.erase(name);
    }
  }
  std::vector<std::string> out;
  for (const auto& [name, value] : env) out.push_back(name + "=" + value);
  return out;
}

// Replaces the calling process and never returns. A command in the options is run as it stands,
// without the options' arguments; those go only to the default binary. When the exec fails, the
// process ends with status 127, as a shell reports a command it cannot run.
[[noreturn]] void execProgram(const LaunchOptions& options) {
  std::vector<std::string> argumentStrings = options.command;
  if (argumentStrings.empty()) {
    argumentStrings = {MERIDANTE_BINARY};
    argumentStrings.insert(argumentStrings.end(), options.arguments.begin(), options.arguments.end());
  }
  // argv and envp hold pointers into these strings, so both string vectors must stay alive and
  // unchanged until execve. Each pointer list ends with a null pointer, as execve requires.
  const std::vector<std::string> environment = environmentFor(options);
  std::vector<char*> argv;
  for (const auto& a : argumentStrings) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  ::execve(argv[0], argv.data(), envp.data());
  ::_exit(127);
}

// Runs in the forked child, on the terminal: a stand-in for a job-control login shell that starts
// the program as a foreground job, reports the job's pid and then its wait status through the
// pipe, and stays, as a login shell outlives its jobs, until it is killed.
[[noreturn]] void runAsJob(const LaunchOptions& options, int jobPipe) {
  // Both sides of this fork call setpgid, so the job has its own group whichever of them runs
  // first. The parent does so before it reports the pid, so a session that knows the pid can
  // already signal the group.
  const pid_t job = ::fork();
  if (job == 0) {
    ::close(jobPipe);
    ::setpgid(0, 0);
    // The new group is still in the background here, and tcsetpgrp from the background raises
    // SIGTTOU, which would stop the job. It is blocked for that call only; the old mask comes back
    // because a signal mask survives execve.
    sigset_t ttou, old;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &ttou, &old);
    ::tcsetpgrp(STDIN_FILENO, ::getpid());
    ::sigprocmask(SIG_SETMASK, &old, nullptr);
    execProgram(options);
  }
  ::setpgid(job, job);
  // The constructor of PtySession reads the pid first and waitForExit reads the status later, so
  // the two writes must keep this order and these sizes.
  [[maybe_unused]] ssize_t n = ::write(jobPipe, &job, sizeof job);
  int status = 0;
  // Without WUNTRACED this returns only when the job has ended, so a job that is merely stopped
  // reports nothing.
  while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {
  }
  n = ::write(jobPipe, &status, sizeof status);
  ::close(jobPipe);
  // This process leads the terminal's session. If it exited, the kernel would hang the terminal
  // up, and a test could no longer look at it after the program's end.
  for (;;) ::pause();
}

// The length of a UTF-8 character cut off at the end of bytes, 0 when the last one is whole.
std::size_t incompleteUtf8Tail(std::string_view bytes) {
  // A cut-off character has at most three bytes, so looking back three is enough. For a text
  // ending in E2 94, the step back = 1 meets a continuation byte, back = 2 finds the lead byte of
  // a three-byte character, and 3 > 2 returns 2. With the third byte present, back is 3 and the
  // result is 0.
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if (isUtf8Continuation(byte)) continue;  // look further back
    const auto length = static_cast<std::size_t>(utf8SequenceLength(byte));
    return length > back ? back : 0;
  }
  // Reached for empty input and when the last bytes are all continuations, as at the end of a
  // whole four-byte character: nothing is held back.
  return 0;
}

// Expects the status of a process that has ended. The waits in this harness do not ask for stops,
// so what is not an exit is a death by signal.
ExitStatus fromWaitStatus(int status) {
  if (WIFEXITED(status)) return exitedWith(WEXITSTATUS(status));
  return killedBy(WTERMSIG(status));
}

// Returns only the first line, and an empty string when the file cannot be opened, for instance
// because the process is gone.
std::string procField(pid_t pid, const char* name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + name);
  std::string text;
  std::getline(in, text);
  return text;
}

// A system call that a process is blocked in: its number on this architecture and its first
// three arguments, as /proc/PID/syscall shows them (the number in decimal, the arguments in hex).
struct BlockedCall {
  long number = -1;
  std::array<unsigned long long, 3> arguments{};
};

// A line of /proc/PID/syscall: none while the process runs ("running"), between calls (-1) or
// where the kernel shows nothing.
std::optional<BlockedCall> parseBlockedCall(const std::string& line) {
  // "7 0x7ffc0010 0x2 0xffffffff 0x0" gives the number 7 and the arguments 0x7ffc0010, 2 and
  // 0xffffffff; the rest of the line is left unread. "running" already fails as a number.
  std::istringstream in(line);
  BlockedCall call;
  if (!(in >> call.number) || call.number < 0) return std::nullopt;
  for (unsigned long long& argument : call.arguments) {
    std::string word;
    if (!(in >> word) || !word.starts_with("0x")) return std::nullopt;
    argument = std::stoull(word, nullptr, 16);
  }
  return call;
}

std::optional<BlockedCall> blockedCall(pid_t pid) { return parseBlockedCall(procField(pid, "syscall")); }

// poll or ppoll, the calls in which the program waits for its terminal and its wake-up pipe.
// Architectures without poll of their own (aarch64, riscv) have the C library's poll make ppoll.
bool isPoll(long number) {
#ifdef SYS_poll
  if (number == SYS_poll) return true;
#endif
  return number == SYS_ppoll;
}

}  // namespace

// Tells whether this system shows blocked calls at all. Where it does not,
// waitingForKeyWithoutDeadline stays false, so settle and typeAndSettle can only run into their
// deadlines.
bool systemCallsShown() {
  // The thread that reads the file is in a system call of its own meanwhile.
  std::ifstream in("/proc/thread-self/syscall");
  std::string line;
  std::getline(in, line);
  return parseBlockedCall(line).has_value();
}

ExitStatus exitedWith(int code) { return ExitStatus{true, code}; }
ExitStatus killedBy(int signal) { return ExitStatus{false, signal}; }

std::string describe(const ExitStatus& status) {
  return status.exited ? "exit status " + std::to_string(status.code)
                       : "signal " + std::to_string(status.code) + " (" + strsignal(status.code) + ")";
}

// Opens a terminal of the wanted size, forks the program onto it and only then builds the libvterm
// screen. Nothing is lost by that order: early output waits in the terminal until the first pump
// reads it. The size is set before the fork, so the program finds it on its first query.
PtySession::PtySession(LaunchOptions options)
    : answerQueries_(options.answerQueries),
      replies_(options.replies),
      latin1_(options.latin1),
      replyDelay_(options.replyDelay),
      replyByteGap_(options.replyByteGap),
      rows_(options.rows),
      columns_(options.columns) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(options.rows);
  ws.ws_col = static_cast<unsigned short>(options.columns);
  int slave = -1;
  if (::openpty(&master_, &slave, nullptr, nullptr, &ws) != 0) throw std::runtime_error("openpty failed");
  ::tcgetattr(slave, &initial_);
  ::fcntl(master_, F_SETFD, FD_CLOEXEC);

  // The pipe exists only with job control; elsewhere a descriptor of -1 stands for its absence.
  // Close-on-exec keeps both ends out of the program itself.
  int jobPipe[2] = {-1, -1};
  if (options.jobControl && ::pipe2(jobPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");

  childPid_ = ::fork();
  if (childPid_ < 0) throw std::runtime_error("fork failed");
  if (childPid_ == 0) {
    ::close(master_);
    if (jobPipe[0] >= 0) ::close(jobPipe[0]);
    ::login_tty(slave);
    // Blocked and ignored signals survive both fork and execve, so whatever the test runner had
    // set would reach the program. Everything is put back to default first, and only then are the
    // signals a test wants ignored set.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    for (int s = 1; s < NSIG; ++s) ::signal(s, SIG_DFL);
    for (int s : options.ignoredSignals) ::signal(s, SIG_IGN);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);  // crash tests leave no core files behind
    if (options.jobControl) runAsJob(options, jobPipe[1]);
    execProgram(options);
  }
  ::close(slave);
  programPid_ = childPid_;
  if (options.jobControl) {
    ::close(jobPipe[1]);
    pid_t job = -1;
    // Blocks until the job has been started. The write end was closed on this side just before;
    // otherwise a child that died early would leave this read waiting instead of giving end of
    // file. From here on the pipe does not block, so that waitForExit can look into it repeatedly.
    if (::read(jobPipe[0], &job, sizeof job) != static_cast<ssize_t>(sizeof job))
      throw std::runtime_error("no job pid");
    ::fcntl(jobPipe[0], F_SETFL, O_NONBLOCK);
    jobStatus_ = jobPipe[0];
    programPid_ = job;
  }

  vt_ = vterm_new(options.rows, options.columns);
  vterm_set_utf8(vt_, latin1_ ? 0 : 1);
  vterm_output_set_callback(
      vt_,
      [](const char* bytes, std::size_t size, void* user) {
        // The emulated terminal's answers (cursor position, device attributes) go back as input.
        auto* self = static_cast<PtySession*>(user);
        // While keySends is collecting, the bytes go to its string and not to the program.
        // Otherwise they are answers to queries, dropped when the options turn answering off.
        if (self->keyBytes_ != nullptr) {
          self->keyBytes_->append(bytes, size);
        } else if (self->answerQueries_) {
          self->answer(std::string_view(bytes, size));
        }
      },
      this);
  screen_ = vterm_obtain_screen(vt_);
  // libvterm keeps the pointer to this table, so the table has to outlive each session; being
  // static, it serves all of them, and the user pointer tells them apart. That pointer is this
  // object's address, so a session must not move once it is built.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
      return PtySession::onTermProp(prop, value, user);
    };
    c.sb_pushline = [](int columns, const VTermScreenCell* cells, void* user) {
      return PtySession::onPushLine(columns, cells, user);
    };
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // libvterm ignores a program's switch to the alternate screen unless this is enabled.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

PtySession::~PtySession() {
  // Once exit_ is set, the program's pid has been reaped and may belong to another process, so it
  // is no longer signalled.
  if (!exit_ && programPid_ > 0) ::kill(programPid_, SIGKILL);
  if ((!exit_ || jobStatus_ >= 0) && childPid_ > 0) {
    if (programPid_ != childPid_) ::kill(childPid_, SIGKILL);
    int status = 0;
    ::waitpid(childPid_, &status, 0);
  }
  if (jobStatus_ >= 0) ::close(jobStatus_);
  if (master_ >= 0) ::close(master_);
  if (vt_ != nullptr) vterm_free(vt_);
}

int PtySession::onTermProp(int prop, const void* value, void* user) {
  auto* self = static_cast<PtySession*>(user);
  const auto* v = static_cast<const VTermValue*>(value);
  if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = v->boolean != 0;
  if (prop == VTERM_PROP_CURSORSHAPE) self->cursorShape_ = v->number;
  if (prop == VTERM_PROP_CURSORBLINK) self->cursorBlinks_ = v->boolean != 0;
  return 1;
}

// Repeats until all bytes are written, as a write may take only part of them. On an error other
// than an interruption, such as a terminal already closed, the rest is dropped silently.
void PtySession::type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// Sends the scripted reply for each query found and returns the bytes without those queries, so
// that libvterm does not answer them a second time. With a reply set for ESC [ c, the bytes A ESC
// [ c B give "AB": "A" is kept, from moves from 0 to 4, and "B" follows.
std::string PtySession::answerScripted(std::string_view bytes) {
  std::vector<std::pair<std::size_t, const std::pair<std::string, std::string>*>> found;
  for (const auto& reply : replies_) {
    for (std::size_t at = bytes.find(reply.first); at != std::string_view::npos; at = bytes.find(reply.first, at + 1)) {
      found.emplace_back(at, &reply);
    }
  }
  if (found.empty()) return std::string(bytes);
  // The search went reply by reply. Sorting by position puts the answers in the order in which the
  // program asked, which is also the order the copying below needs.
  std::sort(found.begin(), found.end());
  std::string kept;
  std::size_t from = 0;
  for (const auto& [at, reply] : found) {
    answer(reply->second);
    kept.append(bytes.substr(from, at - from));
    from = at + reply->first.size();
  }
  kept.append(bytes.substr(from));
  return kept;
}

// Sends an answer at once, or queues it when a delay or a gap between bytes is set. With a delay
// of 100 ms and a gap of 10 ms, three bytes become three entries due after 100, 110 and 120 ms.
void PtySession::answer(std::string_view bytes) {
  if (master_ < 0) return;
  if (replyDelay_.count() == 0 && replyByteGap_.count() == 0) {
    type(bytes);
    return;
  }
  auto at = Clock::now() + replyDelay_;
  if (replyByteGap_.count() == 0) {
    delayed_.emplace_back(at, std::string(bytes));
    return;
  }
  // A second answer starts no earlier than one gap after the last queued byte. This keeps two
  // answers from mixing and the queue in order of time, on which sendDueAnswers and pump rely.
  if (!delayed_.empty()) at = std::max(at, delayed_.back().first + replyByteGap_);
  for (const char c : bytes) {
    delayed_.emplace_back(at, std::string(1, c));
    at += replyByteGap_;
  }
}

// The clock is read once and the loop stops at the first entry not yet due, which is enough
// because the queue is sorted by time.
void PtySession::sendDueAnswers() {
  const auto now = Clock::now();
  std::size_t sent = 0;
  while (sent < delayed_.size() && delayed_[sent].first <= now) type(delayed_[sent++].second);
  delayed_.erase(delayed_.begin(), delayed_.begin() + static_cast<std::ptrdiff_t>(sent));
}

// Removes APC strings (ESC _ up to ESC \), the form in which kitty images are sent, before
// libvterm sees them. The state lives in apc_ between calls, so a string spread over several reads
// is removed as well. An ESC at the very end is held until the next byte shows what it begins.
std::string PtySession::withoutApc(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    switch (apc_) {
      case ApcState::Outside:
        if (c == '\x1b') {
          apc_ = ApcState::Escape;
        } else {
          out += c;
        }
        break;
      case ApcState::Escape:
        if (c == '_') {
          apc_ = ApcState::Inside;
        } else {
          // The held ESC did not open an APC string, so it is given back. If the new byte is
          // itself an ESC, that one is now held: in ESC ESC _ the first is passed on and the
          // second opens a string.
          out += '\x1b';
          if (c != '\x1b') {
            out += c;
            apc_ = ApcState::Outside;
          }
        }
        break;
      case ApcState::Inside:
        if (c == '\x1b') apc_ = ApcState::InsideEscape;
        break;
      case ApcState::InsideEscape:
        // Only a backslash right after an ESC ends the string. A further ESC may still be the
        // start of that ending, so the state stays as it is.
        if (c == '\\') {
          apc_ = ApcState::Outside;
        } else if (c != '\x1b') {
          apc_ = ApcState::Inside;
        }
        break;
    }
  }
  return out;
}

void PtySession::feed(const char* bytes, std::size_t size) {
  // Recorded before queries and APC strings are taken out, so output() shows the tests everything
  // the program sent, images included.
  output_.append(bytes, size);
  // This libvterm misreads a UTF-8 character split across two writes, so an incomplete one at
  // the end waits for the rest.
  unfed_ += withoutApc(answerScripted(std::string_view(bytes, size)));
  if (latin1_) {
    test::writeLatin1(vt_, unfed_);
    if (unfed_.find("\x1b[3J") != std::string::npos) history_.clear();
    unfed_.clear();
    return;
  }
  // unfed_ keeps what was not written: an unfinished character and any beginning of a sequence
  // that writeToTerminal held back. Both are joined with the next read.
  const std::size_t complete = unfed_.size() - incompleteUtf8Tail(unfed_);
  unfed_.erase(0, writeToTerminal(std::string_view(unfed_).substr(0, complete)));
}

// Writes bytes to libvterm and returns how many it took; the caller must offer the rest again.
// history_ belongs to the harness, so the erase of saved lines has to be carried out on it here.
// Cutting the text after each such sequence clears the lines that scrolled off before it and keeps
// those that follow.
std::size_t PtySession::writeToTerminal(std::string_view bytes) {
  constexpr std::string_view kEraseSavedLines = "\x1b[3J";
  std::size_t taken = 0;
  for (std::size_t at = bytes.find(kEraseSavedLines); at != std::string_view::npos;
       at = bytes.find(kEraseSavedLines, taken)) {
    const std::size_t end = at + kEraseSavedLines.size();
    vterm_input_write(vt_, bytes.data() + taken, end - taken);
    history_.clear();
    taken = end;
  }
  // The end of the bytes may be the start of that sequence, so the longest matching end is held
  // back. For "ab" ESC [ 3, n starts at 3 and matches at once: "ab" is written and 2 is returned.
  std::size_t kept = 0;
  for (std::size_t n = std::min(bytes.size() - taken, kEraseSavedLines.size() - 1); n > 0 && kept == 0; --n) {
    if (kEraseSavedLines.starts_with(bytes.substr(bytes.size() - n))) kept = n;
  }
  vterm_input_write(vt_, bytes.data() + taken, bytes.size() - taken - kept);
  return bytes.size() - kept;
}

// Called by libvterm when a line scrolls off the top. The line is kept at its full width, with
// empty cells as spaces, just as row() gives a line still on the screen.
int PtySession::onPushLine(int columns, const void* cells, void* user) {
  auto* self = static_cast<PtySession*>(user);
  const auto* line = static_cast<const VTermScreenCell*>(cells);
  std::string text;
  for (int c = 0; c < columns; ++c)
    appendUtf8(text, line[c].chars[0] == 0 ? U' ' : static_cast<char32_t>(line[c].chars[0]));
  self->history_.push_back(std::move(text));
  return 1;
}

// One round of the session's traffic: sends the answers that are due, waits up to the timeout for
// output and feeds all that is ready. Queued answers go out only from here, so a session that
// nobody pumps leaves its program waiting for them.
void PtySession::pump(std::chrono::milliseconds timeout) {
  // With the terminal closed there is nothing to poll; sleeping keeps the loops that call this
  // from spinning until their deadline.
  if (master_ < 0) {
    std::this_thread::sleep_for(timeout);
    return;
  }
  sendDueAnswers();
  pollfd in{master_, POLLIN, 0};
  int wait = static_cast<int>(timeout.count());
  if (!delayed_.empty()) {
    // Wakes in time for the next queued answer. Rounding up avoids waking just before it is due:
    // 3.2 ms gives a wait of 4. The lower bound of 0 matters because poll takes a negative timeout
    // as no limit.
    const auto untilDue = std::chrono::ceil<std::chrono::milliseconds>(delayed_.front().first - Clock::now());
    wait = std::clamp(static_cast<int>(untilDue.count()), 0, wait);
  }
  while (::poll(&in, 1, wait) > 0 && (in.revents & POLLIN) != 0) {
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    lastOutputAt_ = Clock::now();
    feed(buffer, static_cast<std::size_t>(n));
    wait = 0;  // take what else is there, then return
  }
}

// The condition is checked before the clock, so it is tried at least once, and once more after the
// last pump. Pumps last at most 20 ms because conditions on terminal settings or process state can
// come true without any output.
bool PtySession::waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  for (;;) {
    if (condition()) return true;
    const auto now = Clock::now();
    if (now >= end) return false;
    pump(std::min(std::chrono::duration_cast<std::chrono::milliseconds>(end - now), 20ms));
  }
}

bool PtySession::waitForText(std::string_view utf8, std::chrono::milliseconds deadline) {
  return waitUntil([&] { return showsText(utf8); }, deadline);
}

// Rows and columns count from 1, as in the terminal's own sequences, while libvterm counts from 0.
// An empty cell reads as a space.
ScreenCell PtySession::cell(int r, int c) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen_, VTermPos{r - 1, c - 1}, &raw);
  ScreenCell out;
  out.glyph = raw.chars[0] == 0 ? U' ' : static_cast<char32_t>(raw.chars[0]);
  // A cell may hold a palette index or a default colour; both are turned into RGB so that they
  // compare with plain Rgb values.
  VTermColor fg = raw.fg;
  VTermColor bg = raw.bg;
  vterm_screen_convert_color_to_rgb(screen_, &fg);
  vterm_screen_convert_color_to_rgb(screen_, &bg);
  out.foreground = Rgb{fg.rgb.red, fg.rgb.green, fg.rgb.blue};
  out.background = Rgb{bg.rgb.red, bg.rgb.green, bg.rgb.blue};
  out.blink = raw.attrs.blink != 0;
  out.reverse = raw.attrs.reverse != 0;
  out.bold = raw.attrs.bold != 0;
  return out;
}

// One character per column over the full width, trailing spaces included, so an expected row has
// to be padded to the same width.
std::string PtySession::row(int r) const {
  std::string out;
  for (int c = 1; c <= columns_; ++c) {
    VTermScreenCell raw{};
    vterm_screen_get_cell(screen_, VTermPos{r - 1, c - 1}, &raw);
    appendUtf8(out, raw.chars[0] == 0 ? U' ' : static_cast<char32_t>(raw.chars[0]));
  }
  return out;
}

// Trailing spaces are cut and each row gets a leading bar. showsAnything relies on this form: a
// blank screen yields only bars and line ends.
std::string PtySession::dump() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) {
    std::string line = row(r);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += "|" + line + "\n";
  }
  return out;
}

// Searches row by row, so text that wraps onto the next row is not found.
bool PtySession::showsText(std::string_view utf8) const {
  for (int r = 1; r <= rows_; ++r) {
    if (row(r).find(utf8) != std::string::npos) return true;
  }
  return false;
}

std::pair<int, int> PtySession::cursor() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.row + 1, pos.col + 1};
}

// Writes to the emulated screen only; the program and output() know nothing of it.
void PtySession::scribble(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

// Lets libvterm encode the key under the modes the program has set, such as application cursor
// keys, and catches the bytes through the output callback. The program receives nothing; a test
// can pass the result to type().
std::string PtySession::keySends(VTermKey key) {
  std::string bytes;
  keyBytes_ = &bytes;
  vterm_keyboard_key(vt_, key, VTERM_MOD_NONE);
  keyBytes_ = nullptr;
  return bytes;
}

// The emulated screen is resized before the kernel is told. The ioctl raises SIGWINCH, and the
// redraw that follows must find a screen of the new size.
void PtySession::resize(int rows, int columns) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(columns);
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
  ::ioctl(master_, TIOCSWINSZ, &ws);
}

void PtySession::signal(int number) const { ::kill(programPid_, number); }

// The program leads its process group: it is the session's leader, or the job's.
void PtySession::signalGroup(int number) const { ::kill(-programPid_, number); }

// Polls for the program's end, through the job pipe or waitpid. The status can be collected only
// once, so exit_ keeps it and later calls return it at once. With reading off, output is left in
// the terminal, so a program blocked on a full terminal stays blocked.
std::optional<ExitStatus> PtySession::waitForExit(std::chrono::milliseconds deadline, bool reading) {
  const auto end = Clock::now() + deadline;
  while (!exit_) {
    int status = 0;
    if (jobStatus_ >= 0) {
      if (::read(jobStatus_, &status, sizeof status) == static_cast<ssize_t>(sizeof status)) {
        exit_ = fromWaitStatus(status);
        break;
      }
    } else if (::waitpid(childPid_, &status, WNOHANG) == childPid_) {
      exit_ = fromWaitStatus(status);
      break;
    }
    // Tested after the look at the status, so a deadline of 0 still makes one check; running() is
    // built on that.
    if (Clock::now() >= end) break;
    if (reading) {
      pump(5ms);
    } else {
      std::this_thread::sleep_for(5ms);
    }
  }
  // drained_ makes this last reading happen only once, however often the status is asked for.
  if (exit_ && reading && !drained_) {
    if (jobStatus_ >= 0) {
      // The login shell that stays holds the terminal open; the program's writes all came before
      // its end, so what it wrote is there to be read already.
      pump(0ms);
      drained_ = true;
    } else {
      readToHangUp();  // what the program wrote last
    }
  }
  return exit_;
}

// The end of the process can be noticed before its last output has been read, so this reads on
// until the terminal hangs up. The time limit covers another process that still holds the terminal
// open.
void PtySession::readToHangUp() {
  const auto end = Clock::now() + kPatience;
  while (master_ >= 0 && Clock::now() < end) {
    pollfd in{master_, POLLIN, 0};
    if (::poll(&in, 1, 20) <= 0) continue;
    // Output and hang-up can be reported together. Output is taken first, or the last bytes would
    // be lost.
    if ((in.revents & POLLIN) != 0) {
      char buffer[65536];
      const ssize_t n = ::read(master_, buffer, sizeof buffer);
      if (n <= 0) break;  // EIO: the last holder of the terminal has closed it
      lastOutputAt_ = Clock::now();
      feed(buffer, static_cast<std::size_t>(n));
    } else if ((in.revents & (POLLHUP | POLLERR)) != 0) {
      break;
    }
  }
  drained_ = true;
}

bool PtySession::running() { return !waitForExit(0ms); }

// Also true for a wait with a time limit, unlike waitingForKeyWithoutDeadline. Either source is
// enough: the name of the kernel function it sleeps in, or the system call number.
bool PtySession::waitingForKey() const {
  if (procField(programPid_, "wchan").find("poll") != std::string::npos) return true;
  const std::optional<BlockedCall> call = blockedCall(programPid_);
  return call && isPoll(call->number);
}

bool PtySession::waitingForKeyWithoutDeadline() const {
  // poll(fds, 2, -1) on the terminal and the wake-up pipe, or ppoll(fds, 2, NULL, ...): a ppoll
  // timeout is a pointer, and none is no limit. The poll timeout is an int, -1 in its low 32 bits.
  const std::optional<BlockedCall> call = blockedCall(programPid_);
  // Two descriptors are part of the pattern: a poll on any other number of them is not taken for
  // the wait for a key.
  if (!call || call->arguments[1] != 2) return false;
#ifdef SYS_poll
  if (call->number == SYS_poll) return static_cast<std::uint32_t>(call->arguments[2]) == 0xFFFFFFFFu;
#endif
  return call->number == SYS_ppoll && call->arguments[2] == 0;
}

// The count of read calls is taken before typing. Without it, a program that has not yet woken for
// the key would still look settled in its old wait. Gives false when the program ends or the
// deadline passes.
bool PtySession::typeAndSettle(std::string_view bytes, std::chrono::milliseconds deadline) {
  const long before = readCalls();
  type(bytes);
  const auto end = Clock::now() + deadline;
  for (;;) {
    // Output is read on each round, so a program blocked on a full terminal can go on.
    pump(0ms);
    // Read and back in the wait: everything it wrote for the key is in the terminal by now.
    if (readCalls() > before && waitingForKeyWithoutDeadline()) {
      pump(0ms);
      return true;
    }
    if (!running() || Clock::now() >= end) return false;
    std::this_thread::sleep_for(50us);
  }
}

// Cannot tell the wait before a key from the one after it. After type(), first wait for a visible
// effect, as the tests do, or use typeAndSettle. The last pump takes in what was written just
// before the wait began.
bool PtySession::settle(std::chrono::milliseconds deadline) {
  if (!waitUntil([&] { return waitingForKeyWithoutDeadline(); }, deadline)) return false;
  pump(0ms);
  return true;
}

// The file holds pairs of a name and a number; syscr counts the read calls made so far. Gives -1
// when the file cannot be read.
long PtySession::readCalls() const {
  std::ifstream in("/proc/" + std::to_string(programPid_) + "/io");
  std::string name;
  long value = 0;
  while (in >> name >> value) {
    if (name == "syscr:") return value;
  }
  return -1;
}

// VmHWM is the highest resident size so far. stol skips the blanks before the number and stops at
// the unit behind it.
long PtySession::peakResidentKiB() const {
  std::ifstream in("/proc/" + std::to_string(programPid_) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  }
  return -1;
}

// The first number in the file is the time spent on a processor; -1 remains when the file cannot
// be opened.
long long PtySession::cpuNanoseconds() const {
  std::ifstream in("/proc/" + std::to_string(programPid_) + "/schedstat");
  long long onCpu = -1;
  in >> onCpu;
  return onCpu;
}

// Checks the marks for default colours and not their RGB values, so a colour set explicitly to the
// same shade does not count as default.
bool PtySession::penIsDefault() const {
  VTermState* state = vterm_obtain_state(vt_);
  VTermValue value{};
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
  if (!VTERM_COLOR_IS_DEFAULT_FG(&value.color)) return false;
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
  if (!VTERM_COLOR_IS_DEFAULT_BG(&value.color)) return false;
  for (VTermAttr attr : {VTERM_ATTR_BOLD, VTERM_ATTR_BLINK, VTERM_ATTR_REVERSE, VTERM_ATTR_ITALIC}) {
    vterm_state_get_penattr(state, attr, &value);
    if (value.boolean != 0) return false;
  }
  vterm_state_get_penattr(state, VTERM_ATTR_UNDERLINE, &value);
  return value.number == 0;
}

ScreenCell PtySession::pen() const {
  VTermState* state = vterm_obtain_state(vt_);
  VTermValue value{};
  ScreenCell out;
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
  VTermColor fg = value.color;
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
  VTermColor bg = value.color;
  vterm_screen_convert_color_to_rgb(screen_, &fg);
  vterm_screen_convert_color_to_rgb(screen_, &bg);
  out.foreground = Rgb{fg.rgb.red, fg.rgb.green, fg.rgb.blue};
  out.background = Rgb{bg.rgb.red, bg.rgb.green, bg.rgb.blue};
  vterm_state_get_penattr(state, VTERM_ATTR_BLINK, &value);
  out.blink = value.boolean != 0;
  vterm_state_get_penattr(state, VTERM_ATTR_REVERSE, &value);
  out.reverse = value.boolean != 0;
  vterm_state_get_penattr(state, VTERM_ATTR_BOLD, &value);
  out.bold = value.boolean != 0;
  return out;
}

bool PtySession::autowraps() {
  // Writes one character more than a row holds on the last row: without autowrap the last one
  // lands on the last column, over the row's own last character. Changes the screen.
  const std::string probe =
      "\x1b[" + std::to_string(rows_) + ";1H" + std::string(static_cast<std::size_t>(columns_), '-') + "#";
  // With 80 columns, 80 dashes fill the row and the # is the 81st character. With autowrap it
  // moves to a new line and column 80 does not show it; without, it replaces the dash there.
  scribble(probe);
  return cell(rows_, columns_).glyph != U'#';
}

long PtySession::cpuTicks() const {
  std::ifstream in("/proc/" + std::to_string(programPid_) + "/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The process name stands in parentheses and may itself contain blanks or parentheses, so
  // counting starts behind the last one. The first field read there is number 3, the state, which
  // is why the loop starts at 3.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stol(field);  // utime, stime
  }
  return ticks;
}

// The state letter follows the last closing parenthesis and a blank. An unreadable file gives an
// empty text and so false.
bool PtySession::stopped() const {
  const std::string stat = procField(programPid_, "stat");
  const auto close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'T';
}

bool PtySession::blockedWriting() const {
  if (procField(programPid_, "wchan").find("write") != std::string::npos) return true;
  const std::optional<BlockedCall> call = blockedCall(programPid_);
  return call && call->number == SYS_write;
}

// Opens the program's side of the terminal anew to ask how many bytes wait there; O_NOCTTY keeps
// it from becoming the test's own controlling terminal. In line mode only finished lines are
// counted.
int PtySession::pendingInput() const {
  const int terminal = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
  if (terminal < 0) return -1;
  int count = -1;
  ::ioctl(terminal, FIONREAD, &count);
  ::close(terminal);
  return count;
}

// Removes and returns the input the program left unread, then restores the settings it found.
std::string PtySession::takeUnreadInput() {
  const int terminal = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (terminal < 0) return "(no terminal)";
  termios found{};
  ::tcgetattr(terminal, &found);
  termios byByte = found;
  // In line mode a read would not return input without a line end. With VMIN and VTIME at 0, a
  // read on an empty queue returns 0, which ends the loop. TCSANOW changes the mode without
  // discarding the input.
  byByte.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  byByte.c_cc[VMIN] = 0;
  byByte.c_cc[VTIME] = 0;
  ::tcsetattr(terminal, TCSANOW, &byByte);
  std::string unread;
  char buffer[4096];
  for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0;)
    unread.append(buffer, static_cast<std::size_t>(n));
  ::tcsetattr(terminal, TCSANOW, &found);
  ::close(terminal);
  return unread;
}

termios PtySession::settings() const {
  termios t{};
  ::tcgetattr(master_, &t);
  return t;
}

// All five flags must be off: a program that has cleared only some of them is not yet counted as
// having the terminal.
bool PtySession::rawMode() const {
  const termios t = settings();
  return (t.c_lflag & (ICANON | ECHO | ISIG)) == 0 && (t.c_iflag & (IXON | ICRNL)) == 0;
}

// Closing the master side hangs the terminal up for the program. The -1 tells pump, answer and
// readToHangUp that there is nothing left to use.
void PtySession::closeTerminal() {
  ::close(master_);
  master_ = -1;
}

bool sameSettings(const termios& a, const termios& b) {
  // Compared field by field, so padding inside the structure cannot make equal settings differ.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 && cfgetispeed(&a) == cfgetispeed(&b) &&
         cfgetospeed(&a) == cfgetospeed(&b);
}

std::string describeSettings(const termios& t) {
  std::ostringstream out;
  out << std::hex << "iflag=" << t.c_iflag << " oflag=" << t.c_oflag << " cflag=" << t.c_cflag << " lflag=" << t.c_lflag
      << " cc=";
  // cc_t is a character type; without the cast the stream would print raw control characters.
  for (cc_t c : t.c_cc) out << static_cast<int>(c) << ':';
  return out.str();
}

ScratchDirectory::ScratchDirectory() {
  // mkdtemp writes the chosen name over the X characters, so this must be a writable array, copied
  // into path_ afterwards.
  char pattern[] = "/tmp/meridante-e2e-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code, a failed removal is reported there and not thrown, which a destructor must
  // not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeExecutable(const std::string& path, std::string_view text) {
  {
    // The inner block closes the file before it is made executable: Linux refuses to execute a
    // file that is still open for writing.
    std::ofstream out(path, std::ios::binary);
    out << text;
  }
  ::chmod(path.c_str(), 0755);
}

}  // namespace meridante::e2e
