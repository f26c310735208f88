// Tests of the start-up graphics decision: what is asked, how the answers are read, which
// protocol and cell size follow.
#include "console/terminal/GraphicsDecision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace meridante {
namespace {

// Tests the start-up exchange with the terminal through functions that take and return plain
// values, with no terminal behind them. startupQueries and startupStringQueries build the bytes to
// send, answersFrom gathers parsed reports into optional fields, and decideGraphics turns those
// fields, an override and the window size into a protocol and a cell size. The tests follow that
// order and write each stage's input by hand, so a failure points to one stage. An empty optional
// means that nothing was answered, which the checks keep apart from an answer of no.
constexpr std::string_view kCellSizeQuery = "\x1b[16t";
// One pixel (s=1, v=1) of 24-bit color is three bytes, which the four base64 characters AAAA carry
// exactly; change size or format and the payload must change too. With a=q the terminal answers
// without storing or showing the image.
constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
// Nearly every terminal answers this query, and answers come in the order asked, so its reply can
// mark the end of a batch even when the earlier queries got none.
constexpr std::string_view kAttributesQuery = "\x1b[c";
constexpr std::string_view kSecondaryQuery = "\x1b[>c";
// The order matters: set a background, ask for the attributes now in force, then reset. Reset
// before the question and the color is gone from the answer; leave it out and later text keeps the
// background.
constexpr std::string_view kTrueColorProbe = "\x1b[48;2;1;2;3m\x1bP$qm\x1b\\\x1b[0m";

TEST(GraphicsDecision, AsksOnlyWhatItNeedsWithTheDeviceAttributesLast) {
  // Copied into strings because the table joins them with +, which two string_views do not offer.
  const std::string cell(kCellSizeQuery);
  const std::string secondary(kSecondaryQuery);
  const std::string kitty(kKittyQuery);
  const std::string last(kAttributesQuery);
  const std::string probe(kTrueColorProbe);
  struct Case {
    const char* name;
    std::optional<PictureProtocol> forced;
    bool inMultiplexer;
    bool askTrueColor;
    // False holds back the color probe and the kitty query, whose bodies a terminal that does not
    // know them may print as text.
    bool askStrings;
    std::string expected;
  };
  // The whole batch is compared, so order counts as well as content: cell size, secondary
  // attributes, color probe, kitty, device attributes, with the parts a case does not need left
  // out. A multiplexer drops the secondary query and the probe even when sixel is forced.
  const Case cases[] = {
      {"auto", std::nullopt, false, false, true, cell + secondary + kitty + last},
      {"auto and the colors", std::nullopt, false, true, true, cell + secondary + probe + kitty + last},
      {"a terminal that may print strings: none", std::nullopt, false, true, false, cell + secondary + last},
      {"auto inside a multiplexer: braille, nothing to ask", std::nullopt, true, false, true, ""},
      {"inside a multiplexer no color probe either", std::nullopt, true, true, true, ""},
      {"braille forced: who the terminal is", PictureProtocol::Braille, false, false, true, secondary + last},
      {"braille forced, the colors asked", PictureProtocol::Braille, false, true, true, secondary + probe + last},
      {"kitty forced: the cells are given by count", PictureProtocol::Kitty, false, false, true, secondary + last},
      {"sixel forced: the cell size", PictureProtocol::Sixel, false, false, true, cell + secondary + last},
      {"sixel forced inside a multiplexer", PictureProtocol::Sixel, true, true, true, cell + last},
  };
  for (const Case& c : cases) {
    const std::string queries = startupQueries(c.forced, c.inMultiplexer, c.askTrueColor, c.askStrings);
    EXPECT_EQ(queries, c.expected) << c.name;
    // The expected text suits the one row that gets here: automatic choice, no multiplexer, colors
    // asked. Another row with askStrings false but other settings would need its own expected
    // batch.
    if (!c.askStrings) {
      // Asked later of a terminal found to take them, the strings make up the batch.
      EXPECT_EQ(startupStringQueries(c.forced, c.inMultiplexer, c.askTrueColor), probe + kitty) << c.name;
    }
  }
}

// The probe's color as terminals answer DECRQSS: with it, 24-bit color; mapped to an entry of
// the 256-color palette, that palette; refused or malformed, neither.
TEST(GraphicsDecision, TheColorProbeCountsOnlyWhenTheColorComesBackAsSetOrAsAPaletteEntry) {
  struct Case {
    std::string_view text;
    bool trueColor;
    bool palette;
  };
  // The palette rows mark the accepted range: 16 and 232 count, 0 and 256 do not. For true color
  // the components must come back as 1, 2, 3, so 1:2:4 fails, as does a missing component or final
  // m.
  const Case cases[] = {
      {"1$r0;48:2::1:2:3m", true, false},  // xterm
      {"1$r48:2:1:2:3m", true, false},     // kitty
      {"1$r0;48;2;1;2;3m", true, false},   // the semicolon form
      {"1$r48:2:0:1:2:3m", true, false},   // with a color space id
      {"1$r0;48;5;16m", false, true},      // mapped to the 256-color palette
      {"1$r48:5:232m", false, true},       // the colon form, the grey ramp
      {"1$r0;48;5;0m", false, false},      // one of the 16 colors: no palette shown
      {"1$r0;48;5;256m", false, false},
      {"1$r0;48;5;1xm", false, false},
      {"1$r0;48;5m", false, false},
      {"1$r0;38;5;16m", false, false},  // as a foreground: not what was set
      {"1$r0;48:2::1:2:4m", false, false},
      {"1$r0;38:2::1:2:3m", false, false},
      {"0$r", false, false},               // refused
      {"1$r0;48:2::1:2:3", false, false},  // no final m
      {"1$r0;48;5;16", false, false},
      {"1$r0;48:2::1:2m", false, false},
      {"+r544e", false, false},  // another status string
  };
  for (const Case& c : cases) {
    const std::vector<TerminalReport> reports = {StatusString{std::string(c.text)}};
    const TerminalAnswers answers = answersFrom(reports);
    // An empty optional does not equal false, so the false rows also require that a status string
    // was taken as an answer, even a refused one.
    EXPECT_EQ(answers.trueColor, c.trueColor) << c.text;
    EXPECT_EQ(answers.paletteColor, c.palette) << c.text;
  }
  EXPECT_FALSE(answersFrom({}).trueColor.has_value()) << "no answer: nothing known";
  EXPECT_FALSE(answersFrom({}).paletteColor.has_value());
}

TEST(GraphicsDecision, AnswersAreReadFromTheReports) {
  const std::vector<TerminalReport> reports = {
      CellSize{.width = 9, .height = 17},
      KittyGraphicsAnswer{.ok = true},
      CursorPosition{.row = 3, .column = 4},
      DeviceAttributes{{62, 4, 22}},
  };
  const TerminalAnswers answers = answersFrom(reports);
  EXPECT_EQ(answers.reportedCell, (CellSize{9, 17}));
  EXPECT_EQ(answers.kittyGraphics, true);
  EXPECT_EQ(answers.deviceAttributes, (std::vector<int>{62, 4, 22}));

  const std::vector<TerminalReport> refused = {KittyGraphicsAnswer{.ok = false}};
  EXPECT_EQ(answersFrom(refused).kittyGraphics, false);
  const TerminalAnswers none = answersFrom({});
  // This tests presence, not value: a kittyGraphics holding false would fail here too.
  EXPECT_FALSE(none.reportedCell || none.kittyGraphics || none.deviceAttributes);
}

TEST(GraphicsDecision, TheProtocolFromTheAnswersTmuxAndTheOverride) {
  using P = PictureProtocol;
  struct Case {
    const char* name;
    std::optional<P> forced;
    bool inTmux;
    std::optional<std::vector<int>> attributes;
    std::optional<bool> kitty;
    P expected;
  };
  // The first number is the terminal's class and the rest are features, so the 4 here announces
  // sixel, while the 4 that opens {4, 6} below does not.
  const std::vector<int> sixelTerminal = {63, 1, 2, 4, 6, 9, 15, 22};
  const std::vector<int> plain = {62, 22};
  // The rows fix the precedence: an override beats everything, tmux included; then tmux means
  // braille; then an OK to the graphics query means kitty; then feature 4 means sixel; otherwise
  // braille. A refused graphics query does not rule out sixel.
  const Case cases[] = {
      {"nothing answered", std::nullopt, false, std::nullopt, std::nullopt, P::Braille},
      {"attributes without 4", std::nullopt, false, plain, std::nullopt, P::Braille},
      {"a VT100 with options", std::nullopt, false, std::vector<int>{1, 2}, std::nullopt, P::Braille},
      {"4 as the class is no feature", std::nullopt, false, std::vector<int>{4, 6}, std::nullopt, P::Braille},
      {"attributes with 4", std::nullopt, false, sixelTerminal, std::nullopt, P::Sixel},
      {"attributes with 4, graphics query refused", std::nullopt, false, sixelTerminal, false, P::Sixel},
      {"graphics query OK", std::nullopt, false, plain, true, P::Kitty},
      {"kitty wins over sixel", std::nullopt, false, sixelTerminal, true, P::Kitty},
      {"graphics query OK without attributes", std::nullopt, false, std::nullopt, true, P::Kitty},
      {"graphics query refused", std::nullopt, false, plain, false, P::Braille},
      {"inside tmux", std::nullopt, true, sixelTerminal, true, P::Braille},
      {"braille forced", P::Braille, false, sixelTerminal, true, P::Braille},
      {"sixel forced", P::Sixel, false, plain, std::nullopt, P::Sixel},
      {"sixel forced inside tmux", P::Sixel, true, std::nullopt, std::nullopt, P::Sixel},
      {"kitty forced", P::Kitty, false, std::nullopt, std::nullopt, P::Kitty},
      {"kitty forced inside tmux", P::Kitty, true, std::nullopt, std::nullopt, P::Kitty},
  };
  for (const Case& c : cases) {
    // Filled by position: attributes, kitty answer, cell size, then three fields left unknown.
    // Adding or reordering fields in TerminalAnswers means changing this line and the similar one
    // in the next test.
    const TerminalAnswers answers{c.attributes, c.kitty, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    EXPECT_EQ(decideGraphics(c.forced, c.inTmux, answers, WindowSize{}).protocol, c.expected) << c.name;
  }
}

TEST(GraphicsDecision, CellSizeReportedElseFromTheWindowElseTheDefaultEachOnlyWhenPlausible) {
  struct Case {
    const char* name;
    std::optional<CellSize> reported;
    WindowSize window;
    CellSize expected;
  };
  const WindowSize pixels{80, 25, 800, 500};  // 10 x 20 cells
  // Width may be 1 to 64 and height 1 to 128, and a size is taken or dropped as a pair: a reported
  // -8 x 16 yields the window's 10 x 20, not 10 x 16. The window's size is pixels divided by
  // cells, 1188 / 132 = 9 by 731 / 43 = 17. With 80000 pixels across 80 columns the width is 1000,
  // so the default 8 x 16 replaces both, although 500 / 25 = 20 alone would pass.
  const Case cases[] = {
      {"reported", CellSize{9, 17}, pixels, CellSize{9, 17}},
      {"the largest plausible", CellSize{64, 128}, pixels, CellSize{64, 128}},
      {"the smallest plausible", CellSize{1, 1}, pixels, CellSize{1, 1}},
      {"reported zero: the window's", CellSize{0, 0}, pixels, CellSize{10, 20}},
      {"reported too wide", CellSize{65, 20}, pixels, CellSize{10, 20}},
      {"reported too high", CellSize{10, 129}, pixels, CellSize{10, 20}},
      {"reported negative", CellSize{-8, 16}, pixels, CellSize{10, 20}},
      {"nothing reported", std::nullopt, pixels, CellSize{10, 20}},
      {"a window of another size", std::nullopt, WindowSize{132, 43, 1188, 731}, CellSize{9, 17}},
      {"no pixels in the window size", std::nullopt, WindowSize{80, 25, 0, 0}, CellSize{8, 16}},
      {"pixels of an absurd size", std::nullopt, WindowSize{80, 25, 80000, 500}, CellSize{8, 16}},
      {"no window size at all", std::nullopt, WindowSize{}, CellSize{8, 16}},
      {"reported absurd, no pixels", CellSize{1000, 1000}, WindowSize{80, 25, 0, 0}, CellSize{8, 16}},
  };
  for (const Case& c : cases) {
    const TerminalAnswers answers{std::nullopt, std::nullopt, c.reported, std::nullopt, std::nullopt, std::nullopt};
    // Sixel is forced so that the protocol stays fixed while the cell size varies.
    EXPECT_EQ(decideGraphics(PictureProtocol::Sixel, false, answers, c.window).cell, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace meridante
