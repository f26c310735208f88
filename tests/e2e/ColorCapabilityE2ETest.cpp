// The colors and erases chosen from the terminal's answers, its terminfo entry and the multiplexer around it.
#include <gtest/gtest.h>

#include <regex>

#include "LessonScreens.h"
#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

constexpr std::string_view kProbeQuestion = "\x1bP$qm\x1b\\";
constexpr std::string_view kKittyQuery = "\x1b_G";
constexpr std::string_view kXtermAnswer = "\x1bP1$r0;48:2::1:2:3m\x1b\\";
constexpr std::string_view kKittyAnswer = "\x1bP1$r48:2:1:2:3m\x1b\\";
constexpr std::string_view kPaletteAnswer = "\x1bP1$r0;48;5;16m\x1b\\";

enum class Colors { Mono, Sixteen, Palette, Direct };

const char* nameOf(Colors c) {
  switch (c) {
    case Colors::Mono:
      return "mono";
    case Colors::Sixteen:
      return "16 colors";
    case Colors::Palette:
      return "256 colors";
    case Colors::Direct:
      return "24-bit color";
  }
  return "?";
}

// How the menu's blue background went out: as RGB, as a palette index, as ANSI blue, or not at all.
Colors colorsSent(const std::string& output) {
  if (output.find("48;2;0;0;170") != std::string::npos) return Colors::Direct;
  if (std::regex_search(output, std::regex("\x1b\\[[0-9;]*48;5;"))) return Colors::Palette;
  if (std::regex_search(output, std::regex("\x1b\\[([0-9;]*;)?44[;m]"))) return Colors::Sixteen;
  return Colors::Mono;
}

// Whether some erase (ED, ECH) went out while a background color was set: only right on a
// terminal with back-color erase.
bool erasesInColor(const std::string& output) {
  static const std::regex sequence("\x1b\\[([0-9;:]*)([A-Za-z])");
  bool colored = false;
  for (auto it = std::sregex_iterator(output.begin(), output.end(), sequence); it != std::sregex_iterator(); ++it) {
    const std::string params = (*it)[1];
    const char final = (*it)[2].str()[0];
    if (final == 'm') colored = !(params.empty() || params == "0");
    if ((final == 'J' || final == 'X') && colored) return true;
  }
  return false;
}

struct CapabilityCase {
  const char* name;
  std::string term;
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  std::vector<std::string> arguments;
  std::string_view probeAnswer;  // what the terminal says to the probe; empty: nothing
  bool probed;
  Colors colors;
  bool backColorErase;
  bool kittyQueried;
  // The primary device attributes; empty: libvterm's own, a VT100's.
  std::string_view attributes = {};
};

constexpr std::string_view kAttributesQuestion = "\x1b[c";
constexpr std::string_view kVt220Attributes = "\x1b[?62;22c";

TEST(ColorAndCapabilities, ChosenByTheAnswerTheTerminfoEntryAndTheMultiplexer) {
  // clang-format off
  const CapabilityCase cases[] = {
      {"xterm answering the probe with the color", "xterm", {}, {}, kXtermAnswer, true, Colors::Direct, true, true},
      {"kitty's form of the answer", "xterm", {}, {}, kKittyAnswer, true, Colors::Direct, true, true},
      {"an answer in the palette gives 256 colors", "xterm", {}, {}, kPaletteAnswer, true, Colors::Palette, true, true},
      {"no answer keeps 16 colors", "xterm", {}, {}, "", true, Colors::Sixteen, true, true},
      {"no answer keeps 256 colors", "xterm-256color", {}, {}, "", true, Colors::Palette, true, true},
      {"COLORTERM decides first", "xterm", {{"COLORTERM", "truecolor"}}, {}, kPaletteAnswer, false, Colors::Direct, true, true},
      {"NO_COLOR decides first", "xterm", {{"NO_COLOR", "1"}}, {}, kXtermAnswer, false, Colors::Mono, true, true},
      {"--colors decides first", "xterm", {}, {"--colors=16"}, kXtermAnswer, false, Colors::Sixteen, true, true},
      {"terminfo without colors over the name; a VT100 by its attributes, asked no string", "sun", {}, {},
       kXtermAnswer, false, Colors::Mono, true, false},
      {"GNU screen: no bce, no kitty query, no probe", "screen", {{"STY", "1234.pts-0.host"}}, {}, kXtermAnswer, false,
       Colors::Sixteen, false, false},
      {"GNU screen: COLORTERM does not decide", "screen", {{"STY", "1234.pts-0.host"}, {"COLORTERM", "truecolor"}}, {},
       kXtermAnswer, false, Colors::Sixteen, false, false},
      {"GNU screen with 256 colors", "screen.xterm-256color", {{"STY", "1234.pts-0.host"}, {"COLORTERM", "truecolor"}},
       {}, kXtermAnswer, false, Colors::Palette, false, false},
      {"tmux: no kitty query, no probe; its entry has no bce", "tmux-256color", {{"TMUX", "/tmp/tmux-1000/default,1,0"}},
       {}, kXtermAnswer, false, Colors::Palette, false, false},
      {"no terminfo entry, a VT100 by its attributes: colors by the name, no string asked",
       "meridante-unknown-256color", {}, {}, kXtermAnswer, false, Colors::Palette, true, false},
      {"no terminfo entry, a VT220 by its attributes: the strings asked after", "meridante-unknown-256color", {}, {},
       kXtermAnswer, true, Colors::Direct, true, true, kVt220Attributes},
  };
  // clang-format on
  std::vector<LaunchOptions> options(std::size(cases));
  for (std::size_t i = 0; i < options.size(); ++i) {
    const CapabilityCase& c = cases[i];
    options[i].arguments = c.arguments;
    options[i].environment = {{"TERM", c.term}, {"COLORTERM", std::nullopt}};
    options[i].environment.insert(options[i].environment.end(), c.environment.begin(), c.environment.end());
    // Scripted, so that libvterm's own answer never takes its place.
    options[i].replies = {{std::string(kProbeQuestion), std::string(c.probeAnswer)}};
    if (!c.attributes.empty()) options[i].replies.emplace_back(kAttributesQuestion, c.attributes);
  }
  // The emulated terminal answers only while its session is read: each one is read until its
  // first screen is drawn, the start-up queries over, before the next starts; their title pauses
  // overlap.
  std::vector<std::unique_ptr<PtySession>> sessions;
  for (const LaunchOptions& o : options) {
    auto& s = *sessions.emplace_back(std::make_unique<PtySession>(o));
    ASSERT_TRUE(s.waitUntil([&] { return showsAnything(s); })) << s.dump();
    s.type(" ");
  }
  for (auto& s : sessions) ASSERT_TRUE(s->waitUntil([&] { return showsMenu(*s); })) << s->dump();
  for (std::size_t i = 0; i < options.size(); ++i) {
    const CapabilityCase& c = cases[i];
    SCOPED_TRACE(c.name);
    PtySession& s = *sessions[i];
    // The menu's key letters stand out from the text beside them: in 16 colors bold as well.
    const KeyLetter key = kMenuKeyLetters[0];
    EXPECT_EQ(s.cell(key.row, key.column).bold, c.colors == Colors::Sixteen || c.colors == Colors::Mono);
    EXPECT_FALSE(s.cell(key.row, key.column + 1).bold);
    if (c.colors != Colors::Mono) {
      EXPECT_NE(s.cell(key.row, key.column).foreground, s.cell(key.row, key.column + 1).foreground);
    }
    // Through a whole clear: the menu to the introduction.
    s.type("i");
    ASSERT_TRUE(s.waitForText("INTRODUÇÃO")) << s.dump();
    const std::string& out = s.output();
    EXPECT_EQ(out.find(kProbeQuestion) != std::string::npos, c.probed);
    EXPECT_EQ(nameOf(colorsSent(out)), std::string(nameOf(c.colors)));
    EXPECT_EQ(out.find(kKittyQuery) != std::string::npos, c.kittyQueried);
    if (!c.attributes.empty()) {
      // Its strings asked in a batch of their own, which ends, as the first, in the attributes.
      std::size_t asked = 0;
      for (std::size_t at = out.find(kAttributesQuestion); at != std::string::npos;
           at = out.find(kAttributesQuestion, at + 1)) {
        ++asked;
      }
      EXPECT_EQ(asked, 2u);
    }
    if (c.colors != Colors::Mono) {
      EXPECT_EQ(erasesInColor(out), c.backColorErase);
    }
    if (c.colors == Colors::Direct) {
      EXPECT_EQ(s.cell(10, 40).background, kBlue);
    }
  }
}

// Inside tmux with sixel forced, the cell size and the attributes are asked, the color probe is
// not: a probe's answer that comes all the same, before the attributes, is no answer.
TEST(ColorAndCapabilities, AnAnswerToAProbeNeverSentRaisesNoColors) {
  LaunchOptions options;
  options.arguments = {"--graphics=sixel"};
  options.environment = {
      {"TERM", "tmux-256color"}, {"COLORTERM", std::nullopt}, {"TMUX", "/tmp/tmux-1000/default,1,0"}};
  options.replies = {{"\x1b[c", std::string(kXtermAnswer) + "\x1b[?62;4c"}};
  PtySession session(options);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  session.type("i");
  ASSERT_TRUE(session.waitForText("INTRODUÇÃO")) << session.dump();
  EXPECT_EQ(session.output().find(kProbeQuestion), std::string::npos);
  EXPECT_EQ(nameOf(colorsSent(session.output())), std::string(nameOf(Colors::Palette)));
}

}  // namespace
}  // namespace meridante::e2e
