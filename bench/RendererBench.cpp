// Time and bytes of the renderer: full repaint, page change, one cell, unchanged frame.
#include <benchmark/benchmark.h>

#include <string>

#include "console/CodePage860.h"
#include "console/terminal/Renderer.h"

namespace meridante {
namespace {

// Measures how long the renderer takes and how many bytes it produces for four kinds of update,
// each in four color modes. The two sample pages are built once at start-up and shared by the
// benchmarks as constants. Those that measure a change, or the lack of one, first render a frame
// outside the timed loop, so that the renderer already has a previous frame when timing starts.
constexpr std::uint8_t kBlueClear = 0x17;

void put(TerminalFrame& frame, int row, int column, std::string_view cp860, std::uint8_t attr) {
  for (unsigned char b : cp860) {
    // Rows and columns count from 1: row 3, column 30 is index 2 * 80 + 29 = 189. Nothing stops at
    // column 80, so callers must pass text that fits its row.
    const std::size_t at = static_cast<std::size_t>(row - 1) * kColumns + static_cast<std::size_t>(column++ - 1);
    frame[at] = {kCodePage860[b], attr};
  }
}

// A framed header and 15 rows of body text in the lesson's colors.
TerminalFrame page(std::string_view body) {
  TerminalFrame frame;
  frame.fill({U' ', kBlueClear});
  put(frame, 1, 1, "┌──────────────────────────────────────────────────────────────────────────────┐"_cp, 0x17);
  for (int row = 2; row <= 6; ++row) {
    put(frame, row, 1, "│"_cp, 0x17);
    put(frame, row, 80, "│"_cp, 0x17);
  }
  put(frame, 3, 30, "M E R I D A N T E"_cp, 0x1F);
  put(frame, 7, 1, "└──────────────────────────────────────────────────────────────────────────────┘"_cp, 0x17);
  for (int row = 9; row <= 23; ++row) {
    // Rows 12, 16 and 20 take the other attribute, so the color changes between rows as well as
    // within them.
    put(frame, row, 3, body, row % 4 == 0 ? 0x13 : 0x17);
    // The formula starts one blank after the body: 53 bytes of body put it at column 57. Its 9
    // characters stay on the row for bodies of up to 68 bytes.
    put(frame, row, 3 + static_cast<int>(body.size()) + 1, "f = 1 / T"_cp, 0x1C);
  }
  return frame;
}

const TerminalFrame kFirstPage = page("A tensão contínua não muda de polaridade com o tempo."_cp);
const TerminalFrame kSecondPage = page("Na tensão alternada a polaridade se inverte a cada meio ciclo."_cp);

ColorMode modeOf(const benchmark::State& state) { return static_cast<ColorMode>(state.range(0)); }

void report(benchmark::State& state, std::size_t bytes) {
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes));
  // Multiplies one iteration's size by the iteration count, so the rate takes that size as typical
  // of the run.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_FullRepaint(benchmark::State& state) {
  Renderer renderer(modeOf(state));
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Needed in each pass: without it, later passes would render the same frame again, as
    // BM_UnchangedFrame does.
    renderer.invalidate();
    const std::string out = renderer.render(kFirstPage, {}, kBlueClear, kColumns, kRows);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  report(state, bytes);
}

void BM_PageToPage(benchmark::State& state) {
  Renderer renderer(modeOf(state));
  renderer.render(kFirstPage, {}, kBlueClear, kColumns, kRows);
  std::size_t bytes = 0;
  // The untimed render showed the first page, so the timed loop must start with the second.
  bool second = true;
  for (auto _ : state) {
    const std::string out = renderer.render(second ? kSecondPage : kFirstPage, {}, kBlueClear, kColumns, kRows);
    second = !second;
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  report(state, bytes);
}

void BM_OneCellChange(benchmark::State& state) {
  Renderer renderer(modeOf(state));
  TerminalFrame frame = kFirstPage;
  renderer.render(frame, {}, kBlueClear, kColumns, kRows);
  // Row 15, column 41, inside the body text. The reference makes each edit land in the frame being
  // rendered.
  TerminalCell& cell = frame[14 * kColumns + 40];
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The glyph goes to x, then y, then x, so it differs from the previous frame in every pass.
    cell.glyph = cell.glyph == U'x' ? U'y' : U'x';
    const std::string out = renderer.render(frame, {}, kBlueClear, kColumns, kRows);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  report(state, bytes);
}

void BM_UnchangedFrame(benchmark::State& state) {
  Renderer renderer(modeOf(state));
  const CursorView cursor{16, 10, CursorShape::Underline};
  // Uses the same cursor as the loop, so that not even the first timed pass brings a cursor
  // change.
  renderer.render(kFirstPage, cursor, kBlueClear, kColumns, kRows);
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string out = renderer.render(kFirstPage, cursor, kBlueClear, kColumns, kRows);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  report(state, bytes);
}

void allModes(benchmark::internal::Benchmark* b) {
  b->ArgName("mode");
  for (ColorMode mode : {ColorMode::Mono, ColorMode::Ansi16, ColorMode::Ansi256, ColorMode::TrueColor}) {
    // The mode travels as an integer argument, which modeOf casts back.
    b->Arg(static_cast<int>(mode));
  }
}

BENCHMARK(BM_FullRepaint)->Apply(allModes);
BENCHMARK(BM_PageToPage)->Apply(allModes);
BENCHMARK(BM_OneCellChange)->Apply(allModes);
BENCHMARK(BM_UnchangedFrame)->Apply(allModes);

}  // namespace
}  // namespace meridante
