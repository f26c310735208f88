// Sixel encoding: scaling to the cell grid, six-row bands per color, run-length encoded.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/Cell.h"
#include "console/terminal/PictureEncoders.h"

namespace meridante {

namespace {

// Device control string, pixels not painted set to the background (color register 0), then the
// raster attributes: 1:1 pixels and the image's size, the area that the background fills.
constexpr std::string_view kSixelStart = "\x1bP0;0;0q\"1;1;";
// Register 0 black (the background) and register 1 white, by RGB percentages; then white
// selected, the one color drawn.
constexpr std::string_view kColorRegisters = "#0;2;0;0;0#1;2;100;100;100#1";
constexpr std::string_view kSixelEnd = "\x1b\\";
constexpr int kBandHeight = 6;
constexpr char kSixelOffset = 0x3F;
constexpr char kGraphicsNewLine = '-';
constexpr char kRepeat = '!';
// Shorter runs are cheaper written out than as a repeat.
constexpr std::size_t kShortestRepeat = 4;

struct SourceSpan {
  int first;
  int end;
};

// For each of `target` pixels along an axis, the source pixels [first, end) that decide
// it: the nearest one when the axis grows or keeps its size, otherwise every source pixel
// whose left edge falls inside it, so that each source pixel belongs to exactly one target.
std::vector<SourceSpan> sourceSpans(int source, int target) {
  std::vector<SourceSpan> spans(static_cast<std::size_t>(target));
  const auto s = static_cast<std::int64_t>(source), t = static_cast<std::int64_t>(target);
  for (std::int64_t i = 0; i < t; ++i) {
    SourceSpan& span = spans[static_cast<std::size_t>(i)];
    if (target >= source) {
      span.first = static_cast<int>((2 * i + 1) * s / (2 * t));
      span.end = span.first + 1;
    } else {
      span.first = static_cast<int>((i * s + t - 1) / t);
      span.end = static_cast<int>(((i + 1) * s + t - 1) / t);
    }
  }
  return spans;
}

void appendRun(std::string& out, char sixel, std::size_t count) {
  if (count >= kShortestRepeat) {
    out += kRepeat;
    out += std::to_string(count);
    out += sixel;
  } else {
    out.append(count, sixel);
  }
}

// One color's sixels of a band, run-length encoded, without the empty sixels at the end.
void appendSixels(std::string& out, const std::vector<std::uint8_t>& bits) {
  std::size_t length = bits.size();
  while (length > 0 && bits[length - 1] == 0) --length;
  for (std::size_t x = 0; x < length;) {
    std::size_t run = 1;
    while (x + run < length && bits[x + run] == bits[x]) ++run;
    appendRun(out, static_cast<char>(kSixelOffset + bits[x]), run);
    x += run;
  }
}

}  // namespace

std::string encodeSixel(const PixelBuffer& pixels, int cellWidth, int cellHeight) {
  if (cellWidth <= 0 || cellHeight <= 0) return {};
  const int width = kColumns * cellWidth;
  const int height = kPictureRows * cellHeight;
  const auto columns = sourceSpans(kPixelWidth, width);
  const auto rows = sourceSpans(kPicturePixelRows, height);

  // The picture scaled horizontally, one row per source row.
  const auto w = static_cast<std::size_t>(width);
  std::vector<std::uint8_t> wide(w * kPicturePixelRows);
  for (int y = 0; y < kPicturePixelRows; ++y) {
    const std::uint8_t* source = pixels.row(y);
    std::uint8_t* target = wide.data() + static_cast<std::size_t>(y) * w;
    for (std::size_t x = 0; x < w; ++x) {
      std::uint8_t lit = 0;
      for (int s = columns[x].first; s < columns[x].end; ++s) lit |= source[s];
      target[x] = lit != 0 ? 1 : 0;
    }
  }

  std::string out(kSixelStart);
  out += std::to_string(width) + ';' + std::to_string(height);
  out += kColorRegisters;
  std::vector<std::uint8_t> white(w), line(w);
  for (int top = 0; top < height; top += kBandHeight) {
    std::fill(white.begin(), white.end(), 0);
    const int bandRows = std::min(kBandHeight, height - top);
    for (int k = 0; k < bandRows; ++k) {
      const SourceSpan span = rows[static_cast<std::size_t>(top + k)];
      std::fill(line.begin(), line.end(), 0);
      for (int s = span.first; s < span.end; ++s) {
        const std::uint8_t* scaled = wide.data() + static_cast<std::size_t>(s) * w;
        for (std::size_t x = 0; x < w; ++x) line[x] |= scaled[x];
      }
      const auto bit = static_cast<std::uint8_t>(1U << k);
      for (std::size_t x = 0; x < w; ++x) {
        if (line[x] != 0) white[x] |= bit;
      }
    }
    if (top > 0) out += kGraphicsNewLine;
    // Only the lit pixels: the background paints the others black.
    appendSixels(out, white);
  }
  out += kSixelEnd;
  return out;
}

}  // namespace meridante
