// The sine plot's picture in a terminal: braille cells read back through libvterm, kitty and sixel
// images decoded from what the program sent and compared with the model's picture pixel by pixel;
// the start-up detection that picks among them; the image gone when the plot is left.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <string_view>

#include "../unit/FakePlatform.h"
#include "../unit/PngReader.h"
#include "Latin1Terminal.h"
#include "LessonScreens.h"
#include "PtyHarness.h"
#include "SentImages.h"
#include "calc/SinePlot.h"
#include "console/terminal/PictureEncoders.h"

namespace meridante::e2e {
namespace {

constexpr std::string_view kPrompt = "Numero de ciclos (0 para sair): ";
constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
constexpr std::string_view kKittyOk = "\x1b_Gi=31;OK\x1b\\";
constexpr std::string_view kCellSizeQuery = "\x1b[16t";
constexpr std::string_view kAttributesQuery = "\x1b[c";
constexpr std::string_view kSixelAttributes = "\x1b[?62;4;22c";
constexpr std::string_view kKittyDelete = "\x1b_Ga=d,d=I,i=6102,q=2\x1b\\";
constexpr std::string_view kEraseDisplay = "\x1b[2J";

// The picture the model draws for the typed lines, the sine plot run without a terminal.
PixelBuffer modelPicture(std::string_view typed) {
  testing::ConsoleFixture f;
  f.fake.keyboard.type(typed);
  try {
    runSinePlot(f.console);
  } catch (const testing::KeysExhausted&) {
  }
  return f.console.screen().pixels;
}

std::string promptLine(std::string_view answer = "") {
  std::string line = std::string(19, ' ') + std::string(kPrompt) + std::string(answer);
  return line + std::string(80 - line.size(), ' ');
}

// From the menu into the plot, waiting at its first prompt.
bool enterPlot(PtySession& session) {
  session.type("g");
  return session.waitUntil([&] { return session.row(23) == promptLine(); }) && session.settle();
}

// Types a number and waits until the plot asks again (the answer then stands on row 23).
bool plotNumber(PtySession& session, std::string_view number) {
  session.type(std::string(number) + "\r");
  return session.waitUntil([&] { return session.row(23) == promptLine(number) && session.row(24) == promptLine(); }) &&
         session.settle();
}

bool leavePlot(PtySession& session) {
  session.type("0\r");
  return session.waitUntil([&] { return showsMenu(session); }) && session.settle();
}

void expectBlankPictureRows(const PtySession& session) {
  for (int row = 1; row <= kPictureRows; ++row) EXPECT_EQ(session.row(row), std::string(80, ' ')) << "row " << row;
}

int litCells(const PtySession& session, int row, int firstColumn, int lastColumn) {
  int lit = 0;
  for (int column = firstColumn; column <= lastColumn; ++column) lit += session.cell(row, column).glyph != U' ' ? 1 : 0;
  return lit;
}

// The picture's cells, braille or characters, white on black.
void expectPictureCells(const PtySession& session, const BrailleCells& expected) {
  int wrong = 0;
  for (int row = 1; row <= kPictureRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const char32_t want =
          expected[static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column - 1)];
      const ScreenCell cell = session.cell(row, column);
      if (cell.glyph != want && ++wrong <= 5) {
        ADD_FAILURE() << "row " << row << " column " << column << ": U+" << std::hex
                      << static_cast<unsigned>(cell.glyph) << ", expected U+" << static_cast<unsigned>(want);
      }
      if (want != U' ') {
        EXPECT_EQ(cell.foreground, kWhite) << row << "," << column;
        EXPECT_EQ(cell.background, kBlack) << row << "," << column;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << session.dump();
}

// The one kitty image in the bytes, compared with the model's picture rows 0-175.
void expectKittyPicture(std::string_view sent, const PixelBuffer& model) {
  const std::vector<KittyImage> images = kittyImagesIn(sent);
  ASSERT_EQ(images.size(), 1U) << "one image for a whole curve";
  const KittyImage& image = images.front();
  EXPECT_EQ(image.keys.at("a"), "T");
  EXPECT_EQ(image.keys.at("f"), "100");
  EXPECT_EQ(image.keys.at("i"), "6102");
  EXPECT_EQ(image.keys.at("c"), "80");
  EXPECT_EQ(image.keys.at("r"), "22");
  EXPECT_EQ(image.keys.at("C"), "1") << "the cursor must not move";
  const test::PngImage png = test::readPng(image.data);
  ASSERT_TRUE(png.valid) << png.error;
  ASSERT_EQ(png.width, 640U);
  ASSERT_EQ(png.height, 176U);
  int wrong = 0;
  for (int y = 0; y < kPicturePixelRows; ++y) {
    for (int x = 0; x < kPixelWidth; ++x) {
      const auto ux = static_cast<std::uint32_t>(x), uy = static_cast<std::uint32_t>(y);
      if (png.at(ux, uy) != model.at(x, y) && ++wrong <= 5) ADD_FAILURE() << "pixel " << x << "," << y;
    }
  }
  EXPECT_EQ(wrong, 0);
  // Placed at row 1, column 1 with the cursor saved before and restored after.
  const std::size_t at = sent.find("\x1b_G");
  EXPECT_EQ(sent.substr(at - 5, 5), "\x1b" "7\x1b[H");
}

// The one sixel image in the bytes: cells of cellWidth x cellHeight, whole multiples of the
// 8 x 8 text cell, so that each target pixel shows the source pixel it covers.
void expectSixelImage(std::string_view sent, const PixelBuffer& model, int cellWidth, int cellHeight) {
  const auto strings = sixelStringsIn(sent);
  ASSERT_EQ(strings.size(), 1U) << "one image for a whole curve";
  const SixelImage picture = decodeSixel(strings.front());
  ASSERT_TRUE(picture.valid) << picture.error;
  ASSERT_EQ(picture.width, 80 * cellWidth);
  ASSERT_EQ(picture.height, 22 * cellHeight) << "exactly the 22 rows, so that nothing scrolls";
  EXPECT_EQ(picture.colors.at(0), "2;0;0;0");
  EXPECT_EQ(picture.colors.at(1), "2;100;100;100");
  const int kx = cellWidth / 8, ky = cellHeight / 8;
  int wrong = 0;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) != model.at(x / kx, y / ky) && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << picture.at(x, y);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  const std::size_t at = sent.find("\x1bP");
  EXPECT_EQ(sent.substr(at - 5, 5), "\x1b" "7\x1b[H");
}

TEST(PictureInATerminal, BrailleCellsShowTheCurveAndTheMenuReplacesThem) {
  PtySession session;  // libvterm's attributes list no sixel and it ignores the graphics query
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  ASSERT_TRUE(enterPlot(session)) << session.dump();
  ASSERT_TRUE(plotNumber(session, "1")) << session.dump();
  expectPictureCells(session, brailleCells(modelPicture("1\r")));
  // Legible: one cycle reaches the top (row 2) in the left half, the bottom (row 21) in the right
  // half, inside the border on columns 3 and 78.
  EXPECT_GT(litCells(session, 2, 4, 40), 0);
  EXPECT_EQ(litCells(session, 2, 41, 77), 0);
  EXPECT_EQ(litCells(session, 21, 4, 40), 0);
  EXPECT_GT(litCells(session, 21, 41, 77), 0);
  EXPECT_EQ(session.cursor(), (std::pair{24, 52}));

  ASSERT_TRUE(plotNumber(session, "3")) << session.dump();
  expectPictureCells(session, brailleCells(modelPicture("1\r3\r")));
  ASSERT_TRUE(leavePlot(session)) << session.dump();
}

// Braille needs Unicode: on a Latin-1 terminal the picture is drawn with the DEC set's lines, on an
// ASCII one with ASCII alone, and none of it as UTF-8.
TEST(PictureInATerminal, WithoutUnicodeTheCurveIsDrawnWithLinesOrAscii) {
  for (const bool decGraphics : {true, false}) {
    LaunchOptions options;
    options.latin1 = true;
    options.arguments = {decGraphics ? "--charset=latin1" : "--charset=ascii"};
    PtySession session(options);
    ASSERT_TRUE(session.waitUntil([&] { return session.rawMode(); })) << session.dump();
    session.type(" ");
    ASSERT_TRUE(session.waitForText("MENU PRINCIPAL:") && session.settle()) << session.dump();
    ASSERT_TRUE(enterPlot(session)) << session.dump();
    ASSERT_TRUE(plotNumber(session, "3")) << session.dump();
    expectPictureCells(session, characterCells(modelPicture("3\r"), decGraphics));
    EXPECT_EQ(session.cell(1, 3).glyph, decGraphics ? U'┌' : U'+');
    EXPECT_FALSE(test::holdsUtf8Sequence(session.output()));
    session.type("0\r");
    EXPECT_TRUE(session.waitForText("MENU PRINCIPAL:")) << session.dump();
  }
}

TEST(PictureInATerminal, KittyImageIsTheModelsPictureReplacedOncePerCurveAndDeletedOnLeaving) {
  LaunchOptions options;
  options.arguments = {"--graphics=kitty"};
  PtySession session(options);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  ASSERT_TRUE(enterPlot(session)) << session.dump();
  std::size_t mark = session.output().size();
  ASSERT_TRUE(plotNumber(session, "1")) << session.dump();
  expectKittyPicture(std::string_view(session.output()).substr(mark), modelPicture("1\r"));
  expectBlankPictureRows(session);
  EXPECT_EQ(session.cursor(), (std::pair{24, 52})) << "the cursor back at the prompt";

  mark = session.output().size();
  ASSERT_TRUE(plotNumber(session, "5")) << session.dump();
  expectKittyPicture(std::string_view(session.output()).substr(mark), modelPicture("1\r5\r"));

  // Typing changes only the text band: no image.
  mark = session.output().size();
  session.type("2");
  ASSERT_TRUE(session.waitUntil([&] { return session.row(24) == promptLine("2"); }) && session.settle());
  EXPECT_EQ(session.output().find("\x1b_G", mark), std::string::npos);
  session.type("\b");
  ASSERT_TRUE(session.waitUntil([&] { return session.row(24) == promptLine(); }) && session.settle());

  mark = session.output().size();
  ASSERT_TRUE(leavePlot(session)) << session.dump();
  const std::string_view left = std::string_view(session.output()).substr(mark);
  EXPECT_TRUE(kittyImagesIn(left).empty());
  EXPECT_EQ(kittyCommandsIn(left).size(), 1U);
  EXPECT_NE(left.find(kKittyDelete), std::string_view::npos);
}

TEST(PictureInATerminal, SixelImageIsTheModelsPictureScaledToTheCellsAndErasedOnLeaving) {
  LaunchOptions options;
  options.arguments = {"--graphics=sixel"};
  options.replies = {{std::string(kCellSizeQuery), "\x1b[6;24;16t"}};
  PtySession session(options);
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  ASSERT_TRUE(enterPlot(session)) << session.dump();
  std::size_t mark = session.output().size();
  ASSERT_TRUE(plotNumber(session, "1")) << session.dump();
  expectSixelImage(std::string_view(session.output()).substr(mark), modelPicture("1\r"), 16, 24);
  expectBlankPictureRows(session);
  EXPECT_EQ(session.cursor(), (std::pair{24, 52})) << "the cursor back at the prompt";

  mark = session.output().size();
  ASSERT_TRUE(plotNumber(session, "0.5")) << session.dump();
  expectSixelImage(std::string_view(session.output()).substr(mark), modelPicture("1\r0.5\r"), 16, 24);

  mark = session.output().size();
  ASSERT_TRUE(leavePlot(session)) << session.dump();
  const std::string_view left = std::string_view(session.output()).substr(mark);
  EXPECT_TRUE(sixelStringsIn(left).empty());
  // The erase takes the image off; the menu is then drawn whole over it.
  const std::size_t erase = left.find(kEraseDisplay);
  ASSERT_NE(erase, std::string_view::npos);
  EXPECT_NE(left.find("MENU PRINCIPAL", erase), std::string_view::npos);
}

// Whether the picture was taken off after the last image that went out: a kitty delete after the
// last transmission, or the picture's rows (1-22) erased after the last sixel image.
bool pictureTakenOff(std::string_view sent, bool kitty) {
  if (kitty) {
    const std::vector<KittyCommand> commands = kittyCommandsIn(sent);
    return !kittyImagesIn(sent).empty() && commands.back().keys.at("a") == "d";
  }
  const std::size_t image = sent.rfind("\x1bP");
  if (image == std::string_view::npos) return false;
  const std::string_view after = sent.substr(image);
  return after.find("\x1b[22;80H\x1b[1J") != std::string_view::npos ||
         after.find(kEraseDisplay) != std::string_view::npos;
}

LaunchOptions withPictures(bool kitty) {
  LaunchOptions options;
  options.arguments = {kitty ? "--graphics=kitty" : "--graphics=sixel"};
  return options;
}

TEST(PictureInATerminal, EverySignalThatEndsTheProgramTakesThePictureOffFirst) {
  struct Case {
    bool kitty;
    int signal;
  };
  std::vector<Case> cases;
  for (const bool kitty : {true, false}) {
    for (const int signal : {SIGTERM, SIGINT, SIGQUIT, SIGHUP}) cases.push_back({kitty, signal});
  }
  std::vector<LaunchOptions> options;
  for (const Case& c : cases) options.push_back(withPictures(c.kitty));
  auto sessions = sessionsAtMenu(options);
  ASSERT_EQ(sessions.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    PtySession& session = *sessions[i];
    SCOPED_TRACE(std::string(cases[i].kitty ? "kitty, " : "sixel, ") + strsignal(cases[i].signal));
    ASSERT_TRUE(enterPlot(session) && plotNumber(session, "1")) << session.dump();
    session.signal(cases[i].signal);
    const auto status = session.waitForExit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, killedBy(cases[i].signal)) << describe(*status);
    EXPECT_TRUE(pictureTakenOff(session.output(), cases[i].kitty));
  }
}

TEST(PictureInATerminal, AStopTakesThePictureOffAndTheContinueSendsItOnce) {
  for (const bool kitty : {true, false}) {
    SCOPED_TRACE(kitty ? "kitty" : "sixel");
    LaunchOptions options = withPictures(kitty);
    options.jobControl = true;
    PtySession session(options);
    ASSERT_TRUE(reachMenu(session) && enterPlot(session) && plotNumber(session, "1")) << session.dump();
    session.signal(SIGTSTP);
    ASSERT_TRUE(session.waitUntil([&] { return session.stopped(); }));
    // Stopped, it has written all it will; read, the output shows it.
    EXPECT_TRUE(session.waitUntil([&] { return pictureTakenOff(session.output(), kitty); }));

    const std::size_t mark = session.output().size();
    session.signal(SIGCONT);
    // Settled: the repaint after the continue is done and all of it read.
    ASSERT_TRUE(session.waitUntil([&] { return session.rawMode(); }) && session.settle()) << session.dump();
    const std::string_view sent = std::string_view(session.output()).substr(mark);
    EXPECT_EQ(kitty ? kittyImagesIn(sent).size() : sixelStringsIn(sent).size(), 1U);
    ASSERT_TRUE(leavePlot(session)) << session.dump();
  }
}

TEST(PictureInATerminal, DetectionPicksTheProtocolFromTheTerminalsAnswers) {
  enum class Shown { Braille, Kitty, Sixel };
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> replies;
    bool inTmux;
    Shown expected;
    int sixelWidth = 0;  // the image's width in pixels: 80 cells of the detected width
  };
  const std::string kittyQuery(kKittyQuery), ok(kKittyOk), da(kAttributesQuery), cell(kCellSizeQuery);
  const Case cases[] = {
      {"libvterm's own answers", {}, {}, false, Shown::Braille},
      {"attributes with 4 and a cell size", {}, {{da, std::string(kSixelAttributes)}, {cell, "\x1b[6;20;10t"}}, false,
       Shown::Sixel, 800},
      {"attributes with 4, no cell size: the default", {}, {{da, std::string(kSixelAttributes)}}, false, Shown::Sixel,
       640},
      {"an absurd cell size is refused", {}, {{da, std::string(kSixelAttributes)}, {cell, "\x1b[6;4000;3000t"}}, false,
       Shown::Sixel, 640},
      {"graphics query OK", {}, {{kittyQuery, ok}}, false, Shown::Kitty},
      {"kitty wins over sixel", {}, {{kittyQuery, ok}, {da, std::string(kSixelAttributes)}}, false, Shown::Kitty},
      {"graphics query refused", {}, {{kittyQuery, "\x1b_Gi=31;ENOENT:unsupported\x1b\\"}}, false, Shown::Braille},
      {"inside tmux", {}, {{kittyQuery, ok}, {da, std::string(kSixelAttributes)}}, true, Shown::Braille},
      {"braille forced", {"--graphics=braille"}, {{kittyQuery, ok}}, false, Shown::Braille},
      {"sixel forced", {"--graphics=sixel"}, {{cell, "\x1b[6;16;8t"}}, false, Shown::Sixel, 640},
      {"kitty forced", {"--graphics=kitty"}, {}, false, Shown::Kitty},
  };
  std::vector<LaunchOptions> options(std::size(cases));
  for (std::size_t i = 0; i < options.size(); ++i) {
    options[i].arguments = cases[i].arguments;
    options[i].replies = cases[i].replies;
    if (cases[i].inTmux) options[i].environment = {{"TMUX", "/tmp/tmux-0/default,1234,0"}};
  }
  // The replies go out only while a session is read, so each is read until its detection is over
  // (the queries answered, or its first screen drawn) before the next starts; the title pauses
  // then overlap.
  std::vector<std::unique_ptr<PtySession>> sessions;
  for (const LaunchOptions& o : options) {
    auto& s = *sessions.emplace_back(std::make_unique<PtySession>(o));
    ASSERT_TRUE(s.waitUntil([&] {
      return s.output().find(kAttributesQuery) != std::string::npos || showsAnything(s);
    })) << s.dump();
  }
  for (auto& s : sessions) s->type(" ");
  for (auto& s : sessions) {
    ASSERT_TRUE(s->waitUntil([&] { return showsMenu(*s); })) << s->dump();
    ASSERT_TRUE(enterPlot(*s)) << s->dump();
  }
  for (std::size_t i = 0; i < options.size(); ++i) {
    const Case& c = cases[i];
    PtySession& session = *sessions[i];
    SCOPED_TRACE(c.name);
    const std::size_t mark = session.output().size();
    ASSERT_TRUE(plotNumber(session, "1")) << session.dump();
    const std::string_view sent = std::string_view(session.output()).substr(mark);
    const auto sixels = sixelStringsIn(sent);
    EXPECT_EQ(kittyImagesIn(sent).size(), c.expected == Shown::Kitty ? 1U : 0U);
    ASSERT_EQ(sixels.size(), c.expected == Shown::Sixel ? 1U : 0U);
    if (c.expected == Shown::Sixel) {
      EXPECT_EQ(decodeSixel(sixels.front()).width, c.sixelWidth);
    }
    if (c.expected == Shown::Braille) {
      expectPictureCells(session, brailleCells(modelPicture("1\r")));
    } else {
      expectBlankPictureRows(session);
    }
    if (c.inTmux) {
      EXPECT_EQ(session.output().find("\x1b_G"), std::string::npos) << "tmux would show the query as a title";
    }
  }
}

TEST(PictureInATerminal, ATerminalThatAnswersNothingGetsBrailleAndKeysTypedMeanwhileCount) {
  LaunchOptions options;
  options.answerQueries = false;
  PtySession session(options);
  ASSERT_TRUE(session.waitUntil([&] { return session.rawMode(); }));
  session.type(" ");  // while the program waits for the answers
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
  ASSERT_TRUE(enterPlot(session)) << session.dump();
  ASSERT_TRUE(plotNumber(session, "1")) << session.dump();
  expectPictureCells(session, brailleCells(modelPicture("1\r")));
}

TEST(PictureInATerminal, ATerminalLostWhileItIsAskedEndsTheProgramAsAnyLostTerminal) {
  LaunchOptions options;
  options.answerQueries = false;  // the program is still waiting for the answers
  options.ignoredSignals = {SIGHUP};
  PtySession session(options);
  ASSERT_TRUE(session.waitUntil([&] { return session.rawMode(); }));
  session.closeTerminal();
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, exitedWith(129)) << describe(*status);
}

}  // namespace
}  // namespace meridante::e2e
