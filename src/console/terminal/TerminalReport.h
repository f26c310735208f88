// The terminal's replies to queries, a type each as the key decoder picks them out, and what the start-up batch told.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "console/Cell.h"
#include "console/terminal/TerminalSize.h"

namespace meridante {

// CSI ? class ; feature ... c: the primary device attributes' parameters (62;4;22 -> {62, 4, 22}).
struct DeviceAttributes {
  std::vector<int> parameters;
  bool operator==(const DeviceAttributes&) const = default;
};

// CSI > type ; version ; ... c: the secondary device attributes' parameters (PuTTY's are 0;136;0).
struct SecondaryAttributes {
  std::vector<int> parameters;
  bool operator==(const SecondaryAttributes&) const = default;
};

// The kitty graphics protocol's APC answer: OK, or an error.
struct KittyGraphicsAnswer {
  bool ok = false;
  bool operator==(const KittyGraphicsAnswer&) const = default;
};

// The text of a device control string (DECRQSS's answer, "1$r0;48:2::1:2:3m"), without DCS and ST.
struct StatusString {
  std::string text;
  bool operator==(const StatusString&) const = default;
};

// The text of an operating system command's answer ("12;rgb:ffff/ffff/ffff"), without OSC and its end.
struct OscReply {
  std::string text;
  bool operator==(const OscReply&) const = default;
};

// CSI ? mode ; state $ y: a private mode's state (0 not known, 1 set, 2 reset, 3 always set, 4 always reset).
struct ModeReport {
  int mode = 0;
  int state = 0;
  bool operator==(const ModeReport&) const = default;
};

// Also CSI row ; column R, where the cursor is, and CSI 6 ; height ; width t, the cell's size in pixels.
using TerminalReport = std::variant<CursorPosition, DeviceAttributes, SecondaryAttributes, CellSize,
                                    KittyGraphicsAnswer, StatusString, OscReply, ModeReport>;

// How a reply that can be told by its control sequence alone (CSI, parameters, final byte) looks:
// the private marker its parameters begin with (0: none) and its final byte; 0 for the others.
// The primary and secondary device attributes end alike and differ in their marker.
struct ReplyForm {
  char marker = 0;
  char final = 0;
  bool operator==(const ReplyForm&) const = default;
};
template <typename Report>
inline constexpr ReplyForm kReplyForm{};
template <>
inline constexpr ReplyForm kReplyForm<CursorPosition>{0, 'R'};
template <>
inline constexpr ReplyForm kReplyForm<DeviceAttributes>{'?', 'c'};
template <>
inline constexpr ReplyForm kReplyForm<SecondaryAttributes>{'>', 'c'};
template <>
inline constexpr ReplyForm kReplyForm<CellSize>{0, 't'};

// What the terminal answered to the start-up batch; empty where it did not.
struct TerminalAnswers {
  std::optional<std::vector<int>> deviceAttributes;     // the primary device attributes' parameters
  std::optional<bool> kittyGraphics;                    // the graphics query: OK, or an error
  std::optional<CellSize> reportedCell;                 // CSI 16 t, as reported, plausible or not
  std::optional<bool> trueColor;                        // the 24-bit color probe came back as set
  std::optional<bool> paletteColor;                     // it came back as a 256-color palette entry
  std::optional<std::vector<int>> secondaryAttributes;  // the secondary device attributes' parameters
};

// The byte after ESC that opens a reply sent as a string (a device control string, an operating
// system command, an application program command); 0 for the others. A string asked of the
// terminal is answered by a string opened the same way.
inline constexpr std::string_view kStringIntroducers = "P]_";
template <typename Report>
inline constexpr char kReplyIntroducer = 0;
template <>
inline constexpr char kReplyIntroducer<StatusString> = 'P';
template <>
inline constexpr char kReplyIntroducer<OscReply> = ']';
template <>
inline constexpr char kReplyIntroducer<KittyGraphicsAnswer> = '_';

// The introducer of the string a report came as (see kReplyIntroducer).
inline char replyIntroducerOf(const TerminalReport& report) {
  return std::visit([](const auto& r) { return kReplyIntroducer<std::decay_t<decltype(r)>>; }, report);
}

}  // namespace meridante
