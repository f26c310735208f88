// Terminal input bytes to PC key events and terminal reports; the clock is passed in.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/KeyEvent.h"
#include "console/terminal/Charset.h"
#include "console/terminal/KeySequenceTable.h"
#include "console/terminal/TerminalReport.h"

namespace meridante {

// The parameters of a CSI or SS3 sequence, as the decoder parses them.
struct SequenceParameters;

// Decodes printable bytes and UTF-8 (to code page 860 codes), control codes, Alt combinations
// (ESC and the key), the escape sequences of the keys without a character (looked up in the key
// sequence table), the kitty keyboard protocol's key reports, mouse reports (ignored) and the
// terminal's replies. Keys and reports keep their order; a sequence split across feed() calls
// decodes as if it came whole. A key sequence that breaks off, or that names no key the table
// knows, is one unknown key: never the letters it was made of.
//
// Only the terminal's control bytes and Ctrl combinations are control keys: text (a UTF-8
// character, a key report's code or text, a bracketed paste) whose code page byte lies in the
// control range is that glyph (KeyEvent::typedCharacter). Pasted text is never keys, escape
// sequences and control bytes included, until the paste ends or pauses for 1 s.
//
// Strings (ESC P, ESC ], ESC _ ... ST) are replies, and are taken as such only while replies are
// expected (expectReplies); otherwise those bytes are Alt+P, Alt+] and Alt+_, and what follows is
// typed. A string of a kind asked and not answered yet (expectLateStrings) that comes after that
// is still its reply when it comes whole and in the form of an answer (DCS 0 or 1 $ r ..., OSC
// digits ; ..., APC G ...), each byte within the ESC's wait of the one before: no person types
// that. A late string that strays from the form, or pauses longer, is the keys of its bytes (Alt
// with the introducer, then the text typed), given at most the ESC's wait after its last byte.
//
// Slow links. A lone ESC is the Esc key once it has waited escapeWaitMs() with nothing after it;
// a sequence that has begun waits up to 1 s for each of its later bytes. The ESC's wait is 100 ms,
// so that Esc is prompt; the full second while replies are expected; and on a link that has been
// seen to split a sequence after its ESC, twice the longest such gap (at most 1 s): the decoder
// learns from every sequence that completes. When the byte after an ESC that its wait had already
// made the Esc key comes within a second of that ESC and can only continue it (ESC [, ESC O, and
// the strings while replies are expected), it is read as that sequence all the same: the
// sequence's key comes with the Esc taken back, dropped here while it still waits or marked
// KeyEvent::continuesEsc for whoever took it (a sequence that names no key, or a reply, leaves
// that mark to the next key); and the link counts as one that splits. A
// printable byte after a given Esc is typed: Esc and then a digit is how an entry is retyped.
class KeyDecoder {
 public:
  // The pause after which a pending Esc is the Esc key, on a link not seen to split sequences.
  static constexpr std::int64_t kEscapeTimeoutMs = 100;
  // On a link that splits them, an ESC waits this many times the longest gap seen after one.
  static constexpr std::int64_t kSplitMargin = 2;
  // The pause after which a sequence in progress (ESC "[", ESC "O", a string, a UTF-8
  // character, a mouse report) has broken off.
  static constexpr std::int64_t kSequenceTimeoutMs = 1000;

  // How the bytes from 0x80 on are read: in Latin1 each is one ISO 8859-1 character (those of
  // 0x80-0x9F, C1 controls, are dropped); in Utf8 and Ascii they are UTF-8, which is what a
  // terminal sends where it sends them at all.
  void setCharset(Charset charset) { latin1_ = charset == Charset::Latin1; }
  // The key strings that the terminal's terminfo entry names (see EntryKey), each read as its key
  // before the table's guess; only strings that start with ESC, as the others are read as they are.
  void setEntryKeys(std::span<const EntryKey> keys);
  // PuTTY sends its Ctrl+arrows in the other form of the arrows for the cursor-key mode it is in:
  // SS3 A-D in the normal mode, CSI A-D in the application mode. Given that mode (as the program
  // set it), those are Ctrl+Up, Ctrl+Down, Ctrl+Right and Ctrl+Left; none: not PuTTY.
  void setPuttyArrows(std::optional<bool> applicationCursorKeys);
  void feed(std::string_view bytes, std::int64_t nowMs);
  // Resolves a pending lone Esc or a sequence broken off, once its pause has passed since the last byte.
  void tick(std::int64_t nowMs);
  // When tick() must be called, if something is pending.
  std::optional<std::int64_t> deadline() const;
  std::optional<KeyEvent> nextKey();
  bool hasKeys() const { return !keys_.empty(); }
  std::optional<TerminalReport> nextReport();
  // A CSI row;col R is a cursor-position report only while one is expected (else it is
  // the key it encodes, e.g. F3 with modifiers, or ignored). The next report ends the wait.
  void expectCursorReport();
  // Drops the decoded keys (the fatal report's keyboard flush).
  void clearKeys();
  // Whether a reply of the terminal's is expected now (a query of the program's is outstanding).
  void expectReplies(bool expected);
  // The introducers (see kStringIntroducers) of the string replies asked and still to come after
  // their wait.
  void expectLateStrings(std::string_view introducers);
  // How long a lone ESC waits before it is the Esc key.
  std::int64_t escapeWaitMs() const;
  // Until when bytes may still come that continue an ESC already given as the Esc key; none
  // when no such ESC is open.
  std::optional<std::int64_t> continuationDeadline() const;

 private:
  enum class State : std::uint8_t {
    Ground,
    Escape,         // ESC
    Csi,            // ESC [ and its parameter and intermediate bytes
    LinuxFunction,  // ESC [ [
    Ss3,            // ESC O and its parameter bytes
    DcsStart,       // ESC P while replies are expected: a device control string or Alt+P
    OscStart,       // ESC ] while replies are expected: an operating system command or Alt+]
    String,         // the body of an APC, DCS or OSC string
    StringEscape,   // ESC inside a string: ST when "\" follows
    Utf8,           // continuation bytes of a UTF-8 character
    MouseReport,    // the three bytes after ESC [ M
  };

  void step(unsigned char byte);
  void stepState(unsigned char byte);
  // Whether the byte right after an ESC that its pause made the Esc key continues that ESC's
  // sequence: an introducer within the ESC's second.
  bool continuesGivenEscape(unsigned char byte) const;
  // Whether ESC and the byte open a string read as a reply: one expected, or late.
  bool opensStringReply(unsigned char introducer) const;
  // Notes how long after its ESC the sequence just completed went on.
  void learnSplit();
  void stepGround(unsigned char byte);
  void stepEscape(unsigned char byte);
  void stepCsi(unsigned char byte);
  void stepSs3(unsigned char byte);
  void stepString(unsigned char byte);
  // A late string's bytes do not make a reply: the keys they are, as typed.
  void giveBackLateString();
  void stepUtf8(unsigned char byte);
  void stepMouseReport(unsigned char byte);
  // Pasted bytes below 0x80, watching for the paste's end; the bytes of an end that did not
  // come are pasted text.
  void stepPasted(unsigned char byte);
  void endPasteMatch();
  void emitPasted(unsigned char byte);
  // Ends the sequence in progress as it stands: a lone ESC is Esc, an introducer alone is
  // Alt with its key, a key sequence cut short is the unknown key, a string (a reply) or a
  // character cut short is dropped.
  void resolve();
  void resolveIntroducer();
  void collect(unsigned char byte);
  void dispatchCsi(char final);
  // The terminal's replies, and the sequences that name no key: true when the sequence was one.
  bool takeCsiReply(char final, const SequenceParameters& p);
  void dispatchCsiKey(char final, const SequenceParameters& p);
  void emitCharacter(char32_t codePoint);
  void dispatchSs3(char final);
  void dispatchString();
  // The key that the entry names for ESC, the introducer, the body and the final byte (0: none).
  std::optional<KeyEvent> namedKey(std::string_view body, char final);
  void emit(KeyEvent key);
  void pushReport(TerminalReport report);
  // Drops the Esc that a pause gave, if it still waits here.
  bool takeBackGivenEscape();

  State state_ = State::Ground;
  char introducer_ = 0;  // the byte after ESC of the sequence in progress
  std::string sequence_;
  bool overflow_ = false;
  char32_t codePoint_ = 0;
  int sequenceLength_ = 0;  // of the UTF-8 character in progress
  int continuationBytes_ = 0;
  bool altCharacter_ = false;  // the UTF-8 character in progress came after ESC: Alt with it
  int mouseBytesLeft_ = 0;
  std::int64_t lastByteMs_ = 0;
  std::int64_t nowMs_ = 0;  // the time of the bytes being fed
  // When the ESC of the sequence in progress (or the last ESC) came, and how long after it the
  // next byte came.
  std::int64_t escapeAtMs_ = 0;
  std::int64_t introducerGapMs_ = 0;
  // The last ESC was given as the Esc key by its pause, and no byte has come since.
  bool escapeGiven_ = false;
  // The sequence in progress began with an ESC given as the Esc key; one that named no key has
  // left that Esc for the next key to take back.
  bool resumed_ = false;
  bool takeBackLater_ = false;
  // The longest time that a completed sequence took from its ESC to the next byte.
  std::int64_t longestSplitMs_ = 0;
  bool repliesExpected_ = false;
  // Bit i: a string opened by kStringIntroducers[i] may come late. The string in progress came late.
  unsigned lateStrings_ = 0;
  bool late_ = false;
  bool expectingCursorReport_ = false;
  bool latin1_ = false;
  // Inside a bracketed paste, and how many bytes of its end have come.
  bool pasting_ = false;
  std::size_t pasteEndMatched_ = 0;
  std::deque<KeyEvent> keys_;
  std::deque<TerminalReport> reports_;
  // The entry's key strings, sorted; PuTTY's cursor-key mode (none: not PuTTY).
  std::vector<EntryKey> entryKeys_;
  std::optional<bool> puttyApplicationCursorKeys_;
  // Reused by namedKey, so that looking up allocates nothing.
  std::string named_;
};

}  // namespace meridante
