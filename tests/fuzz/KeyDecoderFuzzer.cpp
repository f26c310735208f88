// Fuzzes the terminal input decoder, UTF-8 and Latin-1, with any bytes split in any way, keys and replies at any times.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/CodePage860.h"
#include "console/ScanCodes.h"
#include "console/terminal/KeyDecoder.h"
#include "console/terminal/KeySequenceTable.h"

// How the stream is split across reads never changes what it decodes to, and a printable run
// that follows a pause after any garbage comes out byte for byte, neither lost nor invented.
// Keys, text, pastes and (while a reply is expected) replies, their bytes apart by any gap under
// the second that a sequence waits and their starts by any gap at all, the decoder's deadlines
// met as a backend meets them: each comes out as what it decodes to when it comes whole, text as
// its characters, an Esc that a pause gave taken back by the key it began, and nothing else; so
// no printable character, no pasted byte and no reply is ever a control key. A Latin-1 terminal's
// bytes from 0xA0 on are its characters, typed, with Alt or pasted, and its C1 bytes nothing.
// Parameters of any length, more than 20 digits too, change none of this; nor do strings asked
// before that come after their wait, whole and quickly in an answer's form: they are replies.
// The strings that the terminal's entry names are their keys; PuTTY's arrows are plain in the
// form of its cursor-key mode and Ctrl in the other.
namespace {

using meridante::EntryKey;
using meridante::KeyDecoder;
using meridante::KeyEvent;
namespace scan = meridante::scan;

struct Decoded {
  std::vector<KeyEvent> keys;
  std::vector<std::size_t> reports;  // their kinds
  bool operator==(const Decoded&) const = default;
};

void drain(KeyDecoder& decoder, Decoded& out) {
  while (const auto key = decoder.nextKey()) out.keys.push_back(*key);
  while (const auto report = decoder.nextReport()) out.reports.push_back(report->index());
}

// Reads the fuzzer's bytes as choices; zeros once they run out.
class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  unsigned next() { return at_ < size_ ? data_[at_++] : 0; }
  template <typename T, std::size_t N>
  const T& pick(const T (&table)[N]) {
    return table[next() % N];
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr KeyEvent ch(char c) { return KeyEvent::character(static_cast<std::uint8_t>(c)); }

// Keys whose sequence begins with ESC and an introducer, as terminals send them, and sequences
// that name no key (focus, mouse).
// clang-format off
const std::string_view kKeySequences[] = {
    "\x1b[A",  "\x1b[1;5D",    "\x1bOP",  "\x1b[24~", "\x1b[[A", "\x1b[97u",      "\x1b[9829u",
    "\x1b[99;5u", "\x1b[27;2;65~", "\x1bOM", "\x1b[5D", "\x1b[2$", "\x1b[1;2;3I", "\x1b[I", "\x1b[M #!",
    "\x1b[1;123456789012345678901234D", "\x1b[340282366920938463463374607431768211457u",
    "\x1b[27;5;1000000000000000000000099~", "\x1b[99999999999999999999999~",
};
// Replies to the program's queries; strings only while one is expected.
const std::string_view kCsiReplies[] = {"\x1b[?62;4;22c", "\x1b[6;16;8t", "\x1b[?1;2c", "\x1b[12;40R", "\x1b[?1049;2$y",
                                        "\x1b[?62;400000000000000000000000000000;22c",
                                        "\x1b[6;123456789012345678901;8t", "\x1b[?25;18446744073709551617$y"};
// clang-format on
// The first four are answers in the form a string asked earlier may still come in after its wait.
const std::string_view kStringReplies[] = {"\x1bP1$r0;48:2::1:2:3m\x1b\\", "\x1b_Gi=31;OK\x1b\\",
                                           "\x1b_Gi=31;ENOENT:x\x1b\\", "\x1b]11;rgb:0000/0000/0000\x07",
                                           "\x1bP>|term(1)\x1b\\"};
constexpr std::size_t kLateReplies = 4;
// Characters typed as UTF-8: in the code page, glyphs of its control range, and outside it.
const std::string_view kCharacters[] = {"ç", "Ã", "π", "♥", "§", "←", "♪", "◘", "⌂", "€", "日", "😀"};
// Gaps between two bytes of one key or reply, and between two of them, in milliseconds.
const std::int64_t kInnerGaps[] = {0, 1, 50, 99, 100, 101, 150, 250, 400, 999};
const std::int64_t kOuterGaps[] = {0, 1, 99, 100, 150, 400, 999, 1000, 1500, 3000};

KeyEvent keyOfCodePoint(char32_t c) {
  const auto byte = meridante::codePage860Byte(c);
  return byte ? KeyEvent::typedCharacter(*byte) : KeyEvent::unknown();
}

KeyEvent keyOfCharacter(std::string_view utf8) {
  std::size_t i = 0;
  return keyOfCodePoint(*meridante::decodeUtf8(utf8, i));
}

struct Piece {
  std::string bytes;
  std::vector<KeyEvent> keys;
  std::size_t reports = 0;
  bool quick = false;      // its bytes come less than the Esc pause apart (Alt with a key)
  bool thenPause = false;  // a second passes before the next (a lone Esc)
};

// How the terminal writes the bytes from 0x80 on.
// Key strings that terminfo entries name: st's Delete and Insert (which the table would read as
// F1 and as no key), rxvt's Ctrl+Left and Home, and some of the test's own, one of them of a form
// the table reads as another key. None of them is an arrow of the forms PuTTY swaps.
const EntryKey kEntryKeys[] = {
    {"\x1b[P", KeyEvent::extended(scan::kDelete)},     {"\x1b[4h", KeyEvent::extended(scan::kInsert)},
    {"\x1bOd", KeyEvent::extended(scan::kCtrlLeft)},   {"\x1b[7~", KeyEvent::extended(scan::kHome)},
    {"\x1b[24;9~", KeyEvent::extended(scan::kInsert)}, {"\x1bOz", KeyEvent::extended(scan::kCtrlRight)},
};

// Whether strings asked before may still come late (their wait is over, no reply is expected);
// whether the terminal's entry names key strings; PuTTY's cursor-key mode, where it is PuTTY.
struct Link {
  bool repliesExpected = false;
  bool latin1 = false;
  bool lateStrings = false;
  bool entryKeys = false;
  std::optional<bool> puttyApplication{};
};

Link linkOf(unsigned bits) {
  Link link{.repliesExpected = (bits & 1) != 0,
            .latin1 = (bits & 2) != 0,
            .lateStrings = (bits & 4) != 0,
            .entryKeys = (bits & 8) != 0};
  if ((bits & 0x30) != 0) link.puttyApplication = (bits & 0x30) == 0x30;
  return link;
}

KeyDecoder decoderFor(Link link) {
  KeyDecoder decoder;
  decoder.expectReplies(link.repliesExpected);
  if (link.latin1) decoder.setCharset(meridante::Charset::Latin1);
  if (link.lateStrings) decoder.expectLateStrings(meridante::kStringIntroducers);
  if (link.entryKeys) decoder.setEntryKeys(kEntryKeys);
  decoder.setPuttyArrows(link.puttyApplication);
  return decoder;
}

// A character as the terminal sends it: UTF-8, or its Latin-1 byte (a C1 byte: nothing).
Piece typedCharacter(Choices& in, Link link) {
  Piece p;
  if (!link.latin1) {
    const std::string_view c = in.pick(kCharacters);
    p.bytes = std::string(c);
    p.keys = {keyOfCharacter(c)};
    return p;
  }
  const auto byte = static_cast<unsigned char>(0x80 + in.next() % 0x80);
  p.bytes = std::string(1, static_cast<char>(byte));
  if (byte >= 0xA0) p.keys = {keyOfCodePoint(byte)};
  return p;
}

// What bytes decode to when they come whole.
Piece whole(std::string bytes, Link link) {
  KeyDecoder decoder = decoderFor(link);
  decoder.feed(bytes, 0);
  decoder.tick(KeyDecoder::kSequenceTimeoutMs);
  Piece p;
  p.bytes = std::move(bytes);
  while (const auto key = decoder.nextKey()) p.keys.push_back(*key);
  while (decoder.nextReport()) ++p.reports;
  return p;
}

Piece nextPiece(Choices& in, Link link) {
  Piece p;
  switch (in.next() % 8) {
    case 0: {
      const char c = static_cast<char>(0x20 + in.next() % 95);
      p.bytes = std::string(1, c);
      p.keys = {ch(c)};
      break;
    }
    case 1:
      p = typedCharacter(in, link);
      break;
    case 2: {
      // A key of the table, one that the entry names (that key, whatever the table says), or a
      // Left or Right arrow in either form: PuTTY's other form is the Ctrl arrow, in its mode.
      const unsigned which = in.next();
      if (which % 4 == 0 && link.entryKeys) {
        const EntryKey& key = in.pick(kEntryKeys);
        p.bytes = key.bytes;
        p.keys = {key.key};
      } else if (which % 4 == 1) {
        const bool ss3 = (which & 4) != 0;
        const bool right = (which & 8) != 0;
        p.bytes = std::string(ss3 ? "\x1bO" : "\x1b[") + (right ? 'C' : 'D');
        const bool ctrl = link.puttyApplication && *link.puttyApplication != ss3;
        p.keys = {KeyEvent::extended(right ? (ctrl ? scan::kCtrlRight : scan::kRight)
                                           : (ctrl ? scan::kCtrlLeft : scan::kLeft))};
      } else {
        p = whole(std::string(in.pick(kKeySequences)), link);
      }
      break;
    }
    case 3: {
      // Alt with a key that opens no sequence, or with a character.
      static constexpr std::string_view kAltKeys = "abcdefghijklmnoqrstuvwxyzS0123456789-=;',./\\`!+";
      const std::string key =
          in.next() % 4 ? std::string(1, kAltKeys[in.next() % kAltKeys.size()]) : typedCharacter(in, link).bytes;
      p = whole("\x1b" + key, link);
      p.quick = true;
      break;
    }
    case 4:
    case 5:
      // A string is a reply only while one is expected: otherwise it is no reply, but keys or
      // text. A reply in a control sequence may come late, when none is expected any more; a
      // string asked before, when it comes whole, quickly and in an answer's form.
      if (in.next() % 2) {
        p = whole(std::string(in.pick(kCsiReplies)), link);
      } else if (link.repliesExpected) {
        p = whole(std::string(in.pick(kStringReplies)), link);
      } else if (link.lateStrings) {
        p = whole(std::string(kStringReplies[in.next() % kLateReplies]), link);
        p.quick = true;
      } else {
        p.bytes = "x";
        p.keys = {ch('x')};
        break;
      }
      if (!p.keys.empty()) std::abort();
      break;
    case 6: {
      // Pasted text: control bytes are glyphs, NUL nothing, sequences their bytes, characters
      // themselves.
      p.bytes = "\x1b[200~";
      const unsigned length = in.next() % 8;
      for (unsigned i = 0; i < length; ++i) {
        const unsigned choice = in.next();
        if (choice >= 0xE0) {
          const Piece c = typedCharacter(in, link);
          p.bytes += c.bytes;
          p.keys.insert(p.keys.end(), c.keys.begin(), c.keys.end());
          continue;
        }
        const auto b = static_cast<std::uint8_t>(choice % 0x80);
        if (b == 0x1b) {  // always with more, so that no paste's end is pasted
          p.bytes += "\x1b[D";
          p.keys.insert(p.keys.end(), {KeyEvent::typedCharacter(0x1b), ch('['), ch('D')});
          continue;
        }
        p.bytes += static_cast<char>(b);
        if (b != 0) p.keys.push_back(KeyEvent::typedCharacter(b));
      }
      p.bytes += "\x1b[201~";
      break;
    }
    default:
      p.bytes = "\x1b";
      p.keys = {ch(27)};
      p.thenPause = true;
      break;
  }
  return p;
}

void checkTimedPieces(const std::uint8_t* data, std::size_t size) {
  Choices in(data, size);
  const unsigned setup = in.next();
  const Link link = linkOf(setup);
  KeyDecoder decoder = decoderFor(link);
  std::vector<KeyEvent> expectedKeys;
  std::size_t expectedReports = 0;
  Decoded out;
  std::int64_t now = 0;
  bool pauseFirst = false;
  // The backend's way: tick at each deadline that passes before the next bytes, taking the keys
  // out at some of them, then feed.
  auto feedAt = [&](std::int64_t at, std::string_view bytes) {
    while (const auto due = decoder.deadline()) {
      if (*due > at) break;
      decoder.tick(*due);
      if (in.next() % 2) drain(decoder, out);
    }
    decoder.feed(bytes, at);
    if (in.next() % 2) drain(decoder, out);
    now = at;
  };
  for (int count = 0; !in.empty() && count < 64; ++count) {
    const Piece piece = nextPiece(in, link);
    std::int64_t gap = in.pick(kOuterGaps);
    if (pauseFirst) gap = std::max<std::int64_t>(gap, KeyDecoder::kSequenceTimeoutMs);
    std::int64_t at = now + gap;
    for (std::size_t i = 0; i < piece.bytes.size(); ++i) {
      if (i > 0) {
        std::int64_t inner = in.pick(kInnerGaps);
        if (piece.quick) inner %= KeyDecoder::kEscapeTimeoutMs;
        at += inner;
      }
      feedAt(at, std::string_view(piece.bytes).substr(i, 1));
    }
    pauseFirst = piece.thenPause;
    expectedKeys.insert(expectedKeys.end(), piece.keys.begin(), piece.keys.end());
    expectedReports += piece.reports;
  }
  feedAt(now + 3 * KeyDecoder::kSequenceTimeoutMs, "z");
  expectedKeys.push_back(ch('z'));
  drain(decoder, out);

  // An Esc that the key after it takes back was no key; after a sequence that names none, the
  // next key takes it back (the closing "z" at the latest).
  std::vector<KeyEvent> keys;
  for (KeyEvent key : out.keys) {
    if (key.continuesEsc) {
      if (keys.empty() || !(keys.back() == KeyEvent::character(27))) std::abort();
      keys.pop_back();
      key.continuesEsc = false;
    }
    keys.push_back(key);
  }

  if (keys != expectedKeys || out.reports.size() != expectedReports) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  checkTimedPieces(data, size);

  const std::uint8_t splitSeed = data[0];
  const bool expectReport = data[1] & 1;
  const Link link = linkOf(data[1] >> 1);
  const std::string_view stream(reinterpret_cast<const char*>(data) + 2, size - 2);

  // Whole, then split into pieces whose lengths come from the seed, all at one time.
  KeyDecoder whole = decoderFor(link);
  KeyDecoder split = decoderFor(link);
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

  // After the garbage and a pause, a printable run decodes to exactly its characters: "ção" in
  // the terminal's set, the code page's 0x87, 0x84 and "o".
  static constexpr std::string_view kRun = "Redo 123 from start!~ ";
  static constexpr std::string_view kLetters[] = {"\u00e7\u00e3o", "\xe7\xe3o"};
  static constexpr std::uint8_t kLetterCodes[] = {0x87, 0x84, 'o'};
  KeyDecoder decoder = decoderFor(link);
  decoder.feed(stream, 0);
  decoder.tick(KeyDecoder::kSequenceTimeoutMs);
  Decoded before;
  drain(decoder, before);
  decoder.feed(std::string(kRun) + std::string(kLetters[link.latin1 ? 1 : 0]), 2 * KeyDecoder::kSequenceTimeoutMs);
  decoder.tick(3 * KeyDecoder::kSequenceTimeoutMs);
  Decoded after;
  drain(decoder, after);
  std::vector<KeyEvent> expected;
  for (const char c : kRun) expected.push_back(KeyEvent::character(static_cast<std::uint8_t>(c)));
  for (const std::uint8_t code : kLetterCodes) expected.push_back(KeyEvent::character(code));
  if (after.keys != expected) std::abort();
  return 0;
}
