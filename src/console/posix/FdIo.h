// Whole writes and bounded waits on file descriptors.
#pragma once

#include <string_view>

namespace meridante {

// Writes all of bytes, going on after partial writes, EINTR and EAGAIN (waiting for the
// descriptor to take more). Returns false when the descriptor refuses (the terminal hung up).
bool writeAll(int fd, std::string_view bytes);

// What a wait on the terminal saw.
struct WaitResult {
  bool input = false;   // bytes can be read from the terminal
  bool wake = false;    // the wake descriptor is readable (a signal noted an event)
  bool hangup = false;  // the terminal's other side is gone
};

// Blocks in poll(2) until the terminal has input, the wake descriptor is readable, or timeoutMs
// milliseconds have passed (a negative timeout waits without limit). EINTR returns an empty result.
WaitResult waitForInput(int terminalFd, int wakeFd, int timeoutMs);

}  // namespace meridante
