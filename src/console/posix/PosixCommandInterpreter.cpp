// Running the interpreter: posix_spawn, a wait that follows the child's stops, and the terminal taken back after.
#include "console/posix/PosixCommandInterpreter.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "console/Cell.h"
#include "console/posix/Environment.h"
#include "console/posix/InterpreterCommand.h"
#include "console/posix/SignalHandlers.h"
#include "console/posix/TerminalGuard.h"

extern char** environ;

namespace meridante {
namespace {

struct SpawnResult {
  int error = 0;       // 0 when the child ran
  int waitStatus = 0;  // as waitpid gives it
  pid_t pid = -1;
};

// A child without job control of its own (`sh -c`, or a program that SHELL names) stopped by
// Ctrl+Z waits for a continue that only a job-control shell sends, and that shell sees only this
// program: so this program stops too, the terminal given back as found, and once continued it
// continues the child's process group with the terminal's settings as the child had them.
void stopWithChild(int terminalFd, pid_t child) {
  termios childSettings{};
  const bool known = ::tcgetattr(terminalFd, &childSettings) == 0;
  TerminalGuard::restoreFoundSettings();
  SignalHandlers::stopHere();
  if (known) ::tcsetattr(terminalFd, TCSADRAIN, &childSettings);
  if (const pid_t group = ::getpgid(child); group > 0) ::kill(-group, SIGCONT);
  ::kill(child, SIGCONT);
}

SpawnResult spawnAndWait(const std::vector<std::string>& arguments, int terminalFd) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // A hang-up waits until the child is noted, so that it is passed on even when it comes before
  // this program runs again after the spawn (a loaded machine may run the child first for long).
  sigset_t hangUp, mask;
  sigemptyset(&hangUp);
  sigaddset(&hangUp, SIGHUP);
  ::sigprocmask(SIG_BLOCK, &hangUp, &mask);

  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults = SignalHandlers::childDefaults();
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setsigmask(&attributes, &mask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  SpawnResult result;
  result.error = ::posix_spawnp(&result.pid, argv[0], nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  if (result.error == 0) SignalHandlers::noteInterpreter(result.pid);
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  if (result.error != 0) return result;

  for (;;) {
    if (::waitpid(result.pid, &result.waitStatus, WUNTRACED) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (!WIFSTOPPED(result.waitStatus)) break;
    stopWithChild(terminalFd, result.pid);
  }
  SignalHandlers::noteInterpreter(0);
  return result;
}

// A child that ran its own job control may leave its process group in the foreground; this
// process would then be stopped by the terminal at its next change of settings. The terminal is
// taken back only from the child's group or from a group that no longer exists, never from a
// shell that put this program in the background.
void reclaimForeground(int terminalFd, pid_t child) {
  const pid_t foreground = ::tcgetpgrp(terminalFd);
  if (foreground < 0 || foreground == ::getpgrp()) return;
  if (foreground != child && !(::kill(-foreground, 0) != 0 && errno == ESRCH)) return;
  sigset_t ttou, old;
  sigemptyset(&ttou);
  sigaddset(&ttou, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &ttou, &old);
  ::tcsetpgrp(terminalFd, ::getpgrp());
  ::sigprocmask(SIG_SETMASK, &old, nullptr);
}

}  // namespace

InterpreterOutcome PosixCommandInterpreter::run(std::string_view commandLine, int cursorRow, int cursorColumn) {
  const std::vector<std::string> arguments = interpreterArguments(environmentValue("SHELL"), commandLine);

  terminal_.handOver(cursorRow, cursorColumn);
  const SpawnResult child = spawnAndWait(arguments, port_.inputFd());
  if (child.error == 0) reclaimForeground(port_.inputFd(), child.pid);

  const bool ranCleanly = child.error == 0 && WIFEXITED(child.waitStatus) && WEXITSTATUS(child.waitStatus) == 0;
  if (clearsScreen(commandLine) && child.error == 0 && !ranCleanly) {
    // The system has no clear command, or it failed: the screen is cleared all the same.
    port_.send(TerminalDriver::clearSequence());
  }

  InterpreterOutcome outcome;
  if (child.error == ENOMEM || child.error == EAGAIN) {
    outcome.status = InterpreterOutcome::Status::OutOfMemory;
  } else if (child.error != 0) {
    outcome.status = InterpreterOutcome::Status::CannotStart;
  }

  const std::optional<CursorPosition> left = terminal_.takeBack();
  // A terminal that does not answer: where the cursor was handed over when nothing ran, at the
  // top after a clear, else the bottom row, from which the console's next row scrolls into view.
  CursorPosition fallback{kRows, 1};
  if (child.error != 0) {
    fallback = CursorPosition{cursorRow, cursorColumn};
  } else if (clearsScreen(commandLine)) {
    fallback = CursorPosition{1, 1};
  }
  const CursorPosition at = left.value_or(fallback);
  outcome.cursorRow = std::clamp(at.row, 1, kRows);
  outcome.cursorColumn = std::clamp(at.column, 1, kColumns);
  return outcome;
}

}  // namespace meridante
