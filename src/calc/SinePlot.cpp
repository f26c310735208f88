// The sine plot: set-up, the dialogue on the text band, the axis and the curve.
#include "calc/SinePlot.h"

#include <cmath>

#include "console/GraphicsSurface.h"
#include "console/PixelBuffer.h"
#include "console/TextConsole.h"

namespace meridante {

namespace {

// The picture: the viewport inside a one-pixel border, and below the border the two text
// rows of the dialogue (pixel rows 176-191), which the picture never reaches.
constexpr PixelPoint kViewportTopLeft{20, 2};
constexpr PixelPoint kViewportBottomRight{620, 172};
constexpr int kDialogueTop = 23;
constexpr int kDialogueBottom = 24;
static_assert((kDialogueTop - 1) * kCellPixels > kViewportBottomRight.y + 1);

constexpr float kTwoPi = 6.2831854820251465f;  // the single nearest to 2 pi
constexpr float kWindowHeight = 1.1f;
constexpr float kStep = 0.01f;
constexpr double kMaxCycles = 99999.0;
constexpr std::uint16_t kAxisStyle = 0xFF00;
constexpr int kPromptColumn = 20;
constexpr std::string_view kPrompt = "Numero de ciclos (0 para sair): ";

static_assert(static_cast<double>(kTwoPi) == 6.2831854820251465);
static_assert(static_cast<double>(kStep) == 0.009999999776482582);

}  // namespace

ScreenId runSinePlot(TextConsole& console) {
  console.setScreenMode(kGraphicsMode);
  console.setViewport(kViewportTopLeft, kViewportBottomRight, std::nullopt, 1);
  console.setWorldWindow(0.0f, -kWindowHeight, kTwoPi, kWindowHeight);
  const std::uint16_t style = kAxisStyle;
  console.setTextViewport(kDialogueTop, kDialogueBottom);
  for (;;) {
    console.tabTo(kPromptColumn);
    const float cycles = console.inputNumber(kPrompt);
    console.clearScreen();
    console.drawLine({kTwoPi, 0.0}, {0.0, 0.0}, 1, style);
    if (static_cast<double>(cycles) > kMaxCycles) return ScreenId::Error;
    if (!(cycles > 0.0f)) return ScreenId::Menu;
    for (float x = 0.0f; x <= kTwoPi; x += kStep) {
      // The product of two singles is exact in double precision.
      const auto y = static_cast<float>(std::sin(static_cast<double>(cycles) * static_cast<double>(x)));
      console.drawLineTo({x, y});
    }
  }
}

}  // namespace meridante
