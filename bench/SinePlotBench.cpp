// Time and bytes of the sine plot: drawing the curve, then each graphics path's encoding of it.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

#include "calc/SinePlot.h"
#include "console/TextConsole.h"
#include "console/terminal/PictureEncoders.h"
#include "console/terminal/Renderer.h"
#include "console/terminal/TerminalFrame.h"

namespace meridante {
namespace {

// Types "<cycles>", Enter, then "0", Enter, over and over: one plot per run of the screen.
class PlotKeys : public Keyboard {
 public:
  explicit PlotKeys(long cycles) : keys_(std::to_string(cycles) + "\r0\r") {}
  std::optional<KeyEvent> poll() override { return read(); }
  KeyEvent read() override {
    const KeyEvent key = KeyEvent::character(static_cast<std::uint8_t>(keys_[next_]));
    next_ = (next_ + 1) % keys_.size();
    ++delivered_;
    return key;
  }
  void flush() override {}
  std::size_t delivered() const { return delivered_; }
  std::size_t plotKeys() const { return keys_.size() - 2; }

 private:
  std::string keys_;
  std::size_t next_ = 0;
  std::size_t delivered_ = 0;
};

// Keeps the screen shown right after the plot (at the wait for the next number), when asked to.
class PlotDisplay : public Display {
 public:
  explicit PlotDisplay(const PlotKeys* keys = nullptr) : keys_(keys) {}
  void present(const ScreenState& screen) override {
    if (keys_ != nullptr && keys_->delivered() == keys_->plotKeys() && !plotted_) plotted_ = screen;
    if (keys_ != nullptr && keys_->delivered() == keys_->plotKeys() - 1 && !beforePlot_) beforePlot_ = screen;
  }
  void beep() override {}
  const ScreenState& plotted() const { return *plotted_; }
  const ScreenState& beforePlot() const { return *beforePlot_; }

 private:
  const PlotKeys* keys_;
  std::optional<ScreenState> plotted_;
  std::optional<ScreenState> beforePlot_;
};

class StillClock : public Clock {
 public:
  TimeOfDay now() override { return {}; }
};

class NoInterpreter : public CommandInterpreter {
 public:
  InterpreterOutcome run(std::string_view, int, int) override { return {}; }
};

struct Plot {
  ScreenState before;  // the band's prompt with the number typed, the picture empty
  ScreenState after;   // the curve drawn, the next prompt
};

// The screens of one plot of the given number of cycles, taken once.
Plot plotOf(long cycles) {
  PlotKeys keys(cycles);
  PlotDisplay display(&keys);
  StillClock clock;
  NoInterpreter interpreter;
  TextConsole console(Platform{display, keys, clock, interpreter});
  runSinePlot(console);
  return {display.beforePlot(), display.plotted()};
}

void report(benchmark::State& state, std::size_t bytes) {
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes));
}

// The whole screen run for one plot: graphics mode, the number typed, the curve of 629 segments,
// then 0 and the way out; nothing is displayed.
void BM_SinePlotDrawing(benchmark::State& state) {
  PlotKeys keys(state.range(0));
  PlotDisplay display;
  StillClock clock;
  NoInterpreter interpreter;
  TextConsole console(Platform{display, keys, clock, interpreter});
  for (auto _ : state) {
    benchmark::DoNotOptimize(runSinePlot(console));
  }
}

void BM_KittyEncoding(benchmark::State& state) {
  const Plot plot = plotOf(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = kittyPlaceImage(plot.after.pixels, 1, kColumns, kPictureRows);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  report(state, bytes);
}

void BM_SixelEncoding(benchmark::State& state) {
  const Plot plot = plotOf(state.range(0));
  const auto cellWidth = static_cast<int>(state.range(1));
  const auto cellHeight = static_cast<int>(state.range(2));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = encodeSixel(plot.after.pixels, cellWidth, cellHeight);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  report(state, bytes);
}

// Braille: the picture's cells in place of rows 1-22, and what the renderer sends for them over
// the screen shown before the plot.
void BM_BrailleEncoding(benchmark::State& state) {
  const Plot plot = plotOf(state.range(0));
  Renderer shown(ColorMode::TrueColor);
  shown.render(frameFromCells(plot.before), {}, plot.before.clearAttr, kColumns, kRows);
  std::size_t bytes = 0;
  for (auto _ : state) {
    Renderer renderer = shown;
    TerminalFrame frame = frameFromCells(plot.after);
    const BrailleCells dots = brailleCells(plot.after.pixels);
    for (std::size_t i = 0; i < dots.size(); ++i) frame[i].glyph = dots[i];
    const std::string out = renderer.render(frame, {}, plot.after.clearAttr, kColumns, kRows);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  report(state, bytes);
}

BENCHMARK(BM_SinePlotDrawing)->ArgName("cycles")->Arg(1)->Arg(99999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KittyEncoding)->ArgName("cycles")->Arg(1)->Arg(99999)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SixelEncoding)
    ->ArgNames({"cycles", "cellWidth", "cellHeight"})
    ->Args({1, 10, 20})
    ->Args({99999, 8, 16})
    ->Args({99999, 10, 20})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BrailleEncoding)->ArgName("cycles")->Arg(1)->Arg(99999)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace meridante
