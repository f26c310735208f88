// The signal handlers that give the terminal back on every way out and note resizes and continues.
#pragma once

#include <signal.h>
#include <sys/types.h>

namespace meridante {

// Every signal whose default action ends the program gives the terminal back (a picture taken
// off first, nothing that can block), then takes its default action; a stop from outside gives it
// back before stopping and takes it again on continuing; a change of window size is noted for
// the next wait. A Ctrl+C, Ctrl+\ or Ctrl+Z that the terminal sends while raw mode is on was
// typed for a child program just before the terminal came back, and is dropped; the flush of the
// terminal's queues that came with it is noted for the next wait.
class SignalHandlers {
 public:
  // What the waits learn from the handlers.
  enum Event : unsigned {
    kResized = 1,    // the window changed size
    kContinued = 2,  // the program was stopped and continued: the screen needs a full repaint
    kFlushed = 4,    // a keyboard signal flushed the terminal's queues: what went to it or came from it may be lost
  };

  // Installs the handlers, once. A signal other than a fault that was ignored when the program
  // started (SIGHUP under nohup, SIGINT and SIGQUIT in a background job) stays ignored, and one
  // that a profiler or sanitizer handles keeps its handler.
  // Returns false when the wake-up pipe cannot be made.
  static bool install();

  // Readable while an event is pending: a wait polls it beside the terminal.
  static int wakeFd();
  // Whether an event is pending, told without a system call.
  static bool eventsPending();
  // The pending events (a mask of Event), cleared.
  static unsigned takeEvents();

  // The signals that a child started while ChildRunSignals is alive must get back at their default
  // action: those ignored here only for the run.
  static sigset_t childDefaults();

  // The interpreter that has the terminal while ChildRunSignals is alive: a hang-up is passed on
  // to its process group before this program ends.
  static void noteInterpreter(pid_t pid);

  // Stops this program as SIGTSTP's default action does, whatever its action now, and returns
  // once it is continued (at once where the system discards the stop: in a process group that no
  // job-control shell looks after). The action is as before afterwards.
  static void stopHere();
};

// While alive, Ctrl+C and Ctrl+Quit typed for a child program do not end this one, and a stop
// signal does not stop it: the child's own job control is the user's. Made before the terminal
// leaves raw mode for the child and ended only after raw mode is back, so that no key typed
// around the hand-over becomes a signal for this program.
class ChildRunSignals {
 public:
  ChildRunSignals();
  ~ChildRunSignals();
  ChildRunSignals(const ChildRunSignals&) = delete;
  ChildRunSignals& operator=(const ChildRunSignals&) = delete;

 private:
  struct sigaction oldInterrupt_ {};
  struct sigaction oldQuit_ {};
  struct sigaction oldStop_ {};
};

}  // namespace meridante
