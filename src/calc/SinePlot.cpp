// The sine plot: set-up, the dialogue on the text band, the axis and the curve.
#include "calc/SinePlot.h"

#include <cmath>

#include "console/TextBand.h"
#include "console/TextConsole.h"

namespace meridante {

namespace {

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

ScreenId SinePlot::run() {
  console_.setScreenMode(kGraphicsMode);
  console_.setViewport({20, 2}, {620, 172}, std::nullopt, 1);
  console_.setWorldWindow(0.0f, -kWindowHeight, kTwoPi, kWindowHeight);
  const std::uint16_t style = kAxisStyle;
  console_.setTextViewport(kTextBandTop, kTextBandBottom);
  for (;;) {
    console_.tabTo(kPromptColumn);
    const float cycles = console_.inputNumber(kPrompt);
    console_.clearScreen();
    console_.drawLine({kTwoPi, 0.0}, {0.0, 0.0}, 1, style);
    if (static_cast<double>(cycles) > kMaxCycles) return ScreenId::Error;
    if (!(cycles > 0.0f)) return ScreenId::Menu;
    for (float x = 0.0f; x <= kTwoPi; x += kStep) {
      // The product of two singles is exact in double precision.
      const auto y = static_cast<float>(std::sin(static_cast<double>(cycles) * static_cast<double>(x)));
      console_.drawLineTo({x, y});
    }
  }
}

}  // namespace meridante
