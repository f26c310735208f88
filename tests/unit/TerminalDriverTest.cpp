// Tests of the terminal driver: full repaints after a child program or a stop, the picture taken
// off when the graphics mode ends, the size notice, and the cursor and modes a child gets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "EmulatedTerminal.h"
#include "PixelArt.h"
#include "console/terminal/PictureEncoders.h"
#include "console/terminal/PictureLayers.h"
#include "console/terminal/SizeNotice.h"
#include "console/terminal/TerminalDriver.h"

namespace meridante {
namespace {

constexpr TerminalSize kFullSize{kColumns, kRows};
const std::string kPrompt = "Numero de ciclos (0 para sair): 0";

// Marks each call in the bytes, so that a test sees when and how the layer was asked.
class RecordingLayer final : public PictureLayer {
 public:
  std::string show(const ScreenState&, TerminalFrame&, TerminalSize, bool changed) override {
    return changed ? "<full picture>" : "<picture>";
  }
  std::string remove() override { return "<remove>"; }
  std::string removeForChild() override { return "<hand over>"; }
};

void print(ScreenState& screen, int row, int column, std::string_view ascii, std::uint8_t attr) {
  for (char c : ascii) screen.cell(row, column++) = Cell{static_cast<std::uint8_t>(c), attr};
}

// A lesson page in light grey on blue, its last dialogue row the same as the plot's.
ScreenState textScreen() {
  ScreenState screen;
  screen.cells.fill(Cell{' ', 0x17});
  screen.clearAttr = 0x17;
  print(screen, 3, 30, "M E R I D A N T E", 0x1F);
  print(screen, 9, 3, "A tensao eletrica e a diferenca de potencial entre dois pontos.", 0x17);
  print(screen, 23, 20, kPrompt, 0x0F);
  print(screen, 25, 1, "fim", 0x17);
  return screen;
}

// The sine plot: a picture over rows 1-22 and the dialogue below it.
ScreenState graphicsScreen() {
  ScreenState screen;
  screen.mode = ScreenMode::Graphics;
  screen.cells.fill(Cell{' ', 0x0F});
  screen.clearAttr = 0x07;
  test::paintNoise(screen.pixels, 3);
  print(screen, 23, 20, kPrompt, 0x0F);
  screen.cursorRow = 23;
  screen.cursorColumn = 53;
  screen.cursorShape = CursorShape::Underline;
  return screen;
}

// This libvterm shows the body of an APC string as text: the kitty commands are taken out.
std::string withoutApc(std::string bytes) {
  for (std::size_t start; (start = bytes.find("\x1b_")) != std::string::npos;) {
    const std::size_t end = bytes.find("\x1b\\", start);
    bytes.erase(start, end == std::string::npos ? std::string::npos : end + 2 - start);
  }
  return bytes;
}

std::vector<std::string> rowsOf(const EmulatedTerminal& terminal, int rows, int columns) {
  std::vector<std::string> text;
  for (int row = 1; row <= rows; ++row) text.push_back(terminal.rowText(row, columns));
  return text;
}

// What a terminal that got nothing but the screen's bytes shows.
std::vector<std::string> shownAlone(const ScreenState& screen) {
  TerminalDriver driver(ColorMode::TrueColor, std::make_unique<BraillePictureLayer>());
  EmulatedTerminal terminal(kRows, kColumns);
  terminal.write(TerminalDriver::startSequence() + driver.present(screen, kFullSize));
  return rowsOf(terminal, kRows, kColumns);
}

// The ways in which what the terminal shows becomes unknown to the driver.
struct Disturbance {
  const char* name;
  std::function<std::string(TerminalDriver&)> apply;  // the bytes the driver sends meanwhile
};

const Disturbance kDisturbances[] = {
    {"a child program", [](TerminalDriver& d) { return d.handOver(12, 40) + "\x1b[2J\x1b[Hchild output" + d.takeBack(); }},
    {"a stop and a continue", [](TerminalDriver& d) { d.invalidate(); return std::string("\x1b[2J\x1b[Hshell"); }},
};

TEST(TerminalDriver, AfterAChildProgramOrAStopTheWholeScreenIsDrawnAgain) {
  for (const Disturbance& disturbance : kDisturbances) {
    SCOPED_TRACE(disturbance.name);
    const ScreenState screen = textScreen();
    TerminalDriver driver(ColorMode::TrueColor, std::make_unique<BraillePictureLayer>());
    EmulatedTerminal terminal(kRows, kColumns);
    terminal.write(TerminalDriver::startSequence() + driver.present(screen, kFullSize));
    EXPECT_EQ(driver.present(screen, kFullSize), "") << "nothing changed";
    terminal.write(disturbance.apply(driver));
    terminal.write(driver.present(screen, kFullSize));
    EXPECT_EQ(rowsOf(terminal, kRows, kColumns), shownAlone(screen));
  }
}

TEST(TerminalDriver, AfterAChildProgramOnlyWhatTheProgramWritesIsSentUntilItClears) {
  constexpr TerminalSize kLarge{100, 30};
  TerminalDriver driver(ColorMode::TrueColor, std::make_unique<BraillePictureLayer>());
  EmulatedTerminal terminal(kLarge.rows, kLarge.columns);
  ScreenState screen = textScreen();
  terminal.write(TerminalDriver::startSequence() + driver.present(screen, kLarge));
  terminal.write(driver.handOver(1, 1) + "\x1b[2J\x1b[Hbanner\r\n\x1b[25;1Hrow 25\x1b[3;90Hbeside\x1b[4h\x1b[2;1H");

  // What the console holds after the child: its cells and the area around them are the child's,
  // but for the message written since.
  screen.cells.fill(Cell{' ', 0x07, true});
  screen.surroundLeftByChild = true;
  print(screen, 2, 1, "<< mensagem >>", 0x9B);
  const std::string back = driver.takeBack() + driver.present(screen, kLarge);
  terminal.write(back);
  EXPECT_EQ(terminal.rowText(1, kLarge.columns), "banner");
  EXPECT_EQ(terminal.rowText(2, kLarge.columns), "<< mensagem >>") << "not pushed right by insert mode";
  EXPECT_EQ(terminal.rowText(3, kLarge.columns), std::string(89, ' ') + "beside");
  EXPECT_EQ(terminal.rowText(25, kLarge.columns), "row 25");
  EXPECT_EQ(back.find("\x1b[2J"), std::string::npos);

  // A page cleared: all the program's again, the area around the screen too.
  screen = textScreen();
  terminal.write(driver.present(screen, kLarge));
  EXPECT_EQ(terminal.rowText(3, kLarge.columns), "                             M E R I D A N T E");
  EXPECT_EQ(terminal.rowText(25, kLarge.columns), "fim");
  EXPECT_EQ(terminal.rowText(1, kLarge.columns), "");
  EXPECT_TRUE(terminal.rowText(26, kLarge.columns).empty());
}

TEST(TerminalDriver, ThePictureIsDrawnInFullAfterAChildAStopAResizeOrANewLayer) {
  const ScreenState plot = graphicsScreen();
  TerminalDriver driver(ColorMode::TrueColor, std::make_unique<RecordingLayer>());
  EXPECT_NE(driver.present(plot, kFullSize).find("<full picture>"), std::string::npos) << "the first frame";
  EXPECT_NE(driver.present(plot, kFullSize, false).find("<picture>"), std::string::npos) << "a frame after it";

  const std::string handedOver = driver.handOver(23, 53);
  EXPECT_TRUE(handedOver.starts_with("<hand over>")) << "the picture that the child's text would not cover";
  driver.takeBack();
  EXPECT_NE(driver.present(plot, kFullSize, false).find("<full picture>"), std::string::npos) << "after the child";

  driver.invalidate();
  EXPECT_NE(driver.present(plot, kFullSize, false).find("<full picture>"), std::string::npos) << "after a stop";
  EXPECT_NE(driver.present(plot, TerminalSize{100, 30}, false).find("<full picture>"), std::string::npos) << "resized";

  // What the renderer draws over the picture of its own accord: the picture comes again over it.
  ScreenState recolored = plot;
  recolored.clearAttr = 0x17;
  EXPECT_NE(driver.present(recolored, TerminalSize{100, 30}, false).find("<full picture>"), std::string::npos)
      << "the area around the screen in new colors, the screen drawn anew";
  driver.present(plot, kFullSize, false);
  ScreenState typed = plot;
  print(typed, 23, 53, "5", 0x0F);
  EXPECT_EQ(driver.present(typed, kFullSize, false).find("<full picture>"), std::string::npos) << "a digit typed";
  ScreenState blank = plot;
  print(blank, 23, 20, std::string(kPrompt.size() + 1, ' '), 0x0F);
  blank.cursorShape = CursorShape::Hidden;
  EXPECT_EQ(driver.present(blank, kFullSize, false).find("<full picture>"), std::string::npos)
      << "the band blank: erased from its first row that changed, below the picture";

  // A new layer is set outside the graphics mode: the old picture is off first.
  EXPECT_TRUE(driver.present(textScreen(), kFullSize).starts_with("<remove>"));
  driver.setPictureLayer(std::make_unique<RecordingLayer>());
  EXPECT_NE(driver.present(plot, kFullSize, false).find("<full picture>"), std::string::npos) << "a new layer";
}

TEST(TerminalDriver, LeavingTheGraphicsModeTakesThePictureOffAndShowsTheWholePage) {
  struct LayerCase {
    const char* name;
    std::function<std::unique_ptr<PictureLayer>()> make;
    std::string removal;  // the bytes that take the picture off, first in the frame
  };
  const LayerCase layers[] = {
      {"braille", [] { return std::make_unique<BraillePictureLayer>(); }, ""},
      {"kitty", [] { return std::make_unique<KittyPictureLayer>(); }, kittyDeleteImage(KittyPictureLayer::kImageId)},
      // Erasing the display takes the sixel image off, and the text with it: the rows that did
      // not change (the dialogue row) must come back too.
      {"sixel", [] { return std::make_unique<SixelPictureLayer>(CellSize{8, 16}); }, "\x1b[H\x1b[2J"},
  };
  for (const LayerCase& c : layers) {
    SCOPED_TRACE(c.name);
    TerminalDriver driver(ColorMode::TrueColor, c.make());
    EmulatedTerminal terminal(kRows, kColumns);
    terminal.write(TerminalDriver::startSequence());
    terminal.write(withoutApc(driver.present(graphicsScreen(), kFullSize)));
    const std::string pageBytes = driver.present(textScreen(), kFullSize);
    EXPECT_TRUE(pageBytes.starts_with(c.removal)) << pageBytes.substr(0, 40);
    terminal.write(withoutApc(pageBytes));
    EXPECT_EQ(rowsOf(terminal, kRows, kColumns), shownAlone(textScreen()));
  }
}

TEST(TerminalDriver, ASmallTerminalShowsTheNoticeAndTheScreenComesBackWhenItGrows) {
  TerminalDriver driver(ColorMode::TrueColor, std::make_unique<KittyPictureLayer>());
  const std::string deletion = kittyDeleteImage(KittyPictureLayer::kImageId);
  const ScreenState plot = graphicsScreen();
  EXPECT_NE(driver.present(plot, kFullSize).find("\x1b_G"), std::string::npos) << "the image is placed";

  EmulatedTerminal terminal(20, 60);
  const std::string small = driver.present(plot, TerminalSize{60, 20});
  EXPECT_NE(small.find(deletion), std::string::npos) << "text over an image does not hide it";
  terminal.write(withoutApc(small));
  const std::vector<std::string> notice = sizeNoticeLines(60, 20);
  for (std::size_t i = 0; i < notice.size(); ++i) {
    EXPECT_EQ(terminal.rowText(static_cast<int>(i) + 1, 60), notice[i]) << "row " << i + 1;
  }
  EXPECT_EQ(driver.present(plot, TerminalSize{60, 20}), "") << "the notice stays as it is";

  const std::string grown = driver.present(plot, kFullSize, false);
  EXPECT_NE(grown.find("\x1b_Ga=T"), std::string::npos) << "the image placed again";
  EmulatedTerminal big(kRows, kColumns);
  big.write(withoutApc(grown));
  EXPECT_EQ(big.rowText(23, kColumns), "                   " + kPrompt) << "the cells drawn in full";
}

// A terminal of 24 rows shows rows 2-25 while the cursor is on row 25: the picture, placed at the
// first row, would cover the wrong rows, and is taken off until the cursor goes back.
TEST(TerminalDriver, OnTwentyFourRowsTheImageIsTakenOffWhileRowTwentyFiveShows) {
  TerminalDriver driver(ColorMode::TrueColor, std::make_unique<KittyPictureLayer>());
  const TerminalSize rows24{kColumns, kRows - 1};
  ScreenState plot = graphicsScreen();
  EXPECT_NE(driver.present(plot, rows24).find("\x1b_Ga=T"), std::string::npos) << "the image is placed";
  plot.cursorRow = kRows;
  EXPECT_NE(driver.present(plot, rows24, false).find(kittyDeleteImage(KittyPictureLayer::kImageId)), std::string::npos)
      << "rows 2-25 shown";
  plot.cursorRow = 23;
  EXPECT_NE(driver.present(plot, rows24, false).find("\x1b_Ga=T"), std::string::npos) << "rows 1-24 again";
}

TEST(TerminalDriver, TheProgramEndsWithTheCursorOnAFreshLineBelowItsText) {
  struct Case {
    const char* name;
    int row, column;
    TerminalSize size;
    std::string leave;
  };
  const auto noticeEnd = [](int columns, int rows) {
    return static_cast<int>(sizeNoticeLines(columns, rows).size()) + 1;
  };
  const Case cases[] = {
      {"the row below the cursor", 12, 40, kFullSize, "\x1b[13H"},
      {"the cursor's own row, in column 1", 12, 1, kFullSize, "\x1b[12H"},
      {"below the last row: a new line", 25, 5, kFullSize, "\x1b[25H\r\n"},
      {"below the screen, in a taller terminal", 25, 5, TerminalSize{kColumns, 30}, "\x1b[26H"},
      {"below the notice", 12, 40, TerminalSize{40, 12}, "\x1b[" + std::to_string(noticeEnd(40, 12)) + "H"},
      {"a notice on every row", 12, 40, TerminalSize{20, 3}, "\x1b[3H\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenState screen = textScreen();
    screen.cursorRow = c.row;
    screen.cursorColumn = c.column;
    TerminalDriver driver(ColorMode::TrueColor, std::make_unique<BraillePictureLayer>());
    driver.present(screen, c.size);
    EXPECT_EQ(driver.leavePosition(), c.leave);
    driver.handOver(c.row, c.column);
    driver.takeBack();
    EXPECT_EQ(driver.leavePosition(), "") << "where the child left the cursor";
  }
}

// Writing past the last column of a row: with autowrap the last character lands on the next row.
bool autowraps(EmulatedTerminal& terminal) {
  terminal.write("\x1b[10;1H" + std::string(kColumns, '-') + "#");
  return terminal.glyph(10, kColumns) != U'#';
}

TEST(TerminalDriver, TheEndAndAChildGetTheTerminalsOwnSettingsAsFound) {
  struct Case {
    const char* name;
    std::string userState;  // what the terminal had before the program
    FoundModes found;       // what it told of it
    int cursorShape;
    bool blinks;
    bool autowrap;
  };
  FoundModes told;
  told.cursorStyle = 4;
  told.autowrap = false;
  const Case cases[] = {
      {"the terminal told nothing: its own cursor, autowrap on",
       "\x1b[4 q\x1b[?7l",
       {},
       VTERM_PROP_CURSORSHAPE_BLOCK,
       true,
       true},
      {"a steady underline and no autowrap, as told", "\x1b[4 q\x1b[?7l", told, VTERM_PROP_CURSORSHAPE_UNDERLINE, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalDriver driver(ColorMode::TrueColor, std::make_unique<BraillePictureLayer>());
    driver.setFoundModes(c.found);
    EmulatedTerminal terminal(kRows, kColumns);
    terminal.write(c.userState + TerminalDriver::startSequence() + driver.present(textScreen(), kFullSize));
    terminal.write(driver.handOver(12, 40));
    EXPECT_EQ(autowraps(terminal), c.autowrap) << "for the child";
    terminal.write(driver.takeBack() + driver.present(textScreen(), kFullSize) + TerminalDriver::endSequence(c.found));
    EXPECT_EQ(terminal.cursorShape(), c.cursorShape);
    EXPECT_EQ(terminal.cursorBlinks(), c.blinks);
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(autowraps(terminal), c.autowrap) << "at the end";
  }
}

// The entry's keypad transmit mode is on while the program runs, off for a child and at the end,
// where the cursor-key and keypad modes found on are on again; the cursor's color likewise.
TEST(TerminalDriver, KeypadTransmitModeAndTheCursorsColorAreTheProgramsOnlyWhileItRuns) {
  TerminalTraits traits;
  traits.keypadTransmit = "\x1b[?1h\x1b=";  // xterm's smkx and rmkx
  traits.keypadLocal = "\x1b[?1l\x1b>";
  traits.setsCursorColor = true;
  struct Case {
    const char* name;
    std::optional<bool> cursorKeysFound;
    const char* upAfter;
    std::optional<std::string> colorFound;
    std::string colorAfter;
  };
  const Case cases[] = {
      {"found in their normal modes, a color told", false, "\x1b[A", "rgb:00/00/00", "\x1b]12;rgb:00/00/00\x1b\\"},
      {"application cursor keys found on, no color told", true, "\x1bOA", std::nullopt, "\x1b]112\a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TerminalDriver driver(ColorMode::TrueColor, std::make_unique<BraillePictureLayer>());
    FoundModes found;
    found.cursorKeysApplication = c.cursorKeysFound;
    found.keypadApplication = false;
    found.cursorColor = c.colorFound;
    driver.setFoundModes(found);
    driver.setTraits(traits);
    EmulatedTerminal terminal(kRows, kColumns);
    if (c.cursorKeysFound == true) terminal.write("\x1b[?1h");
    const std::string start = TerminalDriver::startSequence(traits);
    EXPECT_NE(start.find(TerminalDriver::cursorColorSequence()), std::string::npos);
    terminal.write(start + driver.present(textScreen(), kFullSize));
    EXPECT_EQ(terminal.keySends(VTERM_KEY_KP_1), "\x1bOq") << "while the program runs";
    const std::string handOver = driver.handOver(12, 40);
    terminal.write(handOver);
    EXPECT_EQ(terminal.keySends(VTERM_KEY_KP_1), "1") << "for the child";
    EXPECT_EQ(terminal.keySends(VTERM_KEY_UP), c.upAfter) << "for the child";
    EXPECT_NE(handOver.find(c.colorAfter), std::string::npos) << "for the child";
    terminal.write(driver.takeBack());
    EXPECT_EQ(terminal.keySends(VTERM_KEY_KP_1), "\x1bOq") << "back from the child";
    const std::string end = TerminalDriver::endSequence(found, traits);
    terminal.write(end);
    EXPECT_EQ(terminal.keySends(VTERM_KEY_KP_1), "1") << "at the end";
    EXPECT_EQ(terminal.keySends(VTERM_KEY_UP), c.upAfter) << "at the end";
    EXPECT_NE(end.find(c.colorAfter), std::string::npos) << "at the end";
  }
}

TEST(TerminalDriver, AChildGetsAVisibleSteadyUnderlineCursorOnTheScreenAndTheTerminalsOwnModes) {
  // A terminal larger than the screen: a place outside the 80 x 25 screen is brought onto it.
  constexpr int kTall = 30;
  constexpr int kWide = 100;
  struct Place {
    int row, column;
    int shownRow, shownColumn;
  };
  for (const Place& p : {Place{12, 40, 12, 40}, Place{25, 81, 25, 80}, Place{0, 0, 1, 1}, Place{30, 200, 25, 80}}) {
    SCOPED_TRACE(std::to_string(p.row) + ", " + std::to_string(p.column));
    TerminalDriver driver(ColorMode::TrueColor, std::make_unique<BraillePictureLayer>());
    EmulatedTerminal terminal(kTall, kWide);
    terminal.write(TerminalDriver::startSequence() + driver.present(textScreen(), TerminalSize{kWide, kTall}));
    terminal.write(driver.handOver(p.row, p.column));
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(terminal.cursorShape(), VTERM_PROP_CURSORSHAPE_UNDERLINE);
    EXPECT_FALSE(terminal.cursorBlinks());
    EXPECT_EQ(terminal.cursorRow(), p.shownRow);
    EXPECT_EQ(terminal.cursorColumn(), p.shownColumn);
    // The child's text in default colors, wrapping at the end of the row.
    terminal.write("\x1b[5;99Habc");
    const VTermScreenCell written = terminal.cell(5, 99);
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_BG(&written.bg)) << "colors reset";
    EXPECT_EQ(terminal.glyph(6, 1), U'c') << "autowrap on";

    terminal.write(driver.takeBack());
    EXPECT_FALSE(terminal.cursorVisible());
    terminal.write("\x1b[7;99Habc");
    EXPECT_EQ(terminal.glyph(7, kWide), U'c') << "autowrap off again";
  }
}

}  // namespace
}  // namespace meridante
