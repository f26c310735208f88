// What the program knows of the terminal it drives: its terminfo entry, the sequences it takes, whether it is PuTTY.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/KeySequenceTable.h"

namespace meridante {

// The control sequences that the display takes.
enum class TerminalDialect {
  // A terminal of the xterm family, which acts on the sequences it knows and passes over the rest.
  Terminal,
  // The Linux kernel's console, which acts on the sequences its code lists; older kernels print
  // the rest of what they cannot parse (a string, a sequence with an intermediate byte) as text.
  // Only those sequences are sent, and the cursor marks are its own (cnorm, cvvis).
  LinuxConsole,
  // The Windows console, which acts on the sequences that its documentation lists, and may show
  // others, and control characters such as SI, as glyphs. Its own modes do the rest: the program
  // sets the console's output mode without autowrap and reads keys as input records.
  WindowsConsole,
};

// What the TERM's terminfo entry says of the terminal.
struct TerminalEntry {
  // The colors it shows (terminfo's colors; 0 when the entry gives none).
  int colors = 0;
  // Erases paint the current background (terminfo's bce).
  bool backColorErase = false;
  // Every key capability it has (see keyCapabilities), as the strings the keys send.
  std::vector<EntryKey> keys;
  // Keypad transmit mode on and off (smkx, rmkx): the keys send what `keys` says once it is on.
  std::string keypadTransmit;
  std::string keypadLocal;
  // The cursor as normal and as very visible (cnorm, cvvis).
  std::string normalCursor;
  std::string visibleCursor;
  // Some capability of the entry is an operating system command or a device control string, or
  // the entry has xterm's title flag (XT): the terminal takes strings without printing them.
  bool namesStrings = false;
};

// The string capabilities that tell, when one of them is a string (see stringsNamedBy), that
// the terminal takes strings: the palette, the title and status line, the cursor's color, the
// selection.
inline constexpr std::string_view kStringCapabilities[] = {"initc", "initp", "oc", "tsl", "fsl", "dsl",
                                                           "Cs",    "Cr",    "Ms", "TS",  "XM"};
// Whether a capability's value holds an operating system command (ESC ] and a digit) or a device
// control string (ESC P); the Linux console's palette (ESC ] P) is neither.
bool stringsNamedBy(std::string_view value);

// How the program drives the terminal, once decided.
struct TerminalTraits {
  TerminalDialect dialect = TerminalDialect::Terminal;
  // Sent at the start and when the program takes the terminal back (smkx), and when it gives the
  // terminal to a child or back at the end (rmkx).
  std::string keypadTransmit{};
  std::string keypadLocal{};
  // In the Linux console's dialect: the underline and the block of the line editor's cursor.
  std::string normalCursor{};
  std::string visibleCursor{};
  // The program gives the cursor a color that shows while it runs, and the color found comes back
  // at every way out: where the terminal takes strings and its own cursor color would not show on
  // the entries' backgrounds, or it did not tell that color.
  bool setsCursorColor = false;
  bool operator==(const TerminalTraits&) const = default;
};

// TERM names the Linux console: "linux" and its variants ("linux-16color", "linux-m").
TerminalDialect dialectOfTerm(std::optional<std::string_view> term);

// The traits for a dialect and an entry (none: no entry); the Linux console's cursor forms its
// own where the entry names none; the cursor's color left as it is until the terminal has
// answered (see cursorColorShows).
TerminalTraits traitsOf(TerminalDialect dialect, const std::optional<TerminalEntry>& entry);

// Whether the terminal takes strings without printing them: never the Linux console; where its
// entry names strings; else where its primary device attributes make it a VT220 or later (class
// 62 on), whose parser passes over every string.
bool takesStrings(TerminalDialect dialect, const std::optional<TerminalEntry>& entry,
                  const std::optional<std::vector<int>>& deviceAttributes);

// Whether a cursor color as the terminal told it ("rgb:" with one to four hexadecimal digits for
// each of red, green and blue) stands out from both backgrounds that an entry's cursor is on, the
// calculators' blue and the plot band's black; not told: it may not.
bool cursorColorShows(const std::optional<std::string>& told);

// PuTTY: TERM "putty" or "putty-256color", or its own secondary device attributes, 0;136;0,
// whatever TERM says (its default TERM is xterm).
bool isPutty(std::optional<std::string_view> term, const std::optional<std::vector<int>>& secondaryAttributes);

// Whether keypad transmit mode, as the entry sends it, puts the cursor keys in their application
// mode (DECCKM, CSI ? 1 h).
bool setsApplicationCursorKeys(std::string_view keypadTransmit);

}  // namespace meridante
