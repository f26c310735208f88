// A terminal's port whose keys come as the terminal's bytes: the key decoder, the queries and the replies due.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "console/backend/TerminalPort.h"
#include "console/terminal/KeyDecoder.h"
#include "console/terminal/TerminalReport.h"

namespace meridante {

// How long a query waits for a terminal that has not answered one yet.
inline constexpr int kQueryTimeoutMs = 300;
// The longest round trip to a terminal: a terminal that answers is waited for this long, and no
// reply may still be on its way when the terminal is handed over or given back.
inline constexpr int kLongestRoundTripMs = 2000;
// How long after it was asked a string still to come is read as its reply and not typed, however
// late it comes (over a congested link, from a terminal that was not read meanwhile).
inline constexpr int kLateReplyMs = 60000;

// The reply that ends a query's wait: which report it is, its form (see kReplyForm), and
// whether it is the cursor's position (a CSI row;col R is a key too, outside such a wait).
struct AwaitedReply {
  bool (*is)(const TerminalReport&);
  ReplyForm form;
  bool cursorPosition;
};

template <typename Report>
constexpr AwaitedReply awaitedReply() {
  return {[](const TerminalReport& report) { return std::holds_alternative<Report>(report); }, kReplyForm<Report>,
          std::is_same_v<Report, CursorPosition>};
}

// Decodes what the platform reads into keys (see KeyDecoder: every split-key rule is there) and
// picks out the terminal's replies: to the queries sent through it, which wait through the core
// (PortWaits) so that keys typed meanwhile stay queued; and those still on their way after a
// query gave up, so that they are read here and not typed: the strings asked stay replies while
// they may still come (see KeyDecoder: a late one is a reply only when it comes whole), until
// their answers, or the reply that ends their batch (a terminal answers in order), have come, or
// kLateReplyMs have passed. A terminal that has answered once is
// waited for up to the longest round trip; one that let a reply pass that long is not waited for
// again until it answers. A query that waits when the terminal's queues are flushed sends its
// requests again. The platform gives the bytes, its waits, the flushes and where an end by a
// signal learns of a reply due.
class TerminalInputPort : public TerminalPort {
 public:
  using TerminalPort::TerminalPort;

  // Also wakes when a lone ESC or a sequence broken off has become a key.
  PortWake wait(int timeoutMs) final;
  bool read(std::vector<KeyEvent>& keys) final;
  void forgetKeys() final;
  // Waits, at most until the longest round trip has passed, for a reply that is still due, so
  // that this program reads it and not the child or the shell after it; also for the rest of a
  // key in progress, and of one whose ESC was given as Esc less than a second before.
  void settle(PortWaits& waits) final;
  // Asks the terminal where the cursor is.
  std::optional<CursorPosition> childCursor(PortWaits& waits) override;
  // Also how the terminal's bytes from 0x80 on are read (UTF-8 until set): see KeyDecoder.
  void setCharset(Charset charset) override;
  // The key strings of the terminal's entry, and PuTTY's Ctrl+arrows: see KeyDecoder.
  void setEntryKeys(std::span<const EntryKey> keys) { decoder_.setEntryKeys(keys); }
  void setPuttyArrows(std::optional<bool> applicationCursorKeys) { decoder_.setPuttyArrows(applicationCursorKeys); }

  // Sends requests and collects every report until one of kind Last (included), or until the
  // wait has passed: timeoutMs, or the longest round trip once the terminal has answered a query.
  // Keys that arrive meanwhile stay queued; a reply that comes later is read and dropped.
  template <typename Last>
  std::vector<TerminalReport> queryUntil(PortWaits& waits, std::string_view requests, int timeoutMs = kQueryTimeoutMs) {
    return collect(waits, requests, awaitedReply<Last>(), false, timeoutMs);
  }
  // The same for one request and its report, the reports of other kinds dropped.
  template <typename Report>
  std::optional<Report> query(PortWaits& waits, std::string_view request, int timeoutMs = kQueryTimeoutMs) {
    std::vector<TerminalReport> reports = collect(waits, request, awaitedReply<Report>(), true, timeoutMs);
    if (reports.empty()) return std::nullopt;
    return std::get<Report>(std::move(reports.back()));
  }

 protected:
  // Blocks until bytes can be read, an event happens or timeoutMs have passed (negative: no
  // limit); `input` when bytes can be read.
  virtual PortWake waitForBytes(int timeoutMs) = 0;
  // What came in, without blocking; false when the other side is gone.
  virtual bool readBytes(std::string& bytes) = 0;
  // A reply ending in the final byte `final` (0: unknown) is on its way until untilMs (0: none is).
  virtual void noteReplyDue(ReplyForm /*form*/, std::int64_t /*untilMs*/) {}
  // The terminal's queues were flushed (by a keyboard signal typed for a child as the terminal
  // came back): requests sent and replies not yet read may be lost. Told from a wait for bytes.
  void noteFlushed() { flushed_ = true; }
  // Requests sent on their own, whose answers come before those of the next query (questions
  // sent with the start sequence): their strings are asked with that query's.
  void noteAskedAhead(std::string_view requests);

 private:
  // The one loop of every query: the reports until the awaited one, all or that one only.
  std::vector<TerminalReport> collect(PortWaits& waits, std::string_view requests, const AwaitedReply& awaited,
                                      bool awaitedOnly, int timeoutMs);
  // Tells the decoder whether a reply is expected now.
  void noteRepliesExpected();
  std::optional<TerminalReport> nextReport();
  void dropReports();
  // False when there is no terminal to send them to.
  bool sendQuery(std::string_view requests, const AwaitedReply& last);
  // The reply on its way (none: no longer), told to the platform too.
  void noteDue(std::optional<AwaitedReply> reply);
  int replyWaitMs(int timeoutMs) const;
  // The strings in requests sent, counted until they or the batch's last reply come.
  void noteAsked(std::string_view requests, const AwaitedReply& last);
  void noteAnswered(const TerminalReport& report);

  // The strings in requests not yet answered, by introducer (see kStringIntroducers).
  using AskedStrings = std::array<int, kStringIntroducers.size()>;
  static void countStrings(std::string_view requests, AskedStrings& strings);
  // A batch of requests sent, with its strings, and until when they may come.
  struct AskedBatch {
    AskedStrings strings{};
    AwaitedReply last;
    std::int64_t untilMs = 0;
  };

  KeyDecoder decoder_;
  // The last wait saw bytes that can be read.
  bool readable_ = false;
  // The terminal has answered a query; a reply did not come within the longest round trip.
  bool answers_ = false;
  bool silent_ = false;
  // The reply on its way, and until when it may come.
  std::optional<AwaitedReply> due_;
  std::int64_t dueUntilMs_ = 0;
  // A query waits for its reply.
  bool querying_ = false;
  // A wait saw the terminal's queues flushed.
  bool flushed_ = false;
  // Until then, replies to requests sent again may still come: read as replies, not waited for.
  std::int64_t lateUntilMs_ = 0;
  // The batches whose last reply has not come, oldest first, at most kAskedBatches of them.
  static constexpr std::size_t kAskedBatches = 8;
  std::deque<AskedBatch> asked_;
  AskedStrings askedAhead_{};
  // Reused by read, so that reading allocates nothing.
  std::string bytes_;
};

}  // namespace meridante
