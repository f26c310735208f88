// The signal handlers: every one of them restricted to async-signal-safe calls.
#include "console/posix/SignalHandlers.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>

#include "console/posix/TerminalGuard.h"

namespace meridante {
namespace {

// Signals that end the program: the terminal is given back, then the default action runs.
constexpr std::array kTerminationSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
// Signals of a fault: the same, and the default action leaves a core where the system keeps one.
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

std::atomic<unsigned> pendingEvents{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "events must be usable from signal handlers");
int wakeRead = -1;
int wakeWrite = -1;
bool installed = false;
bool interruptIgnoredAtStart = false;
bool quitIgnoredAtStart = false;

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

void onTermination(int signal) {
  TerminalGuard::cancelPartialOutput();
  TerminalGuard::leaveRaw();
  setDefault(signal);
  // Pending until the handler returns (the signal is blocked inside it), then the default action.
  ::raise(signal);
}

void installStopHandler();

void onStop(int) {
  const bool wasRaw = TerminalGuard::isRaw();
  TerminalGuard::cancelPartialOutput();
  TerminalGuard::leaveRaw();
  setDefault(SIGTSTP);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // the stop happens here
  // Continued.
  installStopHandler();
  if (wasRaw && !TerminalGuard::isRaw()) TerminalGuard::enterRaw();
  note(SignalHandlers::kContinued);
}

void onContinue(int) {
  // Stopped by a signal that cannot be caught: whatever ran meanwhile may have changed the terminal.
  if (TerminalGuard::isRaw()) {
    TerminalGuard::cancelPartialOutput();
    TerminalGuard::enterRaw();
  }
  note(SignalHandlers::kContinued);
}

void onResize(int) { note(SignalHandlers::kResized); }

sigset_t handledSignals() {
  sigset_t all;
  sigemptyset(&all);
  for (int s : kTerminationSignals) sigaddset(&all, s);
  for (int s : kCrashSignals) sigaddset(&all, s);
  sigaddset(&all, SIGTSTP);
  sigaddset(&all, SIGCONT);
  sigaddset(&all, SIGWINCH);
  return all;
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
  for (int s : kTerminationSignals) {
    if (!ignoredNow(s)) installHandler(s, onTermination, SA_RESETHAND);
  }
  for (int s : kCrashSignals) installHandler(s, onTermination, SA_RESETHAND);
  if (!ignoredNow(SIGTSTP)) installStopHandler();
  installHandler(SIGCONT, onContinue, SA_RESTART);
  installHandler(SIGWINCH, onResize, SA_RESTART);
  installed = true;
  return true;
}

int SignalHandlers::wakeFd() { return wakeRead; }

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
  return set;
}

ChildRunSignals::ChildRunSignals() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &oldInterrupt_);
  ::sigaction(SIGQUIT, &ignore, &oldQuit_);
}

ChildRunSignals::~ChildRunSignals() {
  ::sigaction(SIGINT, &oldInterrupt_, nullptr);
  ::sigaction(SIGQUIT, &oldQuit_, nullptr);
}

}  // namespace meridante
