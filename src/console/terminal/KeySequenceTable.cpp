// The table of terminal key sequences and of the PC scan codes of the keys they name.
#include "console/terminal/KeySequenceTable.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace meridante {

namespace {

using namespace modified_scan;

enum class Meaning : std::uint8_t { Key, Character, Nothing };

struct Sequence {
  SequenceIntroducer introducer;
  char final;
  int number;
  Meaning meaning;
  std::uint8_t value;  // Key: a PcKey; Character: the character code
};

constexpr Sequence key(SequenceIntroducer in, char final, int number, PcKey k) {
  return {in, final, number, Meaning::Key, static_cast<std::uint8_t>(k)};
}
constexpr Sequence character(SequenceIntroducer in, char final, char c) {
  return {in, final, kNoNumber, Meaning::Character, static_cast<std::uint8_t>(c)};
}
constexpr Sequence nothing(SequenceIntroducer in, char final, int number) {
  return {in, final, number, Meaning::Nothing, 0};
}

constexpr auto kCsi = SequenceIntroducer::Csi;
constexpr auto kSs3 = SequenceIntroducer::Ss3;
constexpr auto kLinux = SequenceIntroducer::LinuxConsole;

constexpr std::array kSequences = {
    // Cursor keys, Home and End: CSI and SS3 forms, with "1;m" for modifiers.
    key(kCsi, 'A', kNoNumber, PcKey::Up), key(kCsi, 'B', kNoNumber, PcKey::Down),
    key(kCsi, 'C', kNoNumber, PcKey::Right), key(kCsi, 'D', kNoNumber, PcKey::Left),
    key(kCsi, 'H', kNoNumber, PcKey::Home), key(kCsi, 'F', kNoNumber, PcKey::End),
    key(kSs3, 'A', kNoNumber, PcKey::Up), key(kSs3, 'B', kNoNumber, PcKey::Down),
    key(kSs3, 'C', kNoNumber, PcKey::Right), key(kSs3, 'D', kNoNumber, PcKey::Left),
    key(kSs3, 'H', kNoNumber, PcKey::Home), key(kSs3, 'F', kNoNumber, PcKey::End),
    // F1-F4: SS3 P-S, CSI P-S (CSI 1;m P with modifiers), CSI 11~-14~.
    key(kSs3, 'P', kNoNumber, PcKey::F1), key(kSs3, 'Q', kNoNumber, PcKey::F2),
    key(kSs3, 'R', kNoNumber, PcKey::F3), key(kSs3, 'S', kNoNumber, PcKey::F4),
    key(kCsi, 'P', kNoNumber, PcKey::F1), key(kCsi, 'Q', kNoNumber, PcKey::F2),
    key(kCsi, 'R', kNoNumber, PcKey::F3), key(kCsi, 'S', kNoNumber, PcKey::F4),
    // The Linux console's F1-F5.
    key(kLinux, 'A', kNoNumber, PcKey::F1), key(kLinux, 'B', kNoNumber, PcKey::F2),
    key(kLinux, 'C', kNoNumber, PcKey::F3), key(kLinux, 'D', kNoNumber, PcKey::F4),
    key(kLinux, 'E', kNoNumber, PcKey::F5),
    // The editing keys; 7~ and 8~ are rxvt's Home and End.
    key(kCsi, '~', 1, PcKey::Home), key(kCsi, '~', 2, PcKey::Insert), key(kCsi, '~', 3, PcKey::Delete),
    key(kCsi, '~', 4, PcKey::End), key(kCsi, '~', 5, PcKey::PageUp), key(kCsi, '~', 6, PcKey::PageDown),
    key(kCsi, '~', 7, PcKey::Home), key(kCsi, '~', 8, PcKey::End),
    // F1-F12 in the numbered forms.
    key(kCsi, '~', 11, PcKey::F1), key(kCsi, '~', 12, PcKey::F2), key(kCsi, '~', 13, PcKey::F3),
    key(kCsi, '~', 14, PcKey::F4), key(kCsi, '~', 15, PcKey::F5), key(kCsi, '~', 17, PcKey::F6),
    key(kCsi, '~', 18, PcKey::F7), key(kCsi, '~', 19, PcKey::F8), key(kCsi, '~', 20, PcKey::F9),
    key(kCsi, '~', 21, PcKey::F10), key(kCsi, '~', 23, PcKey::F11), key(kCsi, '~', 24, PcKey::F12),
    key(kCsi, 'Z', kNoNumber, PcKey::BackTab),
    // The keypad in application mode.
    character(kSs3, 'M', '\r'), character(kSs3, 'X', '='), character(kSs3, 'j', '*'), character(kSs3, 'k', '+'),
    character(kSs3, 'l', ','), character(kSs3, 'm', '-'), character(kSs3, 'n', '.'), character(kSs3, 'o', '/'),
    character(kSs3, 'p', '0'), character(kSs3, 'q', '1'), character(kSs3, 'r', '2'), character(kSs3, 's', '3'),
    character(kSs3, 't', '4'), character(kSs3, 'u', '5'), character(kSs3, 'v', '6'), character(kSs3, 'w', '7'),
    character(kSs3, 'x', '8'), character(kSs3, 'y', '9'),
    // The keypad's centre key, focus in and out, the bracketed paste markers: no key.
    nothing(kCsi, 'E', kNoNumber), nothing(kCsi, 'G', kNoNumber), nothing(kSs3, 'E', kNoNumber),
    nothing(kCsi, 'I', kNoNumber), nothing(kCsi, 'O', kNoNumber), nothing(kCsi, '~', 200), nothing(kCsi, '~', 201),
};

// rxvt's modified keys: other finals for the same keys, with the modifier built in.
struct FinalAlias {
  SequenceIntroducer introducer;
  char final;
  char sameAs;
  int modifier;
};

constexpr std::array kAliases = {
    FinalAlias{kCsi, '$', '~', kNoModifier + kModifierShift},
    FinalAlias{kCsi, '^', '~', kNoModifier + kModifierCtrl},
    FinalAlias{kCsi, '@', '~', kNoModifier + kModifierCtrl + kModifierShift},
    FinalAlias{kCsi, 'a', 'A', kNoModifier + kModifierShift},
    FinalAlias{kCsi, 'b', 'B', kNoModifier + kModifierShift},
    FinalAlias{kCsi, 'c', 'C', kNoModifier + kModifierShift},
    FinalAlias{kCsi, 'd', 'D', kNoModifier + kModifierShift},
    FinalAlias{kSs3, 'a', 'A', kNoModifier + kModifierCtrl},
    FinalAlias{kSs3, 'b', 'B', kNoModifier + kModifierCtrl},
    FinalAlias{kSs3, 'c', 'C', kNoModifier + kModifierCtrl},
    FinalAlias{kSs3, 'd', 'D', kNoModifier + kModifierCtrl},
};

std::uint8_t scanWithModifier(const ScanCodes& codes, int modifier) {
  const int bits = std::max(modifier - kNoModifier, 0);
  if (bits & kModifierCtrl) return codes.ctrl;
  if (bits & (kModifierAlt | kModifierMeta | kModifierKittyMeta)) return codes.alt;
  if (bits & kModifierShift) return codes.shift;
  return codes.plain;
}

// terminfo's names of the keys, with the modifier that each name's form stands for.
struct NamedKey {
  const char* name;
  PcKey key;
};

// clang-format off
constexpr NamedKey kPlainCapabilities[] = {
    {"kcuu1", PcKey::Up},      {"kcud1", PcKey::Down},    {"kcuf1", PcKey::Right},   {"kcub1", PcKey::Left},
    {"khome", PcKey::Home},    {"kend", PcKey::End},      {"kich1", PcKey::Insert},  {"kdch1", PcKey::Delete},
    {"kpp", PcKey::PageUp},    {"knp", PcKey::PageDown},  {"kf1", PcKey::F1},        {"kf2", PcKey::F2},
    {"kf3", PcKey::F3},        {"kf4", PcKey::F4},        {"kf5", PcKey::F5},        {"kf6", PcKey::F6},
    {"kf7", PcKey::F7},        {"kf8", PcKey::F8},        {"kf9", PcKey::F9},        {"kf10", PcKey::F10},
    {"kf11", PcKey::F11},      {"kf12", PcKey::F12},      {"kcbt", PcKey::BackTab},
};
// Not the keypad's corners (ka1, ka3, kc1, kc3): entries name them by the strings that the keypad's
// 7, 9, 1 and 3 send in its application mode, which are those digits in an entry.

constexpr NamedKey kShiftedCapabilities[] = {
    {"kri", PcKey::Up},      {"kind", PcKey::Down},     {"kRIT", PcKey::Right},   {"kLFT", PcKey::Left},
    {"kHOM", PcKey::Home},   {"kEND", PcKey::End},      {"kIC", PcKey::Insert},   {"kDC", PcKey::Delete},
    {"kPRV", PcKey::PageUp}, {"kNXT", PcKey::PageDown},
};

// The extended names: a stem and xterm's modifier parameter 3-7 (Alt, Alt+Shift, Ctrl,
// Ctrl+Shift, Ctrl+Alt); kUP and kDN are also Shift+Up and Shift+Down alone.
constexpr NamedKey kModifiedStems[] = {
    {"kUP", PcKey::Up},      {"kDN", PcKey::Down},      {"kRIT", PcKey::Right},   {"kLFT", PcKey::Left},
    {"kHOM", PcKey::Home},   {"kEND", PcKey::End},      {"kIC", PcKey::Insert},   {"kDC", PcKey::Delete},
    {"kPRV", PcKey::PageUp}, {"kNXT", PcKey::PageDown},
};
// clang-format on
constexpr int kFirstNamedModifier = 3;
constexpr int kLastNamedModifier = 7;

}  // namespace

std::vector<KeyCapability> keyCapabilities() {
  std::vector<KeyCapability> out;
  for (const NamedKey& k : kPlainCapabilities) out.push_back({k.name, k.key, kNoModifier});
  for (const NamedKey& k : kShiftedCapabilities) out.push_back({k.name, k.key, kNoModifier + kModifierShift});
  out.push_back({"kUP", PcKey::Up, kNoModifier + kModifierShift});
  out.push_back({"kDN", PcKey::Down, kNoModifier + kModifierShift});
  for (const NamedKey& k : kModifiedStems) {
    for (int modifier = kFirstNamedModifier; modifier <= kLastNamedModifier; ++modifier) {
      out.push_back({std::string(k.name) + static_cast<char>('0' + modifier), k.key, modifier});
    }
  }
  return out;
}

KeyEvent keyWithModifier(PcKey key, int modifier) {
  const std::uint8_t code = scanWithModifier(scanCodesOf(key), modifier);
  return code == 0 ? KeyEvent::unknown() : KeyEvent::extended(code);
}

std::optional<KeyEvent> keyOfSequence(SequenceIntroducer introducer, char final, int number, int modifier) {
  const auto alias = std::find_if(kAliases.begin(), kAliases.end(), [&](const FinalAlias& a) {
    return a.introducer == introducer && a.final == final;
  });
  if (alias != kAliases.end()) {
    final = alias->sameAs;
    modifier = alias->modifier;
  }
  // The letter-final forms carry a number only as the placeholder 1 before a modifier, or, in
  // the older forms (CSI 5 D for Ctrl+Left), as the modifier itself.
  if (final != '~' && number != kNoNumber) {
    if (modifier == kNoModifier) {
      modifier = number;
    } else if (number != 1) {
      return KeyEvent::unknown();
    }
    number = kNoNumber;
  }
  const auto found = std::find_if(kSequences.begin(), kSequences.end(), [&](const Sequence& s) {
    return s.introducer == introducer && s.final == final && s.number == number;
  });
  if (found == kSequences.end()) return KeyEvent::unknown();
  switch (found->meaning) {
    case Meaning::Key:
      return keyWithModifier(static_cast<PcKey>(found->value), modifier);
    case Meaning::Character:
      return KeyEvent::character(found->value);
    case Meaning::Nothing:
      break;
  }
  return std::nullopt;
}

}  // namespace meridante
