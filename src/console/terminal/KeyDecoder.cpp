// The key decoder's byte-at-a-time state machine, the replies it turns into reports.
#include "console/terminal/KeyDecoder.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "console/CodePage860.h"
#include "console/Utf8.h"
#include "console/terminal/KeySequenceTable.h"
#include "console/terminal/KittyKeys.h"
#include "console/terminal/PcCharacterKeys.h"

namespace meridante {

namespace {

constexpr unsigned char kNul = 0x00;
constexpr unsigned char kBel = 0x07;
constexpr unsigned char kCtrlH = 0x08;
constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kDel = 0x7F;
// ISO 8859-1's characters above ASCII begin after the C1 controls.
constexpr unsigned char kFirstLatin1Character = 0xA0;
constexpr std::uint8_t kEscapeCode = 27;
constexpr std::uint8_t kBackspaceCode = 8;

// Longer sequences are still consumed whole, but not kept.
constexpr std::size_t kMaxSequence = 256;
// Parameters beyond this are clamped: the largest Unicode code point, the key code of the
// kitty keyboard protocol. Report values are clamped further.
constexpr int kMaxParameter = 0x10FFFF;
constexpr int kMaxReportValue = 99999;
// An empty parameter or sub-parameter.
constexpr int kMissing = -1;

// Cursor position report, device attributes, window report and its cell size form.
constexpr char kCursorReportFinal = kReplyForm<CursorPosition>.final;
constexpr char kDeviceAttributesFinal = kReplyForm<DeviceAttributes>.final;
constexpr char kWindowReportFinal = kReplyForm<CellSize>.final;
constexpr int kCellSizeReport = 6;
// DECRQM's answer about a private mode: CSI ? mode ; state $ y.
constexpr char kModeReportFinal = 'y';
constexpr char kModeReportIntermediate = '$';
// Device status reports (CSI 0 n); the mouse reports: old-style CSI M and three bytes, urxvt's
// CSI button;column;row M (SGR's CSI < ... M and m carry a private marker).
constexpr char kStatusReportFinal = 'n';
constexpr char kMouseFinal = 'M';
constexpr int kMouseReportBytes = 3;
// The kitty keyboard protocol: CSI code u; xterm's modifyOtherKeys: CSI 27;modifier;code ~.
constexpr char kKittyKeyFinal = 'u';
constexpr char kTildeFinal = '~';
constexpr int kModifyOtherKeys = 27;
// The kitty protocol's event type after the modifier (CSI 1;5:3 A): a release is no key.
constexpr int kKeyReleaseEvent = 3;
// Bracketed paste: the text between CSI 200 ~ and CSI 201 ~ is pasted, not typed.
constexpr int kPasteStart = 200;
constexpr std::string_view kPasteEnd = "\x1b[201~";
// The APC reply of the kitty graphics protocol: "G", its keys, ";", the message.
constexpr char kKittyGraphics = 'G';
constexpr std::string_view kKittyOk = "OK";

bool isParameterByte(unsigned char b) { return b >= 0x30 && b <= 0x3F; }
bool isIntermediateByte(unsigned char b) { return b >= 0x20 && b <= 0x2F; }
bool isFinalByte(unsigned char b) { return b >= 0x40 && b <= 0x7E; }
bool isDigit(unsigned char b) { return b >= '0' && b <= '9'; }
bool isPrivateMarker(char c) { return c >= '<' && c <= '?'; }
bool isArrowFinal(char c) { return c >= 'A' && c <= 'D'; }

// Ctrl with the arrow that a final byte A-D names.
KeyEvent ctrlArrow(char final) {
  return keyOfSequence(SequenceIntroducer::Csi, final, kNoNumber, kNoModifier + kModifierCtrl)
      .value_or(KeyEvent::unknown());
}

// The bytes that can open a device control string reply after ESC P (DECRQSS, XTGETTCAP,
// XTVERSION and DA3 replies); anything else makes ESC P the key Alt+P.
bool opensDeviceControlString(unsigned char b) {
  return isDigit(b) || b == ';' || b == '$' || b == '+' || b == '!' || b == '>' || b == '|' || b == '=';
}

// The forms of the answers to the strings the program asks, every byte printable: DECRQSS's, DCS
// 0 or 1, "$r" and the setting; OSC's, its number, ";" and the value; the kitty graphics
// protocol's, APC "G", its keys and message. Whether the byte may come next in a late string
// opened by the introducer, and whether the body is a whole answer.
bool continuesLateReply(char introducer, std::string_view body, unsigned char byte) {
  if (body.size() >= kMaxSequence || byte < 0x20 || byte > 0x7E) return false;
  switch (introducer) {
    case 'P':
      if (body.empty()) return byte == '0' || byte == '1';
      if (body.size() == 1) return byte == '$';
      return body.size() > 2 || byte == 'r';
    case ']':
      if (body.find(';') != std::string_view::npos) return true;
      return isDigit(byte) || (byte == ';' && !body.empty());
    case '_':
      return !body.empty() || byte == kKittyGraphics;
    default:
      return false;
  }
}

bool completesLateReply(char introducer, std::string_view body) {
  switch (introducer) {
    case 'P':
      return body.size() > 2;
    case ']':
      return body.find(';') != std::string_view::npos;
    case '_':
      return !body.empty();
    default:
      return false;
  }
}

}  // namespace

// Parameters of a CSI or SS3 body: an optional private marker, fields separated by ";", each
// made of sub-parameters separated by ":" (kMissing when empty), then intermediate bytes.
struct SequenceParameters {
  char privateMarker = 0;
  bool hasIntermediates = false;
  bool valid = true;  // false for stray bytes
  std::vector<std::vector<int>> fields;

  // A field's sub-parameter, or the fallback when it is missing.
  int value(std::size_t field, std::size_t sub = 0, int fallback = 0) const {
    if (field >= fields.size() || sub >= fields[field].size() || fields[field][sub] == kMissing) return fallback;
    return fields[field][sub];
  }
  bool hasSubParameters(std::size_t field) const { return field < fields.size() && fields[field].size() > 1; }
  // The first sub-parameter of every field, an empty one as 0.
  std::vector<int> values() const {
    std::vector<int> v;
    for (std::size_t i = 0; i < fields.size(); ++i) v.push_back(value(i));
    return v;
  }
};

namespace {

SequenceParameters parseParameters(std::string_view body) {
  SequenceParameters p;
  std::size_t i = 0;
  if (i < body.size() && isPrivateMarker(body[i])) p.privateMarker = body[i++];
  if (i == body.size() || isIntermediateByte(static_cast<unsigned char>(body[i]))) {
    // No fields at all.
  } else {
    p.fields.emplace_back();
  }
  int value = kMissing;
  for (; i < body.size(); ++i) {
    const auto b = static_cast<unsigned char>(body[i]);
    if (isDigit(b) && !p.hasIntermediates) {
      value = std::min(std::max(value, 0) * 10 + (b - '0'), kMaxParameter);
    } else if (b == ':' && !p.hasIntermediates) {
      p.fields.back().push_back(value);
      value = kMissing;
    } else if (b == ';' && !p.hasIntermediates) {
      p.fields.back().push_back(value);
      p.fields.emplace_back();
      value = kMissing;
    } else if (isIntermediateByte(b)) {
      p.hasIntermediates = true;
    } else {
      p.valid = false;
    }
  }
  if (!p.fields.empty()) p.fields.back().push_back(value);
  return p;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, std::int64_t nowMs) {
  if (bytes.empty()) return;
  tick(nowMs);
  nowMs_ = nowMs;
  for (char c : bytes) step(static_cast<unsigned char>(c));
  lastByteMs_ = nowMs;
}

void KeyDecoder::tick(std::int64_t nowMs) {
  if (const auto due = deadline(); due && nowMs >= *due) resolve();
}

std::optional<std::int64_t> KeyDecoder::deadline() const {
  if (state_ == State::Ground && !pasting_) return std::nullopt;
  const bool lateString = late_ && (state_ == State::DcsStart || state_ == State::OscStart || state_ == State::String ||
                                    state_ == State::StringEscape);
  return lastByteMs_ + (state_ == State::Escape || lateString ? escapeWaitMs() : kSequenceTimeoutMs);
}

std::int64_t KeyDecoder::escapeWaitMs() const {
  if (repliesExpected_) return kSequenceTimeoutMs;
  return std::clamp(kSplitMargin * longestSplitMs_, kEscapeTimeoutMs, kSequenceTimeoutMs);
}

std::optional<std::int64_t> KeyDecoder::continuationDeadline() const {
  if (!escapeGiven_) return std::nullopt;
  return escapeAtMs_ + kSequenceTimeoutMs;
}

void KeyDecoder::expectReplies(bool expected) { repliesExpected_ = expected; }

void KeyDecoder::expectLateStrings(std::string_view introducers) {
  lateStrings_ = 0;
  for (const char c : introducers) {
    if (const std::size_t i = kStringIntroducers.find(c); i != std::string_view::npos) lateStrings_ |= 1u << i;
  }
}

bool KeyDecoder::opensStringReply(unsigned char introducer) const {
  const std::size_t i = kStringIntroducers.find(static_cast<char>(introducer));
  return i != std::string_view::npos && (repliesExpected_ || ((lateStrings_ >> i) & 1u) != 0);
}

std::optional<KeyEvent> KeyDecoder::nextKey() {
  if (keys_.empty()) return std::nullopt;
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<TerminalReport> KeyDecoder::nextReport() {
  if (reports_.empty()) return std::nullopt;
  TerminalReport report = std::move(reports_.front());
  reports_.pop_front();
  return report;
}

void KeyDecoder::expectCursorReport() { expectingCursorReport_ = true; }

void KeyDecoder::clearKeys() {
  keys_.clear();
  takeBackLater_ = false;
}

bool KeyDecoder::continuesGivenEscape(unsigned char byte) const {
  if (state_ != State::Ground || pasting_ || nowMs_ - escapeAtMs_ >= kSequenceTimeoutMs) return false;
  return byte == '[' || byte == 'O' || opensStringReply(byte);
}

void KeyDecoder::step(unsigned char byte) {
  if (std::exchange(escapeGiven_, false) && continuesGivenEscape(byte)) {
    state_ = State::Escape;
    resumed_ = true;
  }
  stepState(byte);
  // A sequence that named no key (a paste's start, a mouse or focus report) takes back the given
  // Esc while it still waits here, else the next key does.
  if (state_ == State::Ground && std::exchange(resumed_, false) && !takeBackGivenEscape()) takeBackLater_ = true;
}

void KeyDecoder::stepState(unsigned char byte) {
  switch (state_) {
    case State::Ground: return stepGround(byte);
    case State::Escape: return stepEscape(byte);
    case State::Csi: return stepCsi(byte);
    case State::LinuxFunction:
      if (isFinalByte(byte)) {
        state_ = State::Ground;
        learnSplit();
        if (const auto named = namedKey("[", static_cast<char>(byte))) return emit(*named);
        if (const auto key =
                keyOfSequence(SequenceIntroducer::LinuxConsole, static_cast<char>(byte), kNoNumber, kNoModifier)) {
          emit(*key);
        }
        return;
      }
      resolve();
      return stepGround(byte);
    case State::Ss3: return stepSs3(byte);
    case State::DcsStart:
    case State::OscStart: {
      const bool opens = state_ == State::DcsStart ? opensDeviceControlString(byte) : isDigit(byte);
      if (late_ ? continuesLateReply(introducer_, sequence_, byte) : opens) {
        state_ = State::String;
        collect(byte);
        return;
      }
      resolve();
      return stepGround(byte);
    }
    case State::String:
    case State::StringEscape: return stepString(byte);
    case State::Utf8: return stepUtf8(byte);
    case State::MouseReport:
      return stepMouseReport(byte);
  }
}

void KeyDecoder::learnSplit() {
  longestSplitMs_ = std::max(longestSplitMs_, std::min(introducerGapMs_, kSequenceTimeoutMs));
}

void KeyDecoder::stepGround(unsigned char byte) {
  if (pasting_) {
    if (byte < 0x80) return stepPasted(byte);
    endPasteMatch();
  }
  if (byte == kEsc) {
    state_ = State::Escape;
    escapeAtMs_ = nowMs_;
  } else if (byte == kNul) {
    emit(KeyEvent::extended(scan::kCtrlAt));
  } else if (byte == kDel || byte == kCtrlH) {
    emit(KeyEvent::character(kBackspaceCode));
  } else if (byte < 0x80) {
    emit(KeyEvent::character(byte));
  } else if (latin1_) {
    if (byte >= kFirstLatin1Character) emitCharacter(byte);
  } else if (const int length = utf8SequenceLength(byte); length > 1) {
    state_ = State::Utf8;
    codePoint_ = utf8LeadBits(byte, length);
    sequenceLength_ = length;
    continuationBytes_ = length - 1;
  }
  // Other bytes above 0x7F cannot start a UTF-8 character: dropped.
}

void KeyDecoder::stepPasted(unsigned char byte) {
  if (byte == static_cast<unsigned char>(kPasteEnd[pasteEndMatched_])) {
    if (++pasteEndMatched_ == kPasteEnd.size()) {
      pasting_ = false;
      pasteEndMatched_ = 0;
    }
    return;
  }
  endPasteMatch();
  if (byte == static_cast<unsigned char>(kPasteEnd.front())) {
    pasteEndMatched_ = 1;
    return;
  }
  emitPasted(byte);
}

void KeyDecoder::endPasteMatch() {
  for (std::size_t i = 0; i < pasteEndMatched_; ++i) emitPasted(static_cast<unsigned char>(kPasteEnd[i]));
  pasteEndMatched_ = 0;
}

void KeyDecoder::emitPasted(unsigned char byte) {
  // A control code in pasted text is its glyph, as a typed "♥" is; NUL shows nothing.
  if (byte == kNul) return;
  emit(KeyEvent::typedCharacter(byte));
}

void KeyDecoder::stepEscape(unsigned char byte) {
  sequence_.clear();
  overflow_ = false;
  introducer_ = static_cast<char>(byte);
  introducerGapMs_ = nowMs_ - escapeAtMs_;
  // A string is a reply: only while one is expected or may come late, else ESC P, ESC ] and ESC _
  // are Alt keys.
  const bool reply = opensStringReply(byte);
  late_ = !repliesExpected_;
  switch (byte) {
    case '[': state_ = State::Csi; return;
    case 'O': state_ = State::Ss3; return;
    case 'P': if (reply) { state_ = State::DcsStart; return; } break;
    case ']': if (reply) { state_ = State::OscStart; return; } break;
    case '_': if (reply) { state_ = State::String; return; } break;
    case kEsc:  // the second ESC may start a sequence
      emit(KeyEvent::character(kEscapeCode));
      escapeAtMs_ = nowMs_;
      return;
    default: break;
  }
  state_ = State::Ground;
  if (byte >= 0x80 && latin1_) {
    if (byte >= kFirstLatin1Character) emit(altKeyOf(byte).value_or(KeyEvent::unknown()));
    return;
  }
  if (byte >= 0x80) {
    // Alt with a character typed as UTF-8: decided when the character is complete.
    altCharacter_ = true;
    stepGround(byte);
    if (state_ != State::Utf8) altCharacter_ = false;
    return;
  }
  if (const auto named = namedKey({}, 0)) return emit(*named);
  emit(altKeyOf(byte).value_or(KeyEvent::unknown()));
}

void KeyDecoder::collect(unsigned char byte) {
  if (sequence_.size() < kMaxSequence) {
    sequence_ += static_cast<char>(byte);
  } else {
    overflow_ = true;
  }
}

void KeyDecoder::stepCsi(unsigned char byte) {
  if (sequence_.empty() && !overflow_ && byte == '[') {
    state_ = State::LinuxFunction;
    return;
  }
  // rxvt ends its Shift forms with "$" (CSI 2 $ is Shift+Ins): a final there, not an
  // intermediate byte waiting for one.
  const bool rxvtShift =
      byte == '$' && !sequence_.empty() && !overflow_ &&
      std::all_of(sequence_.begin(), sequence_.end(), [](char c) { return isDigit(static_cast<unsigned char>(c)); });
  if (byte == kMouseFinal && sequence_.empty() && !overflow_) {
    state_ = State::MouseReport;
    mouseBytesLeft_ = kMouseReportBytes;
  } else if (isFinalByte(byte) || rxvtShift) {
    state_ = State::Ground;
    learnSplit();
    dispatchCsi(static_cast<char>(byte));
  } else if (isParameterByte(byte) || isIntermediateByte(byte)) {
    collect(byte);
  } else {
    resolve();
    stepGround(byte);
  }
}

void KeyDecoder::stepSs3(unsigned char byte) {
  if (isFinalByte(byte)) {
    state_ = State::Ground;
    learnSplit();
    dispatchSs3(static_cast<char>(byte));
  } else if (isParameterByte(byte)) {
    collect(byte);
  } else {
    resolve();
    stepGround(byte);
  }
}

void KeyDecoder::stepString(unsigned char byte) {
  const bool whole = !late_ || completesLateReply(introducer_, sequence_);
  if (state_ == State::StringEscape) {
    if (byte == '\\' && whole) {
      state_ = State::Ground;
      learnSplit();
      dispatchString();
      return;
    }
    // An ESC that is not the string terminator ends the string unfinished and starts anew; a
    // late string that is no answer is the keys of its bytes (its ESC \ then Alt+\).
    if (late_) giveBackLateString();
    state_ = State::Escape;
    resumed_ = false;
    return stepEscape(byte);
  }
  if (byte == kEsc) {
    state_ = State::StringEscape;
    escapeAtMs_ = nowMs_;
  } else if (byte == kBel && whole) {
    state_ = State::Ground;
    learnSplit();
    dispatchString();
  } else if (!late_ || continuesLateReply(introducer_, sequence_, byte)) {
    collect(byte);
  } else {
    giveBackLateString();
    stepGround(byte);
  }
}

void KeyDecoder::giveBackLateString() {
  state_ = State::Ground;
  resolveIntroducer();
  for (const char c : sequence_) emit(KeyEvent::character(static_cast<std::uint8_t>(c)));
}

void KeyDecoder::stepUtf8(unsigned char byte) {
  if (!isUtf8Continuation(byte)) {
    resolve();
    return stepGround(byte);
  }
  codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
  if (--continuationBytes_ > 0) return;
  state_ = State::Ground;
  const bool alt = std::exchange(altCharacter_, false);
  if (!validUtf8Character(codePoint_, sequenceLength_)) return;
  if (alt) {
    emit(altKeyOf(codePoint_).value_or(KeyEvent::unknown()));
    return;
  }
  emitCharacter(codePoint_);
}

void KeyDecoder::emitCharacter(char32_t codePoint) {
  // A character that code page 860 lacks has no key code: refused, as an unknown key.
  const auto code = codePage860Byte(codePoint);
  emit(code ? KeyEvent::typedCharacter(*code) : KeyEvent::unknown());
}

void KeyDecoder::stepMouseReport(unsigned char byte) {
  // The report's bytes are 32 and above; anything else breaks it off and stands for itself.
  if (byte < 0x20) {
    resolve();
    return stepGround(byte);
  }
  if (--mouseBytesLeft_ == 0) {
    state_ = State::Ground;
    learnSplit();
  }
}

void KeyDecoder::resolveIntroducer() {
  // After an ESC already given as the Esc key, the introducer alone is the character it is.
  if (std::exchange(resumed_, false)) return emit(KeyEvent::character(static_cast<std::uint8_t>(introducer_)));
  emit(altKeyOf(static_cast<unsigned char>(introducer_)).value_or(KeyEvent::unknown()));
}

void KeyDecoder::emit(KeyEvent key) {
  const bool resumed = std::exchange(resumed_, false);
  if (std::exchange(takeBackLater_, false) || resumed) {
    // The first key of a sequence whose ESC its pause had made the Esc key: that Esc is taken
    // back here while it waits, else by whoever has it.
    if (!takeBackGivenEscape()) key.continuesEsc = true;
  }
  keys_.push_back(key);
}

void KeyDecoder::pushReport(TerminalReport report) {
  if (std::exchange(resumed_, false) && !takeBackGivenEscape()) takeBackLater_ = true;
  reports_.push_back(std::move(report));
}

bool KeyDecoder::takeBackGivenEscape() {
  if (keys_.empty() || keys_.back() != KeyEvent::character(kEscapeCode)) return false;
  keys_.pop_back();
  return true;
}

void KeyDecoder::resolve() {
  const State state = state_;
  state_ = State::Ground;
  altCharacter_ = false;
  const bool introducerOnly = sequence_.empty() && !overflow_;
  switch (state) {
    case State::Escape:
      emit(KeyEvent::character(kEscapeCode));
      // Bytes that continue it within its second are still read as its sequence.
      escapeGiven_ = true;
      break;
    case State::Csi:
    case State::Ss3:
      if (introducerOnly) {
        resolveIntroducer();
      } else {
        emit(KeyEvent::unknown());
      }
      break;
    case State::LinuxFunction:
    case State::MouseReport:
      emit(KeyEvent::unknown());
      break;
    case State::String:
      if (late_) {
        giveBackLateString();
      } else if (introducerOnly) {
        resolveIntroducer();
      }
      break;
    case State::DcsStart:
    case State::OscStart:
      resolveIntroducer();
      break;
    case State::Ground:
      // A paste whose end never came: what looked like its end is text, and keys are keys again.
      endPasteMatch();
      pasting_ = false;
      break;
    case State::StringEscape:
      if (!late_) break;
      giveBackLateString();
      emit(KeyEvent::character(kEscapeCode));
      escapeGiven_ = true;
      break;
    case State::Utf8:
      break;
  }
  resumed_ = false;
}

void KeyDecoder::dispatchCsi(char final) {
  if (overflow_) return emit(KeyEvent::unknown());
  const SequenceParameters p = parseParameters(sequence_);
  if (!p.valid) return emit(KeyEvent::unknown());
  if (!takeCsiReply(final, p)) dispatchCsiKey(final, p);
}

bool KeyDecoder::takeCsiReply(char final, const SequenceParameters& p) {
  const std::vector<int> v = p.values();
  auto clamped = [&](std::size_t i) { return std::min(v[i], kMaxReportValue); };
  if (final == kDeviceAttributesFinal && p.privateMarker == '?' && !p.hasIntermediates) {
    pushReport(DeviceAttributes{v});
    return true;
  }
  if (final == kDeviceAttributesFinal && p.privateMarker == '>' && !p.hasIntermediates) {
    pushReport(SecondaryAttributes{v});
    return true;
  }
  if (final == kModeReportFinal && p.privateMarker == '?' && p.hasIntermediates &&
      sequence_.back() == kModeReportIntermediate && v.size() == 2) {
    pushReport(ModeReport{.mode = clamped(0), .state = clamped(1)});
    return true;
  }
  if (final == kCursorReportFinal && expectingCursorReport_ && v.size() >= 2 && !p.hasIntermediates &&
      (p.privateMarker == 0 || p.privateMarker == '?')) {
    expectingCursorReport_ = false;
    pushReport(CursorPosition{.row = clamped(0), .column = clamped(1)});
    return true;
  }
  // Other replies (private markers or intermediate bytes: other mode reports, the kitty protocol's
  // flags, SGR mouse reports), urxvt's mouse reports and status reports name no key.
  if (p.privateMarker || p.hasIntermediates || final == kMouseFinal || final == kStatusReportFinal) return true;
  if (final == kWindowReportFinal) {
    if (v.size() == 3 && v[0] == kCellSizeReport) pushReport(CellSize{.width = clamped(2), .height = clamped(1)});
    return true;
  }
  // A position report that was not awaited comes late; CSI 1;m R is also the key F3 with modifiers.
  return final == kCursorReportFinal && v.size() >= 2 && v[0] != 1;
}

void KeyDecoder::dispatchCsiKey(char final, const SequenceParameters& p) {
  const std::vector<int> v = p.values();
  if (v.empty() && puttyApplicationCursorKeys_ == true && isArrowFinal(final)) return emit(ctrlArrow(final));
  if (const auto named = namedKey(sequence_, final)) return emit(*named);
  if (final == kKittyKeyFinal || (final == kTildeFinal && v.size() == 3 && v[0] == kModifyOtherKeys)) {
    KittyKey key;
    if (final == kKittyKeyFinal) {
      key.code = static_cast<char32_t>(p.value(0));
      key.shifted = static_cast<char32_t>(p.value(0, 1));
      for (std::size_t i = 0; p.fields.size() > 2 && i < p.fields[2].size(); ++i) {
        if (const int c = p.value(2, i); c > 0) key.text += static_cast<char32_t>(c);
      }
    } else {
      key.code = static_cast<char32_t>(p.value(2));
    }
    key.modifier = p.value(1, 0, kNoModifier);
    key.event = p.value(1, 1, 1);
    for (const KeyEvent& k : keyEventsOfKittyKey(key)) emit(k);
    return;
  }
  if (final == kTildeFinal && v.size() == 1 && v[0] == kPasteStart) {
    pasting_ = true;
    return;
  }
  // The legacy forms: a number and a modifier, which may carry the kitty protocol's event type.
  if (v.size() > 2 || p.hasSubParameters(0) || (p.fields.size() > 1 && p.fields[1].size() > 2))
    return emit(KeyEvent::unknown());
  if (p.value(1, 1, 1) == kKeyReleaseEvent) return;
  const int number = v.empty() ? kNoNumber : v[0];
  const int modifier = v.size() == 2 ? v[1] : kNoModifier;
  if (const auto key = keyOfSequence(SequenceIntroducer::Csi, final, number, modifier)) emit(*key);
}

void KeyDecoder::dispatchSs3(char final) {
  if (overflow_) return emit(KeyEvent::unknown());
  const SequenceParameters p = parseParameters(sequence_);
  const std::vector<int> v = p.values();
  if (!p.valid || p.privateMarker || v.size() > 2 || p.hasSubParameters(0) || p.hasSubParameters(1))
    return emit(KeyEvent::unknown());
  if (v.empty() && puttyApplicationCursorKeys_ == false && isArrowFinal(final)) return emit(ctrlArrow(final));
  if (const auto named = namedKey(sequence_, final)) return emit(*named);
  // Old forms put the modifier alone (ESC O 5 P), newer ones after a 1 (ESC O 1;5 P).
  const int modifier = v.empty() ? kNoModifier : v.back();
  if (const auto key = keyOfSequence(SequenceIntroducer::Ss3, final, kNoNumber, modifier)) emit(*key);
}

void KeyDecoder::setEntryKeys(std::span<const EntryKey> keys) {
  entryKeys_.clear();
  for (const EntryKey& key : keys) {
    if (key.bytes.size() >= 2 && key.bytes.front() == static_cast<char>(kEsc)) entryKeys_.push_back(key);
  }
  // Sorted, so that a lookup is a binary search; of two keys for one string, the first stays.
  std::stable_sort(entryKeys_.begin(), entryKeys_.end(),
                   [](const EntryKey& a, const EntryKey& b) { return a.bytes < b.bytes; });
}

void KeyDecoder::setPuttyArrows(std::optional<bool> applicationCursorKeys) {
  puttyApplicationCursorKeys_ = applicationCursorKeys;
}

std::optional<KeyEvent> KeyDecoder::namedKey(std::string_view body, char final) {
  if (entryKeys_.empty() || overflow_) return std::nullopt;
  named_.assign(1, static_cast<char>(kEsc));
  named_ += introducer_;
  named_ += body;
  if (final != 0) named_ += final;
  const auto found = std::lower_bound(entryKeys_.begin(), entryKeys_.end(), named_,
                                      [](const EntryKey& key, const std::string& bytes) { return key.bytes < bytes; });
  if (found == entryKeys_.end() || found->bytes != named_) return std::nullopt;
  return found->key;
}

void KeyDecoder::dispatchString() {
  if (introducer_ == 'P') {
    if (!overflow_) pushReport(StatusString{sequence_});
    return;
  }
  if (introducer_ == ']') {
    if (!overflow_) pushReport(OscReply{sequence_});
    return;
  }
  if (introducer_ != '_' || sequence_.empty() || sequence_.front() != kKittyGraphics) return;
  const std::size_t semicolon = sequence_.find(';');
  const bool ok =
      !overflow_ && semicolon != std::string::npos && std::string_view(sequence_).substr(semicolon + 1) == kKittyOk;
  pushReport(KittyGraphicsAnswer{ok});
}

}  // namespace meridante
