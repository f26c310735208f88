// Whole writes and bounded waits on file descriptors, retried across signals.
#include "console/posix/FdIo.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace meridante {

// Two independent helpers around poll(2): writeAll alternates writes with waits until the whole
// view is out, and waitForInput makes a single wait and turns the poll results into flags.
bool writeAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n > 0) {
      data += n;
      left -= static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A full non-blocking descriptor is waited for without limit; an interrupted poll just leads
    // to another write.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{fd, POLLOUT, 0};
      if (::poll(&out, 1, -1) < 0 && errno != EINTR) return false;
      if ((out.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return false;
      continue;
    }
    return false;
  }
  return true;
}

WaitResult waitForInput(int terminalFd, int wakeFd, int timeoutMs) {
  pollfd fds[2] = {{terminalFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  // A negative wakeFd is left out of the poll, and wake then stays false.
  const nfds_t count = wakeFd >= 0 ? 2 : 1;
  WaitResult result;
  if (::poll(fds, count, timeoutMs) <= 0) return result;
  result.input = (fds[0].revents & POLLIN) != 0;
  // poll reports these unasked, and input can be set along with hangup while unread bytes remain.
  result.hangup = (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  result.wake = count == 2 && (fds[1].revents & POLLIN) != 0;
  return result;
}

}  // namespace meridante
