// Terminal input bytes to PC key events and terminal reports; the clock is passed in.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/KeyEvent.h"
#include "console/terminal/TerminalReport.h"

namespace meridante {

// Decodes printable bytes and UTF-8 (to code page 860 codes), control codes, Alt combinations
// (ESC and the key), the escape sequences of the keys without a character (looked up in the key
// sequence table), the kitty keyboard protocol's key reports, mouse reports (ignored) and the
// terminal's replies. Only the terminal's control bytes and Ctrl combinations are control keys:
// text (a UTF-8 character, a key report's code or text, a bracketed paste) whose code page byte
// lies in the control range is that glyph (KeyEvent::typedCharacter); pasted text is never keys,
// escape sequences and control bytes included, until the paste ends or pauses for 1 s. Keys and reports keep their order; a sequence split across feed() calls
// decodes as if it came whole, also when its bytes come apart on a slow line. A lone Esc is
// told from the start of a sequence by a pause of 100 ms after it; a sequence that has begun
// waits up to 1 s for each of its later bytes. A key sequence that breaks off, or that names
// no key the table knows, is one unknown key: never the letters it was made of.
class KeyDecoder {
 public:
  // The pause after which a pending Esc is the Esc key.
  static constexpr std::int64_t kEscapeTimeoutMs = 100;
  // The pause after which a sequence in progress (ESC "[", ESC "O", a string, a UTF-8
  // character, a mouse report) has broken off.
  static constexpr std::int64_t kSequenceTimeoutMs = 1000;

  void feed(std::string_view bytes, std::int64_t nowMs);
  // Resolves a pending lone Esc or a sequence broken off, once its pause has passed since the last byte.
  void tick(std::int64_t nowMs);
  // When tick() must be called, if something is pending.
  std::optional<std::int64_t> deadline() const;
  std::optional<KeyEvent> nextKey();
  std::optional<TerminalReport> nextReport();
  // A CSI row;col R is a cursor-position report only while one is expected (else it is
  // the key it encodes, e.g. F3 with modifiers, or ignored). The next report ends the wait.
  void expectCursorReport();
  // Drops the decoded keys (the fatal report's keyboard flush).
  void clearKeys();

 private:
  enum class State : std::uint8_t {
    Ground,
    Escape,         // ESC
    Csi,            // ESC [ and its parameter and intermediate bytes
    LinuxFunction,  // ESC [ [
    Ss3,            // ESC O and its parameter bytes
    DcsStart,       // ESC P: a device control string or Alt+P
    OscStart,       // ESC ]: an operating system command or ESC and ]
    String,         // the body of an APC, DCS or OSC string
    StringEscape,   // ESC inside a string: ST when "\" follows
    Utf8,           // continuation bytes of a UTF-8 character
    MouseReport,    // the three bytes after ESC [ M
  };

  void step(unsigned char byte);
  void stepGround(unsigned char byte);
  void stepEscape(unsigned char byte);
  void stepCsi(unsigned char byte);
  void stepSs3(unsigned char byte);
  void stepString(unsigned char byte);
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
  void emitCharacter(char32_t codePoint);
  void dispatchSs3(char final);
  void dispatchString();
  void emit(KeyEvent key) { keys_.push_back(key); }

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
  bool expectingCursorReport_ = false;
  // Inside a bracketed paste, and how many bytes of its end have come.
  bool pasting_ = false;
  std::size_t pasteEndMatched_ = 0;
  std::deque<KeyEvent> keys_;
  std::deque<TerminalReport> reports_;
};

}  // namespace meridante
