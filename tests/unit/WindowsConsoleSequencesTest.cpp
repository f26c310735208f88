// The driver's bytes for the Windows console: only the control sequences and characters that the console documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ControlForms.h"
#include "PixelArt.h"
#include "console/terminal/PictureLayers.h"
#include "console/terminal/TerminalDriver.h"

namespace meridante {
namespace {

using test::controlForms;

void print(ScreenState& screen, int row, int column, std::string_view ascii, std::uint8_t attr) {
  for (char c : ascii) screen.cell(row, column++) = Cell{static_cast<std::uint8_t>(c), attr};
}

// A calculator's page: a framed title, blinking text, an entry with the line editor's cursor.
ScreenState entryPage(CursorShape cursor) {
  ScreenState screen;
  screen.cells.fill(Cell{' ', 0x17});
  screen.clearAttr = 0x17;
  print(screen, 2, 1, "\xC9\xCD\xCD\xBB", 0x17);
  print(screen, 3, 30, "CALCULO DE FREQUENCIA", 0x1F);
  print(screen, 5, 30, "<< EXIT VOLTA AO PROGRAMA >>", 0x9B);
  print(screen, 10, 1, "Periodo (s): 12.5", 0x1E);
  screen.cursorRow = 10;
  screen.cursorColumn = 18;
  screen.cursorShape = cursor;
  return screen;
}

// The sine plot: its picture over rows 1-22 and the prompt below it.
ScreenState plot() {
  ScreenState screen;
  screen.mode = ScreenMode::Graphics;
  screen.cells.fill(Cell{' ', 0x0F});
  test::paintNoise(screen.pixels, 5);
  print(screen, 23, 1, "Numero de ciclos (0 para sair): ", 0x0F);
  screen.cursorRow = 23;
  screen.cursorColumn = 33;
  screen.cursorShape = CursorShape::Underline;
  return screen;
}

TEST(WindowsConsoleSequences, StartEndHandOverAndFramesUseOnlyWhatTheConsoleDocuments) {
  for (const ColorMode colors : {ColorMode::TrueColor, ColorMode::Mono}) {
    TerminalDriver driver(colors, std::make_unique<BraillePictureLayer>(), true, TerminalDialect::WindowsConsole);
    const TerminalSize size{kColumns, kRows};
    std::string bytes = TerminalDriver::startSequence(TerminalDialect::WindowsConsole);
    bytes += driver.present(entryPage(CursorShape::Underline), size);
    bytes += driver.present(entryPage(CursorShape::Block), size);
    bytes += driver.present(plot(), size);
    bytes += driver.present(entryPage(CursorShape::Hidden), size);
    bytes += driver.handOver(25, 1) + driver.takeBack();
    bytes += driver.present(entryPage(CursorShape::Hidden), TerminalSize{kColumns + 20, kRows + 5});
    bytes += driver.present(entryPage(CursorShape::Hidden), TerminalSize{40, 12});  // the notice of a small window
    bytes += TerminalDriver::bell();
    bytes += TerminalDriver::endSequence({}, TerminalDialect::WindowsConsole);
    EXPECT_EQ(test::unknownForms(test::kWindowsConsoleForms, bytes), std::vector<std::string>{});
    // The sequences that matter at each end are there: ASCII, the cursor hidden, then shown.
    const std::vector<std::string> forms = controlForms(bytes);
    EXPECT_EQ(std::vector<std::string>(forms.begin(), forms.begin() + 3),
              (std::vector<std::string>{"CSI r", "ESC ( B", "CSI ?25l"}));
    EXPECT_EQ(std::vector<std::string>(forms.end() - 4, forms.end()),
              (std::vector<std::string>{"CSI m", "CSI SP q", "CSI ?25h", "ESC ( B"}));
  }
}

// What a terminal gets and the console would show as text: SI as "☼", and modes it does not have.
TEST(WindowsConsoleSequences, ATerminalsOwnSequencesAreNotTheConsoles) {
  const std::vector<std::string> unknown =
      test::unknownForms(test::kWindowsConsoleForms, TerminalDriver::startSequence());
  for (const std::string form : {"C0 0f", "CSI ?1036h", "CSI ?7l", "CSI >u", "CSI 4l"}) {
    EXPECT_NE(std::find(unknown.begin(), unknown.end(), form), unknown.end()) << form;
  }
}

}  // namespace
}  // namespace meridante
