// The terminal guard: raw mode on and off from fixed storage, safe to call from signal handlers.
#include "console/posix/TerminalGuard.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "console/posix/PosixClock.h"
#include "console/posix/ReplyWatch.h"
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

// A sequence that the program replaces while a handler may read it: two copies, the one being
// replaced and the whole one that a handler reads.
class SwappedSequence {
 public:
  void assign(std::string_view text) {
    const int next = 1 - current_.load();
    copies_[next].assign(text);
    current_.store(next);
  }
  const Sequence& get() const { return copies_[current_.load()]; }

 private:
  Sequence copies_[2];
  std::atomic<int> current_{0};
  static_assert(std::atomic<int>::is_always_lock_free, "the index must be usable from signal handlers");
};

// Written once before any handler is installed, then only read.
struct GuardState {
  int input = -1;
  int output = -1;
  termios found{};
  termios raw{};
  bool captured = false;
};

GuardState state;
// Written before the first picture is noted, then only read.
Sequence pictureRemoval;
// Replaced once the terminal has told what it takes and its modes, and after every frame.
SwappedSequence currentStart;
SwappedSequence currentEnd;
SwappedSequence currentLeave;
std::atomic<bool> rawOn{false};
std::atomic<bool> pictureShown{false};
static_assert(std::atomic<bool>::is_always_lock_free, "flags must be usable from signal handlers");

// The longest a signal handler waits for a terminal that does not take its bytes.
constexpr std::int64_t kSignalWriteBoundMs = 250;

// The reply on its way: until when (0: none), and the private marker and final byte of the
// control sequence that ends it (a final byte of 0: unknown).
std::atomic<std::int64_t> replyDueUntil{0};
std::atomic<char> replyMarker{0};
std::atomic<char> replyFinal{0};
static_assert(std::atomic<std::int64_t>::is_always_lock_free,
              "the reply's deadline must be usable from signal handlers");
static_assert(std::atomic<char>::is_always_lock_free, "the reply's end must be usable from signal handlers");

// write(2) until done; gives up on any error but EINTR.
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

void writeSequence(int fd, const Sequence& sequence) { writeFully(fd, sequence.bytes, sequence.size); }

// Writes from a signal handler: never blocks, and gives up at the deadline. The descriptor is
// non-blocking only for the write (its file description is shared with the shell).
class BoundedWriter {
 public:
  explicit BoundedWriter(int fd)
      : fd_(fd), flags_(::fcntl(fd, F_GETFL)), deadline_(monotonicMs() + kSignalWriteBoundMs) {
    if (flags_ >= 0) ::fcntl(fd_, F_SETFL, flags_ | O_NONBLOCK);
  }
  ~BoundedWriter() {
    if (flags_ >= 0) ::fcntl(fd_, F_SETFL, flags_);
  }
  BoundedWriter(const BoundedWriter&) = delete;
  BoundedWriter& operator=(const BoundedWriter&) = delete;

  void write(const Sequence& sequence) { write(sequence.bytes, sequence.size); }
  void write(const char* bytes, std::size_t size) {
    if (flags_ < 0) return;
    while (size > 0) {
      const ssize_t n = ::write(fd_, bytes, size);
      if (n > 0) {
        bytes += n;
        size -= static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        const std::int64_t left = deadline_ - monotonicMs();
        if (left <= 0) return;
        pollfd out{fd_, POLLOUT, 0};
        ::poll(&out, 1, static_cast<int>(left));
        continue;
      }
      return;
    }
  }

 private:
  int fd_;
  int flags_;
  std::int64_t deadline_;
};

// Ends any control sequence that a write interrupted by a signal may have left half sent, so that
// what follows is read from a clean state.
void writeCancel(BoundedWriter& out) {
  const std::string_view cancel = TerminalDriver::cancelSequence();
  out.write(cancel.data(), cancel.size());
}

// Reads and drops the terminal's input until the reply that is due has ended, or until its
// deadline or the given one passes, or the terminal hangs up. Raw mode must be on: every byte
// is readable as it comes.
void dropDueReply(int input, std::int64_t deadlineMs) {
  const std::int64_t due = replyDueUntil.load();
  if (due == 0) return;
  const std::int64_t until = due < deadlineMs ? due : deadlineMs;
  ReplyWatch end(replyMarker.load(), replyFinal.load());
  char bytes[256];
  for (;;) {
    const std::int64_t left = until - monotonicMs();
    if (left <= 0) return;
    pollfd in{input, POLLIN, 0};
    const int ready = ::poll(&in, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (in.revents & POLLIN) == 0) return;
    const ssize_t n = ::read(input, bytes, sizeof bytes);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    for (ssize_t i = 0; i < n; ++i) {
      if (end.step(static_cast<unsigned char>(bytes[i]))) {
        replyDueUntil.store(0);
        return;
      }
    }
  }
}

}  // namespace

termios rawSettings(const termios& found) {
  termios raw = found;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool lineFeedReturns(const termios& settings) {
  return (settings.c_oflag & OPOST) != 0 && (settings.c_oflag & ONLCR) != 0;
}

bool TerminalGuard::capture(int inputFd, int outputFd, std::string_view startSequence, std::string_view endSequence) {
  termios found{};
  if (::tcgetattr(inputFd, &found) != 0) return false;
  state.input = inputFd;
  state.output = outputFd;
  state.found = found;
  state.raw = rawSettings(found);
  currentStart.assign(startSequence);
  currentEnd.assign(endSequence);
  state.captured = true;
  return true;
}

void TerminalGuard::setReplyDue(ReplyForm form, std::int64_t untilMs) {
  replyDueUntil.store(0);
  replyMarker.store(form.marker);
  replyFinal.store(form.final);
  replyDueUntil.store(untilMs);
}

void TerminalGuard::setPictureRemoval(std::string_view bytes) { pictureRemoval.assign(bytes); }

void TerminalGuard::notePicture(bool shown) { pictureShown.store(shown); }

void TerminalGuard::setStartSequence(std::string_view bytes) { currentStart.assign(bytes); }

void TerminalGuard::setEndSequence(std::string_view bytes) { currentEnd.assign(bytes); }

void TerminalGuard::setLeavePosition(std::string_view bytes) { currentLeave.assign(bytes); }

void TerminalGuard::enterRaw(std::string_view first) {
  if (!state.captured) return;
  const int savedErrno = errno;
  if (rawOn.load()) writeSequence(state.output, currentEnd.get());
  useRawSettings();
  writeFully(state.output, first.data(), first.size());
  writeSequence(state.output, currentStart.get());
  errno = savedErrno;
}

void TerminalGuard::leaveRaw() {
  if (!state.captured || !rawOn.load()) return;
  const int savedErrno = errno;
  if (pictureShown.load()) writeFully(state.output, pictureRemoval.bytes, pictureRemoval.size);
  writeSequence(state.output, currentEnd.get());
  writeSequence(state.output, currentLeave.get());
  ::tcsetattr(state.input, TCSANOW, &state.found);
  // Cleared last: a signal that comes meanwhile gives the terminal back once more.
  pictureShown.store(false);
  rawOn.store(false);
  errno = savedErrno;
}

void TerminalGuard::leaveRawFromSignal(std::int64_t deadlineMs) {
  if (!state.captured || !rawOn.load()) return;
  const int savedErrno = errno;
  {
    BoundedWriter out(state.output);
    writeCancel(out);
    if (pictureShown.load()) out.write(pictureRemoval.bytes, pictureRemoval.size);
    out.write(currentEnd.get());
    out.write(currentLeave.get());
  }
  dropDueReply(state.input, deadlineMs);
  ::tcsetattr(state.input, TCSANOW, &state.found);
  pictureShown.store(false);
  rawOn.store(false);
  errno = savedErrno;
}

void TerminalGuard::enterRawFromSignal() {
  if (!state.captured) return;
  const int savedErrno = errno;
  const bool wasRaw = rawOn.load();
  ::tcsetattr(state.input, TCSANOW, &state.raw);
  rawOn.store(true);
  {
    BoundedWriter out(state.output);
    writeCancel(out);
    if (wasRaw) out.write(currentEnd.get());
    out.write(currentStart.get());
  }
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

void TerminalGuard::restoreFoundSettings() {
  if (state.captured) ::tcsetattr(state.input, TCSADRAIN, &state.found);
}

bool TerminalGuard::isRaw() { return rawOn.load(); }

}  // namespace meridante
