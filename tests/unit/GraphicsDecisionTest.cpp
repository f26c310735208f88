// Tests of the start-up graphics decision: what is asked, how the answers are read, which
// protocol and cell size follow.
#include "console/terminal/GraphicsDecision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace meridante {
namespace {

constexpr std::string_view kCellSizeQuery = "\x1b[16t";
constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kAttributesQuery = "\x1b[c";

TEST(GraphicsDecision, AsksOnlyWhatItNeedsWithTheDeviceAttributesLast) {
  const std::string all = std::string(kCellSizeQuery) + std::string(kKittyQuery) + std::string(kAttributesQuery);
  const std::string sixel = std::string(kCellSizeQuery) + std::string(kAttributesQuery);
  struct Case {
    const char* name;
    std::optional<PictureProtocol> forced;
    bool inTmux;
    std::string expected;
  };
  const Case cases[] = {
      {"auto", std::nullopt, false, all},
      {"auto inside tmux: braille, nothing to ask", std::nullopt, true, ""},
      {"braille forced", PictureProtocol::Braille, false, ""},
      {"kitty forced: the cells are given by count", PictureProtocol::Kitty, false, ""},
      {"sixel forced: the cell size only", PictureProtocol::Sixel, false, sixel},
      {"sixel forced inside tmux", PictureProtocol::Sixel, true, sixel},
  };
  for (const Case& c : cases) EXPECT_EQ(graphicsQueries(c.forced, c.inTmux), c.expected) << c.name;
}

TEST(GraphicsDecision, AnswersAreReadFromTheReports) {
  const std::vector<TerminalReport> reports = {
      {TerminalReport::Kind::CellSizePixels, 17, 9, {}},
      {TerminalReport::Kind::KittyGraphicsOk, 0, 0, {}},
      {TerminalReport::Kind::CursorPosition, 3, 4, {}},
      {TerminalReport::Kind::DeviceAttributes, 0, 0, {62, 4, 22}},
  };
  const TerminalAnswers answers = answersFrom(reports);
  EXPECT_EQ(answers.reportedCell, (CellSize{9, 17}));
  EXPECT_EQ(answers.kittyGraphics, true);
  EXPECT_EQ(answers.deviceAttributes, (std::vector<int>{62, 4, 22}));

  const std::vector<TerminalReport> refused = {{TerminalReport::Kind::KittyGraphicsError, 0, 0, {}}};
  EXPECT_EQ(answersFrom(refused).kittyGraphics, false);
  const TerminalAnswers none = answersFrom({});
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
  const std::vector<int> sixelTerminal = {63, 1, 2, 4, 6, 9, 15, 22};
  const std::vector<int> plain = {62, 22};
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
    const TerminalAnswers answers{c.attributes, c.kitty, std::nullopt};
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
    const TerminalAnswers answers{std::nullopt, std::nullopt, c.reported};
    EXPECT_EQ(decideGraphics(PictureProtocol::Sixel, false, answers, c.window).cell, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace meridante
