// Thrown to end the program: unwinds every screen back to main, which restores the terminal and exits with it.
#pragma once

namespace meridante {

inline constexpr int kExitNormal = 0;
inline constexpr int kExitFatal = 1;
inline constexpr int kExitBreak = 130;
// The terminal went away (its other side closed): 128 + SIGHUP, as a shell reports a program
// ended by a hang-up.
inline constexpr int kExitTerminalLost = 129;

struct ProgramExit {
  int status = kExitNormal;
};

}  // namespace meridante
