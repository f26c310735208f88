// A page is data: rows of colored runs of code page 860 text, under its header frame, drawn by one routine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/CodePage860.h"
#include "pages/PageColor.h"

namespace meridante {

class TextConsole;

struct Run {
  PageColor color = kBody;
  std::string_view text;
};

inline constexpr std::size_t kMaxRuns = 8;

struct Row {
  std::array<Run, kMaxRuns> runs{};
  std::size_t count = 0;
  bool newLine = true;
};

// A row of runs that ends with a newline; row() alone is the empty row "".
template <typename... Runs>
constexpr Row row(Runs... runs) {
  static_assert(sizeof...(Runs) <= kMaxRuns);
  return Row{{runs...}, sizeof...(Runs), true};
}

// A row whose last run is printed without a newline.
template <typename... Runs>
constexpr Row rowWithoutNewLine(Runs... runs) {
  static_assert(sizeof...(Runs) <= kMaxRuns);
  return Row{{runs...}, sizeof...(Runs), false};
}

// A page: an optional header title row (an 80-character row, drawn in the header frame
// and followed by the empty row 8) and the rows after it.
struct Page {
  std::string_view titleRow;  // empty: the page has no header frame
  std::span<const Row> rows;
};

inline constexpr std::string_view kBlankRow =
    "                                                                                ";
static_assert(kBlankRow.size() == 80);

// The columns that a row prints.
constexpr std::size_t widthOf(const Row& r) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < r.count; ++i) width += r.runs[i].text.size();
  return width;
}

// Whether every row is a full 80 columns: such a row and its newline advance exactly one
// screen row, so that a page of them does not scroll before its last row.
constexpr bool everyRowIsFullWidth(std::span<const Row> rows) {
  for (const Row& r : rows) {
    if (widthOf(r) != kBlankRow.size()) return false;
  }
  return true;
}

// The seven-row framed header with the page's title row in its middle.
class HeaderFrame {
 public:
  // Prints the seven 80-character rows, each with a newline, in the current color.
  static void draw(TextConsole& console, std::string_view titleRow);
};

// Prints rows run by run: setColor with the run's color on blue wherever the color
// changes, each run without newline, the row's newline after its last run.
void drawRows(TextConsole& console, std::span<const Row> rows);

// clearScreen, color 7 on 1, the header frame and row 8 when the page has a title,
// then the rows.
void drawPage(TextConsole& console, const Page& page);

// drawPage, then waits for the space bar; the page stays on the display for the next to clear.
void showUntilSpace(TextConsole& console, const Page& page);

}  // namespace meridante
