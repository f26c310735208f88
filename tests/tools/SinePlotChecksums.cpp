// The sine plot's pictures worked out from the drawing rules alone, printed as SinePlotChecksums.h.
// It shares no code with the program's graphics; SinePlotTest holds the program to what it prints.
//
// Regenerate the header after a deliberate change to the drawing rules:
//     build/tests/meridante_sine_plot_checksums > tests/unit/SinePlotChecksums.h
// With --check FILE it compares its output with FILE instead and fails when they differ (a test).
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 200;
constexpr int kPictureRows = 176;  // text rows 1-22; the dialogue's rows 23-24 are not picture

// The plot's set-up: viewport (20, 2)-(620, 172) with a border one pixel outside it, and the
// world window (0, -1.1)-(2 pi, 1.1) in single precision.
constexpr int kLeft = 20, kTop = 2, kRight = 620, kBottom = 172;
constexpr float kTwoPi = 6.2831854820251465f;
constexpr float kWindowTop = 1.1f;
constexpr float kStep = 0.01f;

using Picture = std::array<std::array<std::uint8_t, kWidth>, kHeight>;

// Nearest whole pixel, halves to even (the default rounding mode).
int nearest(long double v) { return static_cast<int>(std::nearbyint(v)); }

// World to pixel: scale factors in double precision, each coordinate mapped in extended
// precision from the viewport's top-left corner, y growing upwards.
std::pair<int, int> toPixel(float wx, float wy) {
  const double scaleX = (kRight - kLeft) / (static_cast<double>(kTwoPi) - 0.0);
  const double scaleY = (kBottom - kTop) / (static_cast<double>(kWindowTop) - static_cast<double>(-kWindowTop));
  const long double dx = (static_cast<long double>(wx) - 0.0L) * static_cast<long double>(scaleX);
  const long double dy = (static_cast<long double>(kWindowTop) - static_cast<long double>(wy)) * scaleY;
  return {kLeft + nearest(dx), kTop + nearest(dy)};
}

void set(Picture& picture, int x, int y) {
  // Every point of the plot lies inside the viewport, so nothing here needs clipping.
  if (x < kLeft || x > kRight || y < kTop || y > kBottom) {
    std::fprintf(stderr, "point (%d, %d) outside the viewport\n", x, y);
    std::exit(1);
  }
  picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = 1;
}

// From the end with the smaller x, one pixel a step along the axis of the larger difference
// (y when they are equal), a + 1 pixels for a difference a along it and b across it. Across, the
// line's pixel k stands where the exact line does, k b / a, advanced as soon as that has gone a
// quarter of a pixel beyond a whole pixel: floor(k b / a + 3/4). Pixel k is set when bit
// 15 - (k mod 16) of the style is 1.
void line(Picture& picture, std::pair<int, int> p, std::pair<int, int> q, std::uint16_t style) {
  if (q.first < p.first) std::swap(p, q);
  const int dx = q.first - p.first;
  const int dy = q.second - p.second;
  const bool alongX = dx > std::abs(dy);
  const int a = alongX ? dx : std::abs(dy);
  const int b = alongX ? std::abs(dy) : dx;
  for (int k = 0; k <= a; ++k) {
    const int across = a == 0 ? 0 : (4 * b * k + 3 * a) / (4 * a);
    const int along = alongX ? k : (dy < 0 ? -k : k);
    const int x = p.first + (alongX ? along : across);
    const int y = p.second + (alongX ? (dy < 0 ? -across : across) : along);
    if ((style >> (15 - k % 16) & 1) != 0) set(picture, x, y);
  }
}

// One pass of the plot for N cycles, as the screen draws it: the border, the dashed axis from
// (2 pi, 0) to (0, 0), then from the axis's left end through sin(N x) for x = 0, 0.01, ... up to 2 pi.
Picture plot(float cycles) {
  Picture picture{};
  for (int x = kLeft - 1; x <= kRight + 1; ++x) picture[kTop - 1][x] = picture[kBottom + 1][x] = 1;
  for (int y = kTop - 1; y <= kBottom + 1; ++y) picture[y][kLeft - 1] = picture[y][kRight + 1] = 1;
  line(picture, toPixel(kTwoPi, 0.0f), toPixel(0.0f, 0.0f), 0xFF00);
  std::pair<int, int> last = toPixel(0.0f, 0.0f);
  for (float x = 0.0f; x <= kTwoPi; x += kStep) {
    const auto y = static_cast<float>(std::sin(static_cast<double>(cycles) * static_cast<double>(x)));
    const std::pair<int, int> next = toPixel(x, y);
    line(picture, last, next, 0xFFFF);
    last = next;
  }
  return picture;
}

// FNV-1a over the picture rows, one byte a pixel.
std::uint64_t checksum(const Picture& picture) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (int y = 0; y < kPictureRows; ++y) {
    for (const std::uint8_t pixel : picture[static_cast<std::size_t>(y)]) {
      hash ^= pixel;
      hash *= 0x100000001b3ULL;
    }
  }
  return hash;
}

int lit(const Picture& picture) {
  int count = 0;
  for (int y = 0; y < kPictureRows; ++y) {
    for (const std::uint8_t pixel : picture[static_cast<std::size_t>(y)]) count += pixel;
  }
  return count;
}

// The numbers of cycles as typed: one cycle, a fraction, a few, and the most that is drawn, also
// as a typed value that single precision stores as 99999.
constexpr std::array<std::string_view, 6> kTyped = {"1", "0.5", "3", "5", "99999", "99999.001"};

std::string header() {
  std::ostringstream out;
  out << "// The sine plot's pictures for some numbers of cycles, as lit pixels and checksums.\n"
         "// Both count pixel rows 0-175; the checksum is FNV-1a over them, one byte a pixel, row by row.\n"
         "// They are worked out from the drawing rules alone, apart from the program's graphics code.\n"
         "// Generated by tests/tools/SinePlotChecksums.cpp; do not edit: run\n"
         "//     build/tests/meridante_sine_plot_checksums > tests/unit/SinePlotChecksums.h\n"
         "#pragma once\n\n#include <array>\n#include <cstdint>\n#include <string_view>\n\n"
         "namespace meridante::testing {\n\n"
         "struct PlotChecksum {\n  std::string_view typed;\n  int lit;\n  std::uint64_t checksum;\n};\n\n"
         "inline constexpr std::array<PlotChecksum, "
      << kTyped.size() << "> kPlotChecksums = {{\n";
  for (const std::string_view typed : kTyped) {
    const Picture picture = plot(std::strtof(std::string(typed).c_str(), nullptr));
    char line[96];
    std::snprintf(line, sizeof line, "    {\"%s\", %d, 0x%016llxULL},\n", std::string(typed).c_str(), lit(picture),
                  static_cast<unsigned long long>(checksum(picture)));
    out << line;
  }
  out << "}};\n\n}  // namespace meridante::testing\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  const std::string text = header();
  if (argc == 3 && std::string_view(argv[1]) == "--check") {
    std::ifstream in(argv[2]);
    const std::string committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (committed == text) return 0;
    std::fprintf(stderr, "%s differs from the pictures worked out from the drawing rules; they give:\n%s", argv[2],
                 text.c_str());
    return 1;
  }
  if (argc != 1) {
    std::fputs("usage: meridante_sine_plot_checksums [--check FILE]\n", stderr);
    return 2;
  }
  std::fputs(text.c_str(), stdout);
  return 0;
}
