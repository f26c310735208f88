// The signal handlers: every one of them restricted to async-signal-safe calls.
#include "console/posix/SignalHandlers.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <limits>

#include "console/posix/PosixClock.h"
#include "console/posix/TerminalGuard.h"

namespace meridante {
namespace {

// Signals whose default action ends the program: the terminal is given back, then the default
// action runs. Handled when the program starts with their default action: one ignored (SIGHUP
// under nohup, SIGPIPE ignored by a parent) stays ignored.
constexpr std::array kEndingSignals = {
    SIGTERM,   SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
    SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGTRAP, SIGSYS,  SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
// Signals of a fault: always handled, and the default action leaves a core where the system
// keeps one. In a build with the sanitizers a fault is theirs to report: a fault signal that
// they handle keeps their handler (the terminal is given back by the abort that ends their
// report, when they abort).
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
#ifdef MERIDANTE_SANITIZED
constexpr bool kSanitizersReportFaults = true;
#else
constexpr bool kSanitizersReportFaults = false;
#endif

// The longest an end by a signal waits for a reply of the terminal that is due; a stop waits
// for the whole of it, however long it may take to come.
constexpr std::int64_t kEndBoundMs = 1000;
constexpr std::int64_t kNoDeadline = std::numeric_limits<std::int64_t>::max();

std::atomic<unsigned> pendingEvents{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "events must be usable from signal handlers");
int wakeRead = -1;
int wakeWrite = -1;
bool installed = false;
// The interpreter that has the terminal, 0 when none: a hang-up is passed on to it.
std::atomic<pid_t> interpreterPid{0};
static_assert(std::atomic<pid_t>::is_always_lock_free, "the interpreter's pid must be usable from signal handlers");
bool interruptIgnoredAtStart = false;
bool quitIgnoredAtStart = false;
bool stopIgnoredAtStart = false;

void note(unsigned event) {
  pendingEvents.fetch_or(event);
  const int savedErrno = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(wakeWrite, &byte, 1);  // a full pipe already wakes
  errno = savedErrno;
}

void setDefault(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

// The interpreter's shell is in a process group of its own when it runs job control, and then
// not reached by a hang-up sent to this program's group: it is passed on to that group (and to
// the interpreter itself, when it stayed in this one).
void passHangUpOn() {
  const pid_t interpreter = interpreterPid.load();
  if (interpreter <= 0) return;
  const int savedErrno = errno;
  ::kill(-interpreter, SIGHUP);
  ::kill(interpreter, SIGHUP);
  errno = savedErrno;
}

void installTerminationHandler(int signal);

// Raw mode has the terminal's keyboard signals off: one that the terminal itself sent (not
// kill(2)) while raw mode is on was typed just before the program took the terminal back from a
// child, and the terminal had judged the key a signal before the switch. It is the child's, and
// dropped. The terminal flushes its queues after sending such a signal, and may have done so after
// raw mode was on: what the program had written since (a query) or the answer to it may be lost,
// which the next wait learns.
bool typedForTheChild(int signal, const siginfo_t* info) {
  const bool keyboardSignal = signal == SIGINT || signal == SIGQUIT || signal == SIGTSTP;
  if (!keyboardSignal || info == nullptr || info->si_code != SI_KERNEL || !TerminalGuard::isRaw()) return false;
  note(SignalHandlers::kFlushed);
  return true;
}

void onTermination(int signal, siginfo_t* info, void*) {
  if (typedForTheChild(signal, info)) {
    installTerminationHandler(signal);  // reset on entry
    return;
  }
  if (signal == SIGHUP) passHangUpOn();
  TerminalGuard::leaveRawFromSignal(monotonicMs() + kEndBoundMs);
  setDefault(signal);
  // Pending until the handler returns (the signal is blocked inside it), then the default action.
  ::raise(signal);
}

void installStopHandler();

void onStop(int signal, siginfo_t* info, void*) {
  if (typedForTheChild(signal, info)) return;
  const bool wasRaw = TerminalGuard::isRaw();
  TerminalGuard::leaveRawFromSignal(kNoDeadline);
  setDefault(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the stop happens here
  // Continued.
  installStopHandler();
  if (wasRaw && !TerminalGuard::isRaw()) TerminalGuard::enterRawFromSignal();
  note(SignalHandlers::kContinued);
}

void onContinue(int) {
  // Stopped by a signal that cannot be caught: whatever ran meanwhile may have changed the terminal.
  if (TerminalGuard::isRaw()) TerminalGuard::enterRawFromSignal();
  note(SignalHandlers::kContinued);
}

void onResize(int) { note(SignalHandlers::kResized); }

sigset_t handledSignals() {
  sigset_t all;
  sigemptyset(&all);
  for (int s : kEndingSignals) sigaddset(&all, s);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&all, s);
  for (int s : kCrashSignals) sigaddset(&all, s);
  sigaddset(&all, SIGTSTP);
  sigaddset(&all, SIGCONT);
  sigaddset(&all, SIGWINCH);
  return all;
}

// Before main only a profiler or a sanitizer of this process can have set a handler: it is kept.
bool defaultNow(int signal) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_DFL;
}

// A handler of its own: a sanitizer's, before main.
bool handledNow(int signal) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return (current.sa_flags & SA_SIGINFO) != 0 || (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
}

bool ignoredNow(int signal) {
  struct sigaction current {};
  ::sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_IGN;
}

void installHandler(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = handledSignals();
  action.sa_flags = flags;
  ::sigaction(signal, &action, nullptr);
}

// A handler that learns who sent the signal.
void installHandler(int signal, void (*handler)(int, siginfo_t*, void*), int flags) {
  struct sigaction action {};
  action.sa_sigaction = handler;
  action.sa_mask = handledSignals();
  action.sa_flags = flags | SA_SIGINFO;
  ::sigaction(signal, &action, nullptr);
}

void installTerminationHandler(int signal) { installHandler(signal, onTermination, SA_RESETHAND); }

void installStopHandler() { installHandler(SIGTSTP, onStop, SA_RESTART); }

}  // namespace

bool SignalHandlers::install() {
  if (installed) return true;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  wakeRead = fds[0];
  wakeWrite = fds[1];

  interruptIgnoredAtStart = ignoredNow(SIGINT);
  quitIgnoredAtStart = ignoredNow(SIGQUIT);
  stopIgnoredAtStart = ignoredNow(SIGTSTP);
  for (int s : kEndingSignals) {
    if (defaultNow(s)) installTerminationHandler(s);
  }
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) {
    if (defaultNow(s)) installTerminationHandler(s);
  }
  for (int s : kCrashSignals) {
    if (!(kSanitizersReportFaults && handledNow(s))) installTerminationHandler(s);
  }
  if (!stopIgnoredAtStart) installStopHandler();
  installHandler(SIGCONT, onContinue, SA_RESTART);
  installHandler(SIGWINCH, onResize, SA_RESTART);
  installed = true;
  return true;
}

int SignalHandlers::wakeFd() { return wakeRead; }

bool SignalHandlers::eventsPending() { return pendingEvents.load() != 0; }

unsigned SignalHandlers::takeEvents() {
  char drain[64];
  while (::read(wakeRead, drain, sizeof drain) > 0) {
  }
  return pendingEvents.exchange(0);
}

sigset_t SignalHandlers::childDefaults() {
  sigset_t set;
  sigemptyset(&set);
  if (!interruptIgnoredAtStart) sigaddset(&set, SIGINT);
  if (!quitIgnoredAtStart) sigaddset(&set, SIGQUIT);
  if (!stopIgnoredAtStart) sigaddset(&set, SIGTSTP);
  return set;
}

void SignalHandlers::noteInterpreter(pid_t pid) { interpreterPid.store(pid); }

void SignalHandlers::stopHere() {
  struct sigaction stop {};
  struct sigaction old {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  ::sigaction(SIGTSTP, &stop, &old);
  sigset_t tstp, mask;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, &mask);
  ::raise(SIGTSTP);  // stopped here; continued, or never stopped
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  ::sigaction(SIGTSTP, &old, nullptr);
}

ChildRunSignals::ChildRunSignals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInterrupt_);
  ::sigaction(SIGQUIT, &ignore, &oldQuit_);
  ::sigaction(SIGTSTP, &ignore, &oldStop_);
}

ChildRunSignals::~ChildRunSignals() {
  ::sigaction(SIGINT, &oldInterrupt_, nullptr);
  ::sigaction(SIGQUIT, &oldQuit_, nullptr);
  ::sigaction(SIGTSTP, &oldStop_, nullptr);
}

}  // namespace meridante
