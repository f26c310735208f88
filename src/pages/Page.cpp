// The one routine that draws every page.
#include "pages/Page.h"

#include "console/TextConsole.h"

namespace meridante {

void drawRows(TextConsole& console, std::span<const Row> rows) {
  for (const Row& r : rows) {
    for (std::size_t i = 0; i < r.count; ++i) {
      const Run& run = r.runs[i];
      // Asks the console rather than remembering the previous run, so the first run of a row is
      // also right whatever was printed before it.
      if (console.foreground() != foregroundOf(run.color) || console.background() != kPageBackground) {
        console.setColor(foregroundOf(run.color), kPageBackground);
      }
      console.printText(run.text, false);
    }
    if (r.newLine) console.newLine();
  }
}

void drawPage(TextConsole& console, const Page& page) {
  console.clearScreen();
  // Set before the header, since HeaderFrame::draw prints in the current color; drawRows then
  // changes it only where a run differs.
  console.setColor(foregroundOf(kBody), kPageBackground);
  if (!page.titleRow.empty()) {
    HeaderFrame::draw(console, page.titleRow);
    console.printText("", true);
  }
  drawRows(console, page.rows);
}

void showUntilSpace(TextConsole& console, const Page& page) {
  drawPage(console, page);
  console.waitForSpace();
}

}  // namespace meridante
