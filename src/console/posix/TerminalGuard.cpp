// The terminal guard: raw mode on and off from fixed storage, safe to call from signal handlers.
#include "console/posix/TerminalGuard.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "console/terminal/TerminalDriver.h"

namespace meridante {
namespace {

struct Sequence {
  char bytes[TerminalGuard::kMaxSequence]{};
  std::size_t size = 0;

  void assign(std::string_view text) {
    size = text.size() < sizeof bytes ? text.size() : sizeof bytes;
    std::memcpy(bytes, text.data(), size);
  }
};

// Written once before any handler is installed, then only read.
struct GuardState {
  int input = -1;
  int output = -1;
  termios found{};
  termios raw{};
  Sequence start;
  Sequence end;
  bool captured = false;
};

GuardState state;
std::atomic<bool> rawOn{false};
static_assert(std::atomic<bool>::is_always_lock_free, "raw flag must be usable from signal handlers");

// write(2) until done; gives up on any error but EINTR, which is all a handler can do.
void writeFully(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace

termios rawSettings(const termios& found) {
  termios raw = found;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool TerminalGuard::capture(int inputFd, int outputFd, std::string_view startSequence, std::string_view endSequence) {
  termios found{};
  if (::tcgetattr(inputFd, &found) != 0) return false;
  state.input = inputFd;
  state.output = outputFd;
  state.found = found;
  state.raw = rawSettings(found);
  state.start.assign(startSequence);
  state.end.assign(endSequence);
  state.captured = true;
  return true;
}

void TerminalGuard::enterRaw() {
  if (!state.captured) return;
  const int savedErrno = errno;
  if (rawOn.load()) writeFully(state.output, state.end.bytes, state.end.size);
  useRawSettings();
  writeFully(state.output, state.start.bytes, state.start.size);
  errno = savedErrno;
}

void TerminalGuard::leaveRaw() {
  if (!state.captured || !rawOn.load()) return;
  const int savedErrno = errno;
  writeFully(state.output, state.end.bytes, state.end.size);
  useFoundSettings();
  errno = savedErrno;
}

void TerminalGuard::useRawSettings() {
  if (!state.captured) return;
  const int savedErrno = errno;
  ::tcsetattr(state.input, TCSANOW, &state.raw);
  rawOn.store(true);
  errno = savedErrno;
}

void TerminalGuard::useFoundSettings() {
  if (!state.captured || !rawOn.exchange(false)) return;
  const int savedErrno = errno;
  ::tcsetattr(state.input, TCSANOW, &state.found);
  errno = savedErrno;
}

void TerminalGuard::cancelPartialOutput() {
  if (!state.captured || !rawOn.load()) return;
  const int savedErrno = errno;
  const std::string_view cancel = TerminalDriver::cancelSequence();
  writeFully(state.output, cancel.data(), cancel.size());
  errno = savedErrno;
}

bool TerminalGuard::isRaw() { return rawOn.load(); }

}  // namespace meridante
