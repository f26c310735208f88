// The key decoder: the table of byte sequences to key events, splits, slow lines, the timeouts, reports.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "console/terminal/KeyDecoder.h"

namespace meridante {
namespace {

KeyEvent ch(int code) { return KeyEvent::character(static_cast<std::uint8_t>(code)); }
KeyEvent ext(int scanCode) { return KeyEvent::extended(static_cast<std::uint8_t>(scanCode)); }
KeyEvent glyph(int code) { return KeyEvent::typedCharacter(static_cast<std::uint8_t>(code)); }
const KeyEvent unk = KeyEvent::unknown();

std::vector<KeyEvent> drainKeys(KeyDecoder& decoder) {
  std::vector<KeyEvent> keys;
  while (const auto key = decoder.nextKey()) keys.push_back(*key);
  return keys;
}

std::vector<TerminalReport> drainReports(KeyDecoder& decoder) {
  std::vector<TerminalReport> reports;
  while (auto report = decoder.nextReport()) reports.push_back(std::move(*report));
  return reports;
}

// The report as the kind it must be; a failure, and an empty one, when it is another.
template <typename Report>
Report as(const TerminalReport& report) {
  const Report* typed = std::get_if<Report>(&report);
  EXPECT_NE(typed, nullptr) << "a report of another kind, index " << report.index();
  return typed != nullptr ? *typed : Report{};
}

// Feeds each step's bytes at its time; a step without bytes is a tick.
void play(KeyDecoder& decoder, const std::vector<std::pair<std::int64_t, std::string>>& steps) {
  for (const auto& [at, bytes] : steps) {
    if (bytes.empty()) {
      decoder.tick(at);
    } else {
      decoder.feed(bytes, at);
    }
  }
}

// Feeds the bytes at once, then lets every timeout pass.
std::vector<KeyEvent> decode(std::string_view bytes, bool repliesExpected) {
  KeyDecoder decoder;
  decoder.expectReplies(repliesExpected);
  decoder.feed(bytes, 1000);
  decoder.tick(1000 + KeyDecoder::kSequenceTimeoutMs);
  return drainKeys(decoder);
}

std::string describe(const std::vector<KeyEvent>& keys) {
  std::string text;
  for (const KeyEvent& k : keys) {
    text += '(';
    text += std::to_string(k.code);
    text += ',';
    text += std::to_string(k.scan);
    if (k.glyphOnly) text += ",glyph";
    if (k.continuesEsc) text += ",after Esc";
    text += ')';
  }
  return text;
}

std::string printable(std::string_view bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == 0x1B) {
      text += "ESC ";
    } else if (c < 0x20 || c >= 0x7F) {
      text += "\\x" + std::to_string(c) + " ";
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

struct Case {
  std::string bytes;
  std::vector<KeyEvent> keys;
  bool repliesExpected = false;  // a query of the program's is outstanding
};

// Every sequence the decoder knows, with the events it must give.
const std::vector<Case> kTable = {
    // Printable ASCII and control codes.
    {"a", {ch('a')}}, {"Z", {ch('Z')}}, {" ", {ch(' ')}}, {"~", {ch('~')}}, {"5", {ch('5')}},
    {"\r", {ch(13)}}, {"\t", {ch(9)}}, {"\n", {ch(10)}}, {"\x7f", {ch(8)}}, {"\x08", {ch(8)}},
    {"\x03", {ch(3)}}, {"\x01", {ch(1)}}, {"\x11", {ch(0x11)}}, {"\x13", {ch(0x13)}}, {"\x1a", {ch(0x1A)}},
    {"\x1c", {ch(0x1C)}}, {"\x1d", {ch(0x1D)}}, {"\x1f", {ch(0x1F)}}, {std::string(1, '\0'), {ext(scan::kCtrlAt)}},
    {"\x1b", {ch(27)}},
    // UTF-8: Portuguese letters and the other characters of code page 860; the rest refused. A
    // character whose glyph is in the control range is that character, never the control key.
    {"ç", {ch(0x87)}}, {"Ç", {ch(0x80)}}, {"ã", {ch(0x84)}}, {"Ã", {ch(0x8E)}}, {"õ", {ch(0x94)}},
    {"é", {ch(0x82)}}, {"ê", {ch(0x88)}}, {"á", {ch(0xA0)}}, {"í", {ch(0xA1)}}, {"ó", {ch(0xA2)}},
    {"ú", {ch(0xA3)}}, {"à", {ch(0x85)}}, {"ô", {ch(0x93)}}, {"ü", {ch(0x81)}}, {"π", {ch(0xE3)}},
    {"€", {unk}}, {"日", {unk}}, {"😀", {unk}}, {"a€b", {ch('a'), unk, ch('b')}},
    {"♥", {glyph(0x03)}}, {"§", {glyph(0x15)}}, {"←", {glyph(0x1B)}}, {"♪", {glyph(0x0D)}}, {"◘", {glyph(0x08)}},
    {"⌂", {ch(0x7F)}},
    // Malformed UTF-8 is dropped without taking the bytes after it.
    {"\xff" "a", {ch('a')}}, {"\xc0\x80" "a", {ch('a')}}, {"\xc3" "a", {ch('a')}}, {"\xed\xa0\x80" "b", {ch('b')}},
    {"\xe2\x82", {}}, {"\x80" "c", {ch('c')}},
    // Cursor keys.
    {"\x1b[A", {ext(scan::kUp)}}, {"\x1b[B", {ext(scan::kDown)}}, {"\x1b[C", {ext(scan::kRight)}},
    {"\x1b[D", {ext(scan::kLeft)}}, {"\x1bOA", {ext(scan::kUp)}}, {"\x1bOB", {ext(scan::kDown)}},
    {"\x1bOC", {ext(scan::kRight)}}, {"\x1bOD", {ext(scan::kLeft)}},
    // Home and End in all their forms.
    {"\x1b[H", {ext(scan::kHome)}}, {"\x1b[F", {ext(scan::kEnd)}}, {"\x1bOH", {ext(scan::kHome)}},
    {"\x1bOF", {ext(scan::kEnd)}}, {"\x1b[1~", {ext(scan::kHome)}}, {"\x1b[4~", {ext(scan::kEnd)}},
    {"\x1b[7~", {ext(scan::kHome)}}, {"\x1b[8~", {ext(scan::kEnd)}},
    // The editing keys.
    {"\x1b[2~", {ext(scan::kInsert)}}, {"\x1b[3~", {ext(scan::kDelete)}}, {"\x1b[5~", {ext(scan::kPageUp)}},
    {"\x1b[6~", {ext(scan::kPageDown)}},
    // F1-F4 and the Linux console's F1-F5.
    {"\x1bOP", {ext(0x3B)}}, {"\x1bOQ", {ext(0x3C)}}, {"\x1bOR", {ext(0x3D)}}, {"\x1bOS", {ext(0x3E)}},
    {"\x1b[11~", {ext(0x3B)}}, {"\x1b[12~", {ext(0x3C)}}, {"\x1b[13~", {ext(0x3D)}}, {"\x1b[14~", {ext(0x3E)}},
    {"\x1b[P", {ext(0x3B)}}, {"\x1b[Q", {ext(0x3C)}}, {"\x1b[R", {ext(0x3D)}}, {"\x1b[S", {ext(0x3E)}},
    {"\x1b[[A", {ext(0x3B)}}, {"\x1b[[B", {ext(0x3C)}}, {"\x1b[[C", {ext(0x3D)}}, {"\x1b[[D", {ext(0x3E)}},
    {"\x1b[[E", {ext(0x3F)}},
    // F5-F12.
    {"\x1b[15~", {ext(0x3F)}}, {"\x1b[17~", {ext(0x40)}}, {"\x1b[18~", {ext(0x41)}}, {"\x1b[19~", {ext(0x42)}},
    {"\x1b[20~", {ext(0x43)}}, {"\x1b[21~", {ext(0x44)}}, {"\x1b[23~", {ext(scan::kF11)}},
    {"\x1b[24~", {ext(scan::kF12)}},
    // Modifiers: Ctrl with the cursor keys, and the PC codes of the other combinations.
    {"\x1b[1;5D", {ext(scan::kCtrlLeft)}}, {"\x1b[1;5C", {ext(scan::kCtrlRight)}},
    {"\x1b[1;5F", {ext(scan::kCtrlEnd)}}, {"\x1b[1;5H", {ext(scan::kCtrlHome)}},
    {"\x1b[5;5~", {ext(scan::kCtrlPageUp)}}, {"\x1b[6;5~", {ext(scan::kCtrlPageDown)}},
    {"\x1b[1;5A", {ext(0x8D)}}, {"\x1b[1;3A", {ext(0x98)}}, {"\x1b[1;2A", {ext(scan::kUp)}},
    {"\x1b[1;6D", {ext(scan::kCtrlLeft)}}, {"\x1b[1;9D", {ext(0x9B)}}, {"\x1b[3;5~", {ext(0x93)}},
    {"\x1b[1;2P", {ext(0x54)}}, {"\x1b[1;5P", {ext(0x5E)}}, {"\x1b[1;3S", {ext(0x6B)}}, {"\x1b[15;2~", {ext(0x58)}},
    {"\x1b[21;3~", {ext(0x71)}}, {"\x1b[24;5~", {ext(0x8A)}}, {"\x1b[23;2~", {ext(0x87)}},
    {"\x1bO5P", {ext(0x5E)}}, {"\x1bO1;2Q", {ext(0x55)}},
    // rxvt's modified forms.
    {"\x1b[2$", {ext(scan::kInsert)}}, {"\x1b[5^", {ext(scan::kCtrlPageUp)}}, {"\x1b[7@", {ext(scan::kCtrlHome)}},
    {"\x1b[a", {ext(scan::kUp)}}, {"\x1bOd", {ext(scan::kCtrlLeft)}}, {"\x1bOc", {ext(scan::kCtrlRight)}},
    // Shift+Tab and the keypad in application mode.
    {"\x1b[Z", {ext(0x0F)}}, {"\x1bOM", {ch(13)}}, {"\x1bOp", {ch('0')}}, {"\x1bOy", {ch('9')}},
    {"\x1bOn", {ch('.')}}, {"\x1bOk", {ch('+')}},
    // Alt with a key: ESC and the key's character gives the PC's Alt code of the key.
    {"\x1b" "a", {ext(scan::kAltA)}}, {"\x1b" "z", {ext(scan::kAltZ)}}, {"\x1bS", {ext(0x1F)}},
    {"\x1bm", {ext(0x32)}}, {"\x1bq", {ext(0x10)}}, {"\x1bP", {ext(0x19)}}, {"\x1bO", {ext(0x18)}},
    {"\x1b" "1", {ext(0x78)}}, {"\x1b" "5", {ext(0x7C)}}, {"\x1b" "9", {ext(0x80)}}, {"\x1b" "0", {ext(0x81)}},
    {"\x1b-", {ext(0x82)}}, {"\x1b=", {ext(0x83)}}, {"\x1b!", {ext(0x78)}}, {"\x1b+", {ext(0x83)}},
    {"\x1b[", {ext(0x1A)}}, {"\x1b]", {ext(0x1B)}}, {"\x1b{", {ext(0x1A)}}, {"\x1b;", {ext(0x27)}},
    {"\x1b'", {ext(0x28)}}, {"\x1b`", {ext(0x29)}}, {"\x1b\\", {ext(0x2B)}}, {"\x1b,", {ext(0x33)}},
    {"\x1b.", {ext(0x34)}}, {"\x1b?", {ext(0x35)}}, {"\x1b_", {ext(0x82)}}, {"\x1bç", {ext(0x27)}},
    {"\x1b\r", {ext(0x1C)}}, {"\x1b\x7f", {ext(0x0E)}}, {"\x1b\x08", {ext(0x0E)}}, {"\x1b\t", {ext(0xA5)}},
    // Alt+Space stays a space, as on the PC; Alt with a key the PC has no Alt code for is unknown.
    {"\x1b ", {ch(' ')}}, {"\x1b\x03", {unk}}, {"\x1b€", {unk}}, {"\x1b\x1b", {ch(27), ch(27)}},
    {"\x1b\x1b[A", {ch(27), ext(scan::kUp)}},
    // The older modified cursor keys put the modifier first (CSI 5 D is Ctrl+Left).
    {"\x1b[5D", {ext(scan::kCtrlLeft)}}, {"\x1b[5C", {ext(scan::kCtrlRight)}}, {"\x1b[3A", {ext(0x98)}},
    {"\x1b[2D", {ext(scan::kLeft)}}, {"\x1b[5H", {ext(scan::kCtrlHome)}}, {"\x1b[2P", {ext(0x54)}},
    // Mouse reports, in every form, are no key; nor is what they carry.
    {"\x1b[M #!q", {ch('q')}}, {"\x1b[Ma\xff\xffq", {ch('q')}}, {"\x1b[32;10;5Mq", {ch('q')}},
    {"\x1b[<0;10;5Mq", {ch('q')}}, {"\x1b[<0;10;5mq", {ch('q')}}, {"\x1b[M #\r", {unk, ch(13)}},
    // The kitty keyboard protocol: the key's code, Shift, Alt, Ctrl, event types, the keypad.
    {"\x1b[97u", {ch('a')}}, {"\x1b[97;2u", {ch('A')}}, {"\x1b[97:65;2u", {ch('A')}}, {"\x1b[49;2u", {ch('!')}},
    {"\x1b[97;65u", {ch('A')}}, {"\x1b[97;;65u", {ch('A')}}, {"\x1b[231u", {ch(0x87)}}, {"\x1b[20320u", {unk}},
    {"\x1b[9829u", {glyph(0x03)}}, {"\x1b[99;;9829u", {glyph(0x03)}}, {"\x1b[53;2;167u", {glyph(0x15)}},
    {"\x1b[97;;3u", {unk}},
    {"\x1b[99;5u", {ch(3)}}, {"\x1b[99;6u", {ch(3)}}, {"\x1b[50;5u", {ext(scan::kCtrlAt)}}, {"\x1b[49;5u", {}},
    {"\x1b[97;3u", {ext(scan::kAltA)}}, {"\x1b[49;3u", {ext(0x78)}}, {"\x1b[49;4u", {ext(0x78)}},
    {"\x1b[32;3u", {ch(' ')}}, {"\x1b[99;7u", {unk}},
    {"\x1b[27u", {ch(27)}}, {"\x1b[27;3u", {ext(0x01)}}, {"\x1b[13u", {ch(13)}}, {"\x1b[13;3u", {ext(0x1C)}},
    {"\x1b[13;5u", {ch(10)}}, {"\x1b[9u", {ch(9)}}, {"\x1b[9;2u", {ext(0x0F)}}, {"\x1b[9;5u", {ext(0x94)}},
    {"\x1b[127u", {ch(8)}}, {"\x1b[127;3u", {ext(0x0E)}},
    {"\x1b[97;1:3u", {}}, {"\x1b[97;5:2u", {ch(1)}}, {"\x1b[1;5:3D", {}}, {"\x1b[1;5:1D", {ext(scan::kCtrlLeft)}},
    {"\x1b[57399u", {ch('0')}}, {"\x1b[57408u", {ch('9')}}, {"\x1b[57411u", {ch('*')}}, {"\x1b[57414u", {ch(13)}},
    {"\x1b[57417u", {ext(scan::kLeft)}}, {"\x1b[57417;5u", {ext(scan::kCtrlLeft)}}, {"\x1b[57426u", {ext(scan::kDelete)}},
    {"\x1b[57427u", {}}, {"\x1b[57366;5u", {ext(0x60)}}, {"\x1b[57352u", {ext(scan::kUp)}}, {"\x1b[57344u", {ch(27)}}, {"\x1b[57441;2u", {}}, {"\x1b[57358u", {}}, {"\x1b[57376u", {unk}}, {"\x1b[?1u", {}},
    // xterm's modifyOtherKeys: the same keys as CSI 27;modifier;code ~.
    {"\x1b[27;5;99~", {ch(3)}}, {"\x1b[27;3;53~", {ext(0x7C)}}, {"\x1b[27;2;65~", {ch('A')}}, {"\x1b[27;5;9~s", {ext(0x94), ch('s')}},
    {"\x1b[27;1;9829~", {glyph(0x03)}}, {"\x1b[27;2;8592~", {glyph(0x1B)}},
    // Sequences that name no key: focus, bracketed paste markers (the pasted text stays).
    {"\x1b[I", {}}, {"\x1b[O", {}}, {"\x1b[E", {}}, {"\x1bOE", {}},
    {"\x1b[200~12\x1b[201~", {ch('1'), ch('2')}},
    // Pasted text is characters: control bytes are their glyphs, escape sequences their bytes, and
    // only the paste's end ends it.
    {"\x1b[200~1\x03\x15\x1b[D\r\x7f\x1b[20x\x1b\x1b[201~\x03",
     {ch('1'), glyph(3), glyph(0x15), glyph(27), ch('['), ch('D'), glyph(13), ch(0x7F), glyph(27), ch('['), ch('2'),
      ch('0'), ch('x'), glyph(27), ch(3)}},
    {"\x1b[200~♥ç\x1b[201~", {glyph(3), ch(0x87)}},
    // Replies that name no key are swallowed whole, and what is around them stays; strings only
    // while a reply is expected, else they are Alt+], Alt+P and Alt+_ and the text typed.
    {"a\x1b[?1;2$yb", {ch('a'), ch('b')}}, {"a\x1b[0nb", {ch('a'), ch('b')}},
    {"\x1b]11;rgb:0000/0000/0000\x07z", {ch('z')}, true}, {"\x1b]11;rgb:ffff/ffff/ffff\x1b\\z", {ch('z')}, true},
    {"\x1bP1$r0m\x1b\\z", {ch('z')}, true}, {"\x1bP>|xterm(379)\x1b\\z", {ch('z')}, true},
    {"\x1b_foo;bar\x1b\\k", {ch('k')}, true}, {"\x1b]11;abc\x1b[B", {ext(scan::kDown)}, true},
    {"\x1b]11;x\x07", {ext(0x1B), ch('1'), ch('1'), ch(';'), ch('x'), ch(7)}},
    {"\x1bP1$r\x1b\\", {ext(0x19), ch('1'), ch('$'), ch('r'), ext(0x2B)}},
    {"\x1b_Gi=1;OK\x1b\\", {ext(0x82), ch('G'), ch('i'), ch('='), ch('1'), ch(';'), ch('O'), ch('K'), ext(0x2B)}},
    {"\x1b[12;40R", {}}, {"\x1b[?12;40R", {}}, {"\x1b[4;600;800t", {}},
    // A key sequence the table does not know is one unknown key, whole.
    {"a\x1b[99zb", {ch('a'), unk, ch('b')}}, {"x\x1b[1;2;3;4Dy", {ch('x'), unk, ch('y')}}, {"\x1b[1:2Ar", {unk, ch('r')}},
    {"\x1b[99~t", {unk, ch('t')}}, {"\x1bOZu", {unk, ch('u')}}, {"\x1b[[Zv", {unk, ch('v')}},
    {"\x1b[" + std::string(400, '1') + "Ab", {unk, ch('b')}},
    // A sequence cut off by something that cannot continue it is one unknown key; the rest decodes.
    {"\x1b[1;\x1b[A", {unk, ext(scan::kUp)}}, {"\x1b[12\x1b[a", {unk, ext(scan::kUp)}}, {"\x1b[2;\x1b", {unk, ch(27)}},
    {"\x1b[2\r", {unk, ch(13)}}, {"\x1b[\r", {ext(0x1A), ch(13)}}, {"\x1bOx", {ch('8')}}, {"\x1bO\x7f", {ext(0x18), ch(8)}},
    {"\x1bPx", {ext(0x19), ch('x')}, true}, {"\x1b]x", {ext(0x1B), ch('x')}, true}, {"\x1b[[\r", {unk, ch(13)}},
};

TEST(KeyDecoder, DecodesEveryTableSequenceFedWhole) {
  for (const Case& c : kTable) {
    EXPECT_EQ(describe(decode(c.bytes, c.repliesExpected)), describe(c.keys)) << printable(c.bytes);
  }
}

TEST(KeyDecoder, DecodesTheSameWhenSplitAtAnyByteBoundary) {
  for (const Case& c : kTable) {
    for (std::size_t split = 1; split < c.bytes.size(); ++split) {
      KeyDecoder decoder;
      decoder.expectReplies(c.repliesExpected);
      decoder.feed(std::string_view(c.bytes).substr(0, split), 1000);
      decoder.feed(std::string_view(c.bytes).substr(split), 1010);
      decoder.tick(1010 + KeyDecoder::kSequenceTimeoutMs);
      EXPECT_EQ(describe(drainKeys(decoder)), describe(c.keys)) << printable(c.bytes) << " split at " << split;
    }
  }
}

TEST(KeyDecoder, DecodesTheSameFedOneByteAtATimeOverASlowLine) {
  // Just under the Esc timeout between any two bytes, as over a slow serial line.
  const std::string bytes = "\x1b[1;5Dç\x1bOP\x1b[24~a\x1b[[E\x1b" "b\x1b[200~9\x1b[201~\x1b[5C\x1b[M #!\x1b[99;5u";
  KeyDecoder decoder;
  std::int64_t now = 0;
  for (char c : bytes) decoder.feed(std::string_view(&c, 1), now += KeyDecoder::kEscapeTimeoutMs - 1);
  decoder.tick(now + KeyDecoder::kSequenceTimeoutMs);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ext(scan::kCtrlLeft), ch(0x87), ext(0x3B), ext(scan::kF12), ch('a'), ext(0x3F),
                                                    ext(0x30), ch('9'), ext(scan::kCtrlRight), ch(3)}));
}

TEST(KeyDecoder, LoneEscIsTheEscKeyOnlyAfterAHundredMilliseconds) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  decoder.feed("\x1b", 1000);
  EXPECT_EQ(decoder.deadline(), 1100);
  decoder.tick(1099);
  EXPECT_EQ(decoder.nextKey(), std::nullopt);
  decoder.tick(1100);
  EXPECT_EQ(decoder.nextKey(), ch(27));
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

TEST(KeyDecoder, BytesAfterEscContinueASequenceOnlyWithinTheTimeout) {
  struct Timed {
    std::int64_t secondAt;
    std::string second;
    std::vector<KeyEvent> keys;
  };
  const std::vector<Timed> cases = {
      {99, "[A", {ext(scan::kUp)}},
      {100, "[A", {ext(scan::kUp)}},  // the Esc given at 100 ms is taken back
      {10, "a", {ext(scan::kAltA)}},
      {60, "5", {ext(0x7C)}},
      {160, "a", {ch(27), ch('a')}},
      {300, "\x1b", {ch(27)}},  // the second Esc waits for its own timeout
  };
  for (const Timed& t : cases) {
    KeyDecoder decoder;
    decoder.feed("\x1b", 0);
    decoder.feed(t.second, t.secondAt);
    EXPECT_EQ(describe(drainKeys(decoder)), describe(t.keys)) << printable(t.second) << " at " << t.secondAt;
  }
}

// A link that delivers a key's bytes apart: the ESC has been given as the Esc key when the rest
// comes, and the rest is still that key, the Esc taken back.
TEST(KeyDecoder, TheRestOfAKeyAfterAnEscAlreadyGivenIsStillThatKeyWithinTheEscsSecond) {
  struct Timed {
    const char* what;
    std::vector<std::pair<std::int64_t, std::string>> arrivals;  // after an ESC at 0, given at 100
    std::vector<KeyEvent> keys;                                   // after that Esc
  };
  KeyEvent lateLeft = ext(scan::kLeft);
  lateLeft.continuesEsc = true;
  KeyEvent lateUnknown = unk;
  lateUnknown.continuesEsc = true;
  KeyEvent lateF1 = ext(0x3B);
  lateF1.continuesEsc = true;
  KeyEvent lateFive = ch('5');
  lateFive.continuesEsc = true;
  const std::vector<Timed> cases = {
      {"Left, its rest 200 ms late", {{200, "[D"}}, {lateLeft}},
      {"F1, a byte every 200 ms", {{200, "O"}, {400, "P"}}, {lateF1}},
      {"Left, then typed 3", {{200, "[D3"}}, {lateLeft, ch('3')}},
      {"a sequence that then breaks off: one unknown key", {{200, "[1;"}}, {lateUnknown}},
      {"a paste's start, which names no key: the first key after it takes the Esc back", {{200, "[200~5"}},
       {lateFive}},
      {"the rest a second late: typed", {{1000, "[D"}}, {ch('['), ch('D')}},
      {"a letter: typed, as when an entry is retyped after Esc", {{150, "s5"}}, {ch('s'), ch('5')}},
      {"O alone: the letter, not Alt+O", {{300, "O"}}, {ch('O')}},
      {"a second Esc: Esc", {{300, "\x1b"}}, {ch(27)}},
  };
  for (const Timed& t : cases) {
    KeyDecoder decoder;
    decoder.feed("\x1b", 0);
    decoder.tick(KeyDecoder::kEscapeTimeoutMs);
    ASSERT_EQ(decoder.nextKey(), ch(27)) << t.what;
    play(decoder, t.arrivals);
    decoder.tick(t.arrivals.back().first + 2 * KeyDecoder::kSequenceTimeoutMs);
    EXPECT_EQ(describe(drainKeys(decoder)), describe(t.keys)) << t.what;
  }

  // An Esc not yet taken is dropped here: the key alone comes out.
  KeyDecoder decoder;
  decoder.feed("\x1b", 0);
  decoder.tick(KeyDecoder::kEscapeTimeoutMs);
  decoder.feed("[D", 250);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ext(scan::kLeft)}));
}

TEST(KeyDecoder, ALinkThatSplitsASequenceMakesTheEscWaitTwiceTheGapUpToASecond) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.escapeWaitMs(), KeyDecoder::kEscapeTimeoutMs);
  // Whole sequences, and Esc followed by typed letters, teach nothing.
  play(decoder, {{0, "\x1b[D\x1bOP"}, {10, "\x1b"}, {20, "[A"}, {1000, "\x1b"}, {1100, ""}, {1300, "s"}});
  EXPECT_EQ(decoder.escapeWaitMs(), KeyDecoder::kEscapeTimeoutMs);
  drainKeys(decoder);

  play(decoder, {{2000, "\x1b"}, {2100, ""}, {2200, "["}, {2400, "D"}});
  EXPECT_EQ(decoder.escapeWaitMs(), 200 * KeyDecoder::kSplitMargin);
  drainKeys(decoder);
  // Now Alt+S split by 150 ms is Alt+S, and a lone Esc waits 400 ms.
  play(decoder, {{3000, "\x1b"}, {3150, "s"}, {4000, "\x1b"}, {4399, ""}});
  EXPECT_EQ(decoder.deadline(), 4400);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ext(0x1F)}));
  decoder.tick(4400);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ch(27)}));

  // A longer split raises the wait to the second at most.
  play(decoder, {{5000, "\x1bO"}, {5900, "P"}, {7000, "\x1b"}, {7400, ""}, {7950, "[D"}});
  EXPECT_EQ(decoder.escapeWaitMs(), KeyDecoder::kSequenceTimeoutMs);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ext(0x3B), ext(scan::kLeft)}));
}

TEST(KeyDecoder, WhileAReplyIsExpectedAnEscWaitsASecondSoThatASplitReplyStaysWhole) {
  KeyDecoder decoder;
  decoder.expectReplies(true);
  decoder.expectCursorReport();
  EXPECT_EQ(decoder.escapeWaitMs(), KeyDecoder::kSequenceTimeoutMs);
  play(decoder, {{0, "\x1b"}, {999, ""}, {999, "["}, {1500, "12;40R"}, {1600, "\x1bP1$r0m"}, {2500, "\x1b\\"}});
  EXPECT_EQ(decoder.nextKey(), std::nullopt);
  const auto reports = drainReports(decoder);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(as<CursorPosition>(reports[0]).column, 40);
  EXPECT_EQ(as<StatusString>(reports[1]).text, "1$r0m");
  decoder.expectReplies(false);
  EXPECT_EQ(decoder.escapeWaitMs(), KeyDecoder::kSequenceTimeoutMs) << "the reply came 999 ms after its ESC";
}

TEST(KeyDecoder, ABegunSequenceWaitsASecondForEachLaterByte) {
  KeyDecoder decoder;
  decoder.feed("\x1b", 0);
  decoder.feed("[", 90);
  EXPECT_EQ(decoder.deadline(), 1090);
  std::int64_t now = 90;
  for (char c : std::string_view("1;5")) {
    decoder.tick(now += 999);
    decoder.feed(std::string_view(&c, 1), now);
  }
  decoder.tick(now + 999);
  EXPECT_EQ(decoder.nextKey(), std::nullopt);
  decoder.feed("D", now + 999);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ext(scan::kCtrlLeft)}));
}

TEST(KeyDecoder, ASequenceThatBreaksOffIsOneUnknownKeyAndTheNextBytesDecodeAnew) {
  const std::vector<std::string> broken = {"\x1b[1;5", "\x1b[", "\x1bO", "\x1b[[", "\x1b[M ", "\x1bO1;"};
  for (const std::string& bytes : broken) {
    KeyDecoder decoder;
    decoder.feed(bytes, 0);
    EXPECT_EQ(decoder.deadline(), KeyDecoder::kSequenceTimeoutMs) << printable(bytes);
    decoder.tick(KeyDecoder::kSequenceTimeoutMs - 1);
    EXPECT_EQ(decoder.nextKey(), std::nullopt) << printable(bytes);
    decoder.tick(KeyDecoder::kSequenceTimeoutMs);
    EXPECT_EQ(decoder.deadline(), std::nullopt) << printable(bytes);
    decoder.feed("D", 2000);
    const auto keys = drainKeys(decoder);
    ASSERT_EQ(keys.size(), 2u) << printable(bytes) << ": " << describe(keys);
    EXPECT_TRUE(keys[0].isExtended()) << printable(bytes) << ": " << describe(keys);
    EXPECT_EQ(keys[1], ch('D')) << printable(bytes);
  }
}

TEST(KeyDecoder, CursorPositionReportIsTakenOnlyWhileOneIsExpected) {
  KeyDecoder decoder;
  decoder.feed("\x1b[1;5R\x1b[12;40R", 0);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ext(0x60)})) << "Ctrl+F3, then a stray report dropped";
  EXPECT_TRUE(drainReports(decoder).empty());

  decoder.expectCursorReport();
  decoder.feed("ab\x1b[3;7Rcd\x1b[4;8R", 10);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ch('a'), ch('b'), ch('c'), ch('d')}));
  const auto reports = drainReports(decoder);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(as<CursorPosition>(reports[0]).row, 3);
  EXPECT_EQ(as<CursorPosition>(reports[0]).column, 7);

  decoder.expectCursorReport();
  decoder.feed("\x1b[?5;6R", 20);
  const auto extended = drainReports(decoder);
  ASSERT_EQ(extended.size(), 1u);
  EXPECT_EQ(as<CursorPosition>(extended[0]).row, 5);
  EXPECT_EQ(as<CursorPosition>(extended[0]).column, 6);
}

TEST(KeyDecoder, RepliesBecomeReportsAndKeysAroundThemKeepTheirOrder) {
  KeyDecoder decoder;
  decoder.expectReplies(true);
  decoder.feed("1\x1b[?62;4;22c", 0);
  decoder.feed("2\x1b[6;16;8t3\x1b_Gi=31;OK\x1b\\4", 5);
  decoder.feed("\x1b_Gi=31;ENOENT:no such file\x1b\\\x1b_Gi=31\x1b\\\x1b[?1;2c5", 8);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ch('1'), ch('2'), ch('3'), ch('4'), ch('5')}));
  const auto reports = drainReports(decoder);
  ASSERT_EQ(reports.size(), 6u);
  EXPECT_EQ(as<DeviceAttributes>(reports[0]).parameters, (std::vector<int>{62, 4, 22}));
  EXPECT_EQ(as<CellSize>(reports[1]).height, 16);
  EXPECT_EQ(as<CellSize>(reports[1]).width, 8);
  EXPECT_TRUE(as<KittyGraphicsAnswer>(reports[2]).ok);
  EXPECT_FALSE(as<KittyGraphicsAnswer>(reports[3]).ok);
  EXPECT_FALSE(as<KittyGraphicsAnswer>(reports[4]).ok);
  EXPECT_EQ(as<DeviceAttributes>(reports[5]).parameters, (std::vector<int>{1, 2}));
}

// DECRQSS's answer is a device control string: its text is the report, no key comes of it.
TEST(KeyDecoder, AStatusStringBecomesAReportWithItsText) {
  KeyDecoder decoder;
  decoder.expectReplies(true);
  decoder.feed("a\x1bP1$r0;48:2::1:2:3m", 0);
  decoder.feed("\x1b\\b", 3);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ch('a'), ch('b')}));
  const auto reports = drainReports(decoder);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(as<StatusString>(reports[0]).text, "1$r0;48:2::1:2:3m");
}

// A string asked and not answered that comes after its wait is its reply when it comes whole, in
// the form of an answer and without a pause; anything else is the keys a person typed, given at
// most the Esc's pause after its last byte.
TEST(KeyDecoder, ALateStringIsAReplyOnlyWhenItComesWholeInTheFormOfAnAnswer) {
  struct Timed {
    const char* what;
    std::vector<std::pair<std::int64_t, std::string>> arrivals;
    std::vector<KeyEvent> keys;
    std::size_t reports;
  };
  const KeyEvent altP = ext(0x19);
  const KeyEvent altBackslash = ext(0x2B);
  const std::vector<Timed> cases = {
      {"the cursor style's answer", {{0, "\x1bP1$r2 q\x1b\\"}}, {}, 1},
      {"its bytes apart, each within the Esc's pause",
       {{0, "\x1bP"}, {99, "1$r"}, {150, "2 q\x1b"}, {240, "\\z"}},
       {ch('z')},
       1},
      {"the color's answer, ended by BEL", {{0, "\x1b]12;rgb:aa/aa/aa\x07"}}, {}, 1},
      {"the graphics answer", {{0, "\x1b_Gi=31;OK\x1b\\"}}, {}, 1},
      {"Alt+P alone", {{0, "\x1bP"}}, {altP}, 0},
      {"Alt+P, then a digit typed after the pause", {{0, "\x1bP"}, {150, "1"}}, {altP, ch('1')}, 0},
      {"an answer's beginning, then a pause",
       {{0, "\x1bP1$r2 q"}, {300, "\x1b\\"}},
       {altP, ch('1'), ch('$'), ch('r'), ch('2'), ch(' '), ch('q'), altBackslash},
       0},
      {"Alt+P with a letter no answer begins with", {{0, "\x1bPx"}}, {altP, ch('x')}, 0},
      {"ended before its setting", {{0, "\x1bP1$\x1b\\"}}, {altP, ch('1'), ch('$'), altBackslash}, 0},
      {"broken off by a key", {{0, "\x1bP1$r\x1b[A"}}, {altP, ch('1'), ch('$'), ch('r'), ext(scan::kUp)}, 0},
      {"a control byte inside", {{0, "\x1b]12;a\r"}}, {ext(0x1B), ch('1'), ch('2'), ch(';'), ch('a'), ch(13)}, 0},
      {"an OSC without its number", {{0, "\x1b];x\x07"}}, {ext(0x1B), ch(';'), ch('x'), ch(7)}, 0},
      {"an APC that is not the graphics answer", {{0, "\x1b_x\x1b\\"}}, {ext(0x82), ch('x'), altBackslash}, 0},
      {"cut by its ESC's pause, held at most that long",
       {{0, "\x1bP1$r2 q\x1b"}, {100, ""}},
       {altP, ch('1'), ch('$'), ch('r'), ch('2'), ch(' '), ch('q'), ch(27)},
       0},
  };
  for (const Timed& t : cases) {
    KeyDecoder decoder;
    decoder.expectLateStrings("P]_");
    play(decoder, t.arrivals);
    const std::int64_t last = t.arrivals.back().first;
    decoder.tick(last + KeyDecoder::kEscapeTimeoutMs);
    EXPECT_EQ(decoder.deadline(), std::nullopt) << t.what;
    EXPECT_EQ(describe(drainKeys(decoder)), describe(t.keys)) << t.what;
    EXPECT_EQ(drainReports(decoder).size(), t.reports) << t.what;
  }

  // Only the kinds still to come: an OSC is Alt+] when only DCS answers are.
  KeyDecoder decoder;
  decoder.expectLateStrings("P");
  decoder.feed("\x1b]1;x\x07\x1bP0$r\x1b\\", 0);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ext(0x1B), ch('1'), ch(';'), ch('x'), ch(7)}));
  EXPECT_EQ(drainReports(decoder).size(), 1u);

  // After an ESC its pause gave as the Esc key, the late answer takes that Esc back.
  decoder.feed("\x1b", 1000);
  decoder.tick(1000 + KeyDecoder::kEscapeTimeoutMs);
  EXPECT_EQ(decoder.nextKey(), ch(27));
  decoder.feed("P1$r2 q\x1b\\a", 1300);
  KeyEvent a = ch('a');
  a.continuesEsc = true;
  EXPECT_EQ(describe(drainKeys(decoder)), describe({a}));
  EXPECT_EQ(drainReports(decoder).size(), 1u);
}

TEST(KeyDecoder, APasteWhoseEndNeverComesEndsAtASecondsPause) {
  KeyDecoder decoder;
  decoder.feed("\x1b[200~1\x03\x1b[20", 0);
  EXPECT_EQ(decoder.deadline(), KeyDecoder::kSequenceTimeoutMs);
  decoder.tick(KeyDecoder::kSequenceTimeoutMs);
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  decoder.feed("\x03", 1500);
  EXPECT_EQ(describe(drainKeys(decoder)),
            describe({ch('1'), glyph(3), glyph(27), ch('['), ch('2'), ch('0'), ch(3)}));
  EXPECT_TRUE(decoder.nextKey() == std::nullopt);
}

TEST(KeyDecoder, AModeReportBecomesAReportOfTheModeAndItsState) {
  KeyDecoder decoder;
  decoder.feed("x\x1b[?1036;1$y\x1b[?7;", 0);
  decoder.feed("2$yz", 4);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ch('x'), ch('z')}));
  const auto reports = drainReports(decoder);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(as<ModeReport>(reports[0]).mode, 1036);
  EXPECT_EQ(as<ModeReport>(reports[0]).state, 1);
  EXPECT_EQ(as<ModeReport>(reports[1]).mode, 7);
  EXPECT_EQ(as<ModeReport>(reports[1]).state, 2);
}

TEST(KeyDecoder, ClearKeysDropsTheDecodedKeysButNotASequenceInProgress) {
  KeyDecoder decoder;
  decoder.feed("abc\x1b[", 0);
  decoder.clearKeys();
  EXPECT_EQ(decoder.nextKey(), std::nullopt);
  decoder.feed("B", 10);
  EXPECT_EQ(describe(drainKeys(decoder)), describe({ext(scan::kDown)}));
}

}  // namespace
}  // namespace meridante
