// The terminal's input: bytes through the key decoder, waits until its deadlines, queries and the replies due.
#include "console/posix/TerminalInputPort.h"

#include <algorithm>
#include <utility>

#include "console/terminal/TerminalDriver.h"

namespace meridante {
namespace {

// The smaller of two timeouts, negative meaning none.
std::int64_t sooner(std::int64_t a, std::int64_t b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

// Marks a query as waiting for its reply for as long as it lives.
class Querying {
 public:
  explicit Querying(bool& flag) : flag_(flag) { flag_ = true; }
  ~Querying() { flag_ = false; }
  Querying(const Querying&) = delete;
  Querying& operator=(const Querying&) = delete;

 private:
  bool& flag_;
};

}  // namespace

PortWake TerminalInputPort::wait(int timeoutMs) {
  const std::int64_t until = timeoutMs < 0 ? -1 : nowMs() + timeoutMs;
  for (;;) {
    noteRepliesExpected();
    // Keys at hand are given at once, without asking the terminal again unless an event is known
    // to wait (then it is taken too).
    if (decoder_.hasKeys() && !eventWaiting()) return PortWake{.input = true};
    const std::int64_t now = nowMs();
    std::int64_t timeout = decoder_.hasKeys() ? 0 : until < 0 ? -1 : std::max<std::int64_t>(0, until - now);
    if (const auto deadline = decoder_.deadline())
      timeout = sooner(timeout, std::max<std::int64_t>(0, *deadline - now));
    PortWake wake = waitForBytes(static_cast<int>(timeout));
    readable_ = wake.input;
    decoder_.tick(nowMs());
    wake.input = wake.input || decoder_.hasKeys();
    if (wake.input || wake.resized || wake.continued || wake.gone || (querying_ && flushed_)) return wake;
    if (until >= 0 && nowMs() >= until) return wake;
  }
}

bool TerminalInputPort::read(std::vector<KeyEvent>& keys) {
  noteRepliesExpected();
  if (std::exchange(readable_, false)) {
    bytes_.clear();
    if (!readBytes(bytes_)) return false;
    decoder_.feed(bytes_, nowMs());
  }
  decoder_.tick(nowMs());
  while (const auto key = decoder_.nextKey()) keys.push_back(*key);
  // Outside a query, a reply is one that came late: read here, so that it is not typed.
  if (!querying_) dropReports();
  return true;
}

void TerminalInputPort::forgetKeys() {
  decoder_.tick(nowMs());
  dropReports();
  decoder_.clearKeys();
}

void TerminalInputPort::settle(PortWaits& waits) {
  // A key in progress is bounded by its own deadlines, a flood of them by the longest round trip.
  const std::int64_t keysUntil = nowMs() + kLongestRoundTripMs;
  for (;;) {
    const std::int64_t now = nowMs();
    if (due_ && now >= dueUntilMs_) {
      noteDue(std::nullopt);
      silent_ = true;
    }
    std::int64_t until = due_ ? dueUntilMs_ : now;
    if (const auto pending = decoder_.deadline()) until = std::max(until, std::min(*pending, keysUntil));
    if (const auto rest = decoder_.continuationDeadline()) until = std::max(until, std::min(*rest, keysUntil));
    if (until <= now || !waits.waitAside(static_cast<int>(until - now))) return;
  }
}

std::optional<CursorPosition> TerminalInputPort::childCursor(PortWaits& waits) {
  return query<CursorPosition>(waits, TerminalDriver::cursorPositionQuery());
}

void TerminalInputPort::setCharset(Charset charset) {
  TerminalPort::setCharset(charset);
  decoder_.setCharset(charset);
}

std::vector<TerminalReport> TerminalInputPort::collect(PortWaits& waits, std::string_view requests,
                                                       const AwaitedReply& awaited, bool awaitedOnly, int timeoutMs) {
  const Querying querying(querying_);
  if (awaited.cursorPosition) decoder_.expectCursorReport();
  std::int64_t sentMs = nowMs();
  std::int64_t deadline = sentMs + replyWaitMs(timeoutMs);
  std::vector<TerminalReport> reports;
  // A flush seen before the requests go out cannot have lost them.
  flushed_ = false;
  bool sentAgain = false;
  if (!sendQuery(requests, awaited)) return reports;
  for (;;) {
    while (auto report = nextReport()) {
      const bool last = awaited.is(*report);
      if (last || !awaitedOnly) reports.push_back(std::move(*report));
      if (!last) continue;
      // The flush may have lost nothing: replies to the requests sent twice may still come.
      if (sentAgain) {
        lateUntilMs_ = sentMs + kLongestRoundTripMs;
        if (awaited.cursorPosition) decoder_.expectCursorReport();
      }
      return reports;
    }
    if (std::exchange(flushed_, false)) {
      // The requests or their replies may be lost: sent again, and waited for as long again.
      sentMs = nowMs();
      deadline = sentMs + replyWaitMs(timeoutMs);
      sentAgain = true;
      if (!sendQuery(requests, awaited)) return reports;
    }
    const std::int64_t left = deadline - nowMs();
    if (left <= 0 || !waits.waitAside(static_cast<int>(left))) return reports;
  }
}

void TerminalInputPort::noteRepliesExpected() {
  const std::int64_t now = nowMs();
  decoder_.expectReplies(querying_ || (due_ && now < dueUntilMs_) || now < lateUntilMs_);
  while (!asked_.empty() && asked_.front().untilMs <= now) asked_.pop_front();
  std::string late;  // at most three characters: never allocated
  for (std::size_t i = 0; i < kStringIntroducers.size(); ++i) {
    if (std::any_of(asked_.begin(), asked_.end(), [&](const AskedBatch& batch) { return batch.strings[i] > 0; }))
      late += kStringIntroducers[i];
  }
  decoder_.expectLateStrings(late);
}

std::optional<TerminalReport> TerminalInputPort::nextReport() {
  auto report = decoder_.nextReport();
  if (!report) return report;
  answers_ = true;
  silent_ = false;
  if (due_ && due_->is(*report)) noteDue(std::nullopt);
  noteAnswered(*report);
  return report;
}

void TerminalInputPort::dropReports() {
  while (nextReport()) {
  }
}

bool TerminalInputPort::sendQuery(std::string_view requests, const AwaitedReply& last) {
  // A terminal that let a reply pass the longest round trip is not waited for again, until it
  // answers. Noted before the requests go out, so that an end by a signal meanwhile waits too.
  if (!silent_) {
    dueUntilMs_ = nowMs() + kLongestRoundTripMs;
    noteDue(last);
  }
  if (!send(requests)) {
    noteDue(std::nullopt);
    return false;
  }
  noteAsked(requests, last);
  return true;
}

void TerminalInputPort::noteAskedAhead(std::string_view requests) { countStrings(requests, askedAhead_); }

void TerminalInputPort::countStrings(std::string_view requests, AskedStrings& strings) {
  for (std::size_t at = requests.find('\x1b'); at != std::string_view::npos && at + 1 < requests.size();
       at = requests.find('\x1b', at + 1)) {
    if (const std::size_t i = kStringIntroducers.find(requests[at + 1]); i != std::string_view::npos) ++strings[i];
  }
}

void TerminalInputPort::noteAsked(std::string_view requests, const AwaitedReply& last) {
  AskedBatch batch{.strings = std::exchange(askedAhead_, {}), .last = last, .untilMs = nowMs() + kLateReplyMs};
  countStrings(requests, batch.strings);
  if (asked_.size() == kAskedBatches) asked_.pop_front();
  asked_.push_back(batch);
}

void TerminalInputPort::noteAnswered(const TerminalReport& report) {
  if (const std::size_t i = kStringIntroducers.find(replyIntroducerOf(report)); i != std::string_view::npos) {
    const auto batch =
        std::find_if(asked_.begin(), asked_.end(), [&](const AskedBatch& b) { return b.strings[i] > 0; });
    if (batch != asked_.end()) --batch->strings[i];
  }
  // A terminal answers in order: the reply that ends a batch comes after every answer to it and
  // to the batches before it.
  const auto ended = std::find_if(asked_.begin(), asked_.end(), [&](const AskedBatch& b) { return b.last.is(report); });
  if (ended != asked_.end()) asked_.erase(asked_.begin(), ended + 1);
}

void TerminalInputPort::noteDue(std::optional<AwaitedReply> reply) {
  due_ = reply;
  noteReplyDue(reply ? reply->form : ReplyForm{}, reply ? dueUntilMs_ : 0);
}

int TerminalInputPort::replyWaitMs(int timeoutMs) const {
  return answers_ && !silent_ ? kLongestRoundTripMs : timeoutMs;
}

}  // namespace meridante
