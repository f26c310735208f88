// Fuzzes the terminal input decoder with any byte stream, split across reads in any way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/KeyDecoder.h"

// How the stream is split across reads never changes what it decodes to, and a printable run
// that follows a pause after any garbage comes out byte for byte, neither lost nor invented.
namespace {

using meridante::KeyDecoder;
using meridante::KeyEvent;
using meridante::TerminalReport;

struct Decoded {
  std::vector<KeyEvent> keys;
  std::vector<TerminalReport::Kind> reports;
  bool operator==(const Decoded&) const = default;
};

void drain(KeyDecoder& decoder, Decoded& out) {
  while (const auto key = decoder.nextKey()) out.keys.push_back(*key);
  while (const auto report = decoder.nextReport()) out.reports.push_back(report->kind);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t splitSeed = data[0];
  const bool expectReport = data[1] & 1;
  const std::string_view stream(reinterpret_cast<const char*>(data) + 2, size - 2);

  // Whole, then split into pieces whose lengths come from the seed, all at one time.
  KeyDecoder whole;
  KeyDecoder split;
  if (expectReport) {
    whole.expectCursorReport();
    split.expectCursorReport();
  }
  whole.feed(stream, 0);
  std::size_t at = 0;
  std::uint32_t state = splitSeed * 2654435761u + 1;
  while (at < stream.size()) {
    state = state * 1103515245u + 12345u;
    const std::size_t length = 1 + (state >> 16) % 7;
    split.feed(stream.substr(at, length), 0);
    at += length;
  }
  whole.tick(KeyDecoder::kSequenceTimeoutMs);
  split.tick(KeyDecoder::kSequenceTimeoutMs);
  Decoded a;
  Decoded b;
  drain(whole, a);
  drain(split, b);
  if (!(a == b)) std::abort();

  // After the garbage and a pause, a printable run decodes to exactly its bytes.
  static constexpr std::string_view kRun = "Redo 123 from start!~";
  KeyDecoder decoder;
  decoder.feed(stream, 0);
  decoder.tick(KeyDecoder::kSequenceTimeoutMs);
  Decoded before;
  drain(decoder, before);
  decoder.feed(kRun, 2 * KeyDecoder::kSequenceTimeoutMs);
  decoder.tick(3 * KeyDecoder::kSequenceTimeoutMs);
  Decoded after;
  drain(decoder, after);
  if (after.keys.size() != kRun.size()) std::abort();
  for (std::size_t i = 0; i < kRun.size(); ++i) {
    if (!(after.keys[i] == KeyEvent::character(static_cast<std::uint8_t>(kRun[i])))) std::abort();
  }
  return 0;
}
