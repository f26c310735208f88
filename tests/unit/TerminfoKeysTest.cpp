// The keys of a terminal's terminfo entry read as the keys they name, with the keypad transmit mode the entry sets.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "console/ScanCodes.h"
#include "console/posix/Terminfo.h"
#include "console/terminal/KeyDecoder.h"
#include "console/terminal/TerminalTraits.h"

namespace meridante {
namespace {

using namespace modified_scan;

constexpr KeyEvent key(std::uint8_t scanCode) { return KeyEvent::extended(scanCode); }

// The keys that the bytes decode to, with the entry's keys (and PuTTY's cursor-key mode).
std::vector<KeyEvent> decoded(const TerminalEntry& entry, std::string_view bytes,
                              std::optional<bool> puttyApplicationCursorKeys = std::nullopt) {
  KeyDecoder decoder;
  decoder.setEntryKeys(entry.keys);
  decoder.setPuttyArrows(puttyApplicationCursorKeys);
  decoder.feed(bytes, 0);
  decoder.tick(KeyDecoder::kSequenceTimeoutMs);
  std::vector<KeyEvent> keys;
  while (const auto k = decoder.nextKey()) keys.push_back(*k);
  return keys;
}

struct Sent {
  const char* key;
  std::string bytes;  // what the terminal sends in keypad transmit mode
  KeyEvent expected;
};

// A terminfo entry of the test's own, compiled into a folder of its own that TERMINFO names while
// the test runs: strings the built-in table would read as other keys.
class SyntheticEntry {
 public:
  SyntheticEntry() {
    char pattern[] = "/tmp/meridante-terminfo-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    const std::string source = folder_ + "/meridante-test.src";
    std::ofstream(source) << "meridante-test|an entry of the keys test,\n"
                             "\tcols#80, lines#24,\n"
                             "\tkdch1=\\E[P, kich1=\\E[4h, kcub1=\\EOt, kf1=\\EOw, kEND5=\\E[J, kDC3=\\Ed,\n"
                             "\tsmkx=\\E=, rmkx=\\E>, cnorm=\\E[?25h, initc=\\E]4;%p1%d;rgb\\:0/0/0\\E\\\\,\n";
    const std::string command = "tic -x -o " + folder_ + " " + source + " 2>/dev/null";
    compiled_ = std::system(command.c_str()) == 0;
    ::setenv("TERMINFO", folder_.c_str(), 1);
  }
  ~SyntheticEntry() {
    ::unsetenv("TERMINFO");
    std::filesystem::remove_all(folder_);
  }
  SyntheticEntry(const SyntheticEntry&) = delete;
  SyntheticEntry& operator=(const SyntheticEntry&) = delete;
  bool compiled() const { return compiled_; }

 private:
  std::string folder_;
  bool compiled_ = false;
};

TEST(TerminfoKeys, EachKeyOfTheEntryIsTheKeyItNames) {
  struct Terminal {
    const char* term;
    std::vector<Sent> keys;
  };
  const std::vector<Terminal> terminals = {
      {"st-256color",
       {{"Delete", "\x1b[3~", key(scan::kDelete)},
        {"Insert", "\x1b[2~", key(scan::kInsert)},
        {"Home", "\x1b[1~", key(scan::kHome)},
        {"End", "\x1b[4~", key(scan::kEnd)},
        {"Left", "\x1bOD", key(scan::kLeft)},
        {"Ctrl+Left", "\x1b[1;5D", key(scan::kCtrlLeft)},
        {"Ctrl+Right", "\x1b[1;5C", key(scan::kCtrlRight)},
        {"Shift+Delete", "\x1b[3;2~", key(scan::kDelete)},
        {"F1", "\x1bOP", key(scan::kF1)}}},
      // Its keypad's corners are named by the digits' strings: the digits stay digits.
      {"xterm-256color",
       {{"the keypad's 7", "\x1bOw", KeyEvent::character('7')},
        {"the keypad's 3", "\x1bOs", KeyEvent::character('3')},
        {"Ctrl+End", "\x1b[1;5F", key(scan::kCtrlEnd)}}},
      {"rxvt-unicode-256color",
       {{"Delete", "\x1b[3~", key(scan::kDelete)},
        {"Home", "\x1b[7~", key(scan::kHome)},
        {"End", "\x1b[8~", key(scan::kEnd)},
        {"Ctrl+End", "\x1b[8^", key(scan::kCtrlEnd)},
        {"Ctrl+Left", "\x1bOd", key(scan::kCtrlLeft)},
        {"Ctrl+Right", "\x1bOc", key(scan::kCtrlRight)},
        {"Shift+Delete", "\x1b[3$", key(scan::kDelete)}}},
      {"putty",
       {{"Delete", "\x1b[3~", key(scan::kDelete)},
        {"Insert", "\x1b[2~", key(scan::kInsert)},
        {"Home", "\x1b[1~", key(scan::kHome)},
        {"End", "\x1b[4~", key(scan::kEnd)},
        {"Left", "\x1bOD", key(scan::kLeft)},
        {"Page Down", "\x1b[6~", key(scan::kPageDown)}}},
  };
  for (const Terminal& t : terminals) {
    SCOPED_TRACE(t.term);
    const std::optional<TerminalEntry> entry = readTerminfo(t.term);
    ASSERT_TRUE(entry.has_value()) << "Debian's ncurses-term has it";
    EXPECT_FALSE(entry->keypadTransmit.empty());
    for (const Sent& s : t.keys) EXPECT_EQ(decoded(*entry, s.bytes), std::vector{s.expected}) << s.key;
  }
}

// PuTTY (TERM putty, or xterm as PuTTY's default has it) swaps the arrows' two forms with the
// cursor-key mode: the program reads them by the mode it set; plain arrows stay plain in both.
TEST(TerminfoKeys, PuttysCtrlArrowsAreReadByTheCursorKeyModeTheProgramSet) {
  struct Case {
    const char* name;
    bool application;
    std::string bytes;
    KeyEvent expected;
  };
  const Case cases[] = {
      {"application mode: Left", true, "\x1bOD", key(scan::kLeft)},
      {"application mode: Right", true, "\x1bOC", key(scan::kRight)},
      {"application mode: Ctrl+Left", true, "\x1b[D", key(scan::kCtrlLeft)},
      {"application mode: Ctrl+Right", true, "\x1b[C", key(scan::kCtrlRight)},
      {"application mode: Ctrl+Up", true, "\x1b[A", key(kCtrlUp)},
      {"normal mode: Left", false, "\x1b[D", key(scan::kLeft)},
      {"normal mode: Right", false, "\x1b[C", key(scan::kRight)},
      {"normal mode: Ctrl+Left", false, "\x1bOD", key(scan::kCtrlLeft)},
      {"normal mode: Ctrl+Right", false, "\x1bOC", key(scan::kCtrlRight)},
  };
  for (const char* term : {"putty", "xterm"}) {
    const std::optional<TerminalEntry> entry = readTerminfo(term);
    ASSERT_TRUE(entry.has_value()) << term;
    ASSERT_TRUE(setsApplicationCursorKeys(entry->keypadTransmit)) << term;
    for (const Case& c : cases) {
      EXPECT_EQ(decoded(*entry, c.bytes, c.application), std::vector{c.expected}) << term << ": " << c.name;
    }
  }
  // Anywhere else Ctrl+arrows are read as before, and the arrows' two forms are plain arrows.
  const std::optional<TerminalEntry> xterm = readTerminfo("xterm");
  ASSERT_TRUE(xterm.has_value());
  EXPECT_EQ(decoded(*xterm, "\x1b[D\x1bOD\x1b[1;5D"),
            (std::vector{key(scan::kLeft), key(scan::kLeft), key(scan::kCtrlLeft)}));
  EXPECT_TRUE(isPutty("putty-256color", std::nullopt));
  EXPECT_TRUE(isPutty("xterm", std::vector{0, 136, 0}));
  EXPECT_FALSE(isPutty("xterm", std::vector{41, 379, 0}));
  EXPECT_FALSE(isPutty("xterm", std::nullopt));
}

// A string that the entry names wins over the table's guess, whatever form it has.
TEST(TerminfoKeys, ASequenceTheEntryNamesWinsOverAGuess) {
  const SyntheticEntry synthetic;
  ASSERT_TRUE(synthetic.compiled()) << "tic (ncurses-bin) compiles the entry";
  const std::optional<TerminalEntry> entry = readTerminfo("meridante-test");
  ASSERT_TRUE(entry.has_value());
  const Sent keys[] = {
      {"Delete, not F1", "\x1b[P", key(scan::kDelete)},
      {"Insert, not an unknown key", "\x1b[4h", key(scan::kInsert)},
      {"Left, not the keypad's 4", "\x1bOt", key(scan::kLeft)},
      {"F1, not the keypad's 7", "\x1bOw", key(scan::kF1)},
      {"Ctrl+End, not an unknown key", "\x1b[J", key(scan::kCtrlEnd)},
      {"Alt+Delete, not Alt+D", "\033d", key(kAltDelete)},
      {"what it does not name is read as before", "\x1b[3~", key(scan::kDelete)},
  };
  for (const Sent& s : keys) EXPECT_EQ(decoded(*entry, s.bytes), std::vector{s.expected}) << s.key;
  EXPECT_EQ(entry->keypadTransmit, "\x1b=");
  EXPECT_TRUE(entry->namesStrings) << "its palette is an operating system command";
  // The same bytes without the entry: the guesses.
  EXPECT_EQ(decoded(TerminalEntry{}, "\x1b[P"), std::vector{key(scan::kF1)});
  EXPECT_EQ(decoded(TerminalEntry{}, "\x1bOt"), std::vector{KeyEvent::character('4')});
}

// Which terminals take strings: from the entry, else from the device attributes; never the
// Linux console, whose palette is no operating system command.
TEST(TerminfoKeys, StringsGoOnlyToTerminalsThatTakeThem) {
  struct Case {
    const char* term;
    std::optional<std::vector<int>> attributes;
    bool takes;
  };
  const Case cases[] = {
      {"xterm-256color", std::nullopt, true},
      {"st-256color", std::vector{6}, true},
      {"rxvt-unicode-256color", std::vector{1, 2}, true},
      {"putty", std::vector{6}, true},
      {"linux", std::vector{62}, false},
      {"vt100", std::vector{1, 2}, false},
      {"vt100", std::vector{62, 22}, true},
      {"vt100", std::nullopt, false},
      {"screen", std::vector{1, 2}, false},
  };
  for (const Case& c : cases) {
    const std::optional<TerminalEntry> entry = readTerminfo(c.term);
    ASSERT_TRUE(entry.has_value()) << c.term;
    EXPECT_EQ(takesStrings(dialectOfTerm(c.term), entry, c.attributes), c.takes) << c.term;
  }
  EXPECT_EQ(dialectOfTerm("linux-16color"), TerminalDialect::LinuxConsole);
}

// The Linux console's cursor forms are its entry's, or the console's own where no entry names
// them, never the cursor style sequence that its parser would print the end of.
TEST(TerminfoKeys, TheLinuxConsoleAlwaysHasItsOwnCursorForms) {
  const std::optional<TerminalEntry> entry = readTerminfo("linux");
  ASSERT_TRUE(entry.has_value());
  TerminalEntry unnamed = *entry;
  unnamed.visibleCursor.clear();
  for (const std::optional<TerminalEntry>& given : {entry, std::optional<TerminalEntry>{}, std::optional{unnamed}}) {
    const TerminalTraits traits = traitsOf(TerminalDialect::LinuxConsole, given);
    EXPECT_EQ(traits.normalCursor, "\x1b[?25h\x1b[?0c");
    EXPECT_EQ(traits.visibleCursor, "\x1b[?25h\x1b[?8c");
  }
  EXPECT_EQ(traitsOf(TerminalDialect::Terminal, std::nullopt).normalCursor, "");
}

// A cursor color told by the terminal stands out when it does from both the calculators' blue
// and the plot band's black.
TEST(TerminfoKeys, ACursorColorShowsWhenItStandsOutFromBlueAndBlack) {
  struct Case {
    std::optional<std::string> told;
    bool shows;
  };
  const Case cases[] = {
      {"rgb:aaaa/aaaa/aaaa", true},  {"rgb:cc/cc/cc", true},   {"rgb:f/f/f", true},
      {"rgb:0000/0000/0000", false}, {"rgb:00/00/aa", false},  {"rgb:55/55/55", false},
      {"rgb:ff/00/00", true},        {"rgb:ffff/ffff", false}, {std::nullopt, false},
  };
  for (const Case& c : cases) EXPECT_EQ(cursorColorShows(c.told), c.shows) << c.told.value_or("not told");
  EXPECT_EQ(dialectOfTerm("linuxish"), TerminalDialect::Terminal);
}

}  // namespace
}  // namespace meridante
