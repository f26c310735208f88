// The header frame's fixed rows.
#include <array>

#include "console/CodePage860.h"
#include "console/TextConsole.h"
#include "pages/Page.h"

namespace meridante {

namespace {

// The blanks, bars and shading come to 80 columns: 2 + 1 + 74 + 1 + 2. The inner box splits the 74
// as 11 + 1 + 50 + 1 + 11.
constexpr std::string_view kTop = "  ┌──────────────────────────────────────────────────────────────────────────┐  "_cp;
constexpr std::string_view kShade = "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  "_cp;
constexpr std::string_view kInnerTop = "  │▓▓▓▓▓▓▓▓▓▓▓┌──────────────────────────────────────────────────┐▓▓▓▓▓▓▓▓▓▓▓│  "_cp;
constexpr std::string_view kInnerBottom = "  │▓▓▓▓▓▓▓▓▓▓▓└──────────────────────────────────────────────────┘▓▓▓▓▓▓▓▓▓▓▓│  "_cp;
constexpr std::string_view kBottom = "  └──────────────────────────────────────────────────────────────────────────┘  "_cp;
// size() equals columns here because the literals hold one byte per character; a row typed one
// character short fails the build.
static_assert(kTop.size() == 80 && kShade.size() == 80 && kInnerTop.size() == 80 && kInnerBottom.size() == 80 &&
              kBottom.size() == 80);

}  // namespace

// titleRow lands fourth, inside the inner box. Its width is not checked here, and the color is
// whatever the caller set.
void HeaderFrame::draw(TextConsole& console, std::string_view titleRow) {
  const std::array<std::string_view, 7> rows = {kTop, kShade, kInnerTop, titleRow, kInnerBottom, kShade, kBottom};
  for (const std::string_view r : rows) console.printText(r, true);
}

}  // namespace meridante
