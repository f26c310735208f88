// The graphics mode's state and drawing: viewport, world window, clipped styled lines, text cells in the picture.
#include "console/GraphicsSurface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>

#include "console/Cell.h"
#include "console/Font8x8.h"

namespace meridante {

namespace {

// Mapped coordinates are held within this many pixels of the origin, so that a far-away
// point (or one that is not a number) still gives a line that the clipping can handle in
// 64-bit integers without overflow.
constexpr long double kCoordinateLimit = 1 << 28;

// Adding and taking away this leaves no fraction bits in the sum of a coordinate within the limit.
constexpr long double kNoFraction = 1 / std::numeric_limits<long double>::epsilon();

int roundToPixel(long double v) {
  if (std::isnan(v)) return static_cast<int>(kCoordinateLimit);
  v = std::clamp(v, -kCoordinateLimit, kCoordinateLimit);
  // The default rounding mode rounds halves to even, as nearbyintl does; a call to it costs
  // several times as much, twice for every point of the curve.
  const long double magnitude = (std::fabs(v) + kNoFraction) - kNoFraction;
  return static_cast<int>(v < 0 ? -magnitude : magnitude);
}

// floor(n / d) for d > 0.
std::int64_t floorDiv(std::int64_t n, std::int64_t d) {
  const std::int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

enum Outcode : unsigned { kInside = 0, kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };

struct ClipRect {
  int x1, y1, x2, y2;

  unsigned outcode(PixelPoint p) const {
    unsigned code = kInside;
    if (p.x < x1) code |= kLeft;
    if (p.x > x2) code |= kRight;
    if (p.y < y1) code |= kAbove;
    if (p.y > y2) code |= kBelow;
    return code;
  }
};

// The coordinate along one axis where the exact line p-q meets the boundary `at` of the
// other axis, if that meeting lies within [lo, hi]; rounded to the nearest pixel, halves
// upwards. The result depends only on the line, not on which end is p.
std::optional<int> crossing(std::int64_t pAlong, std::int64_t pAcross, std::int64_t qAlong,
                            std::int64_t qAcross, std::int64_t at, int lo, int hi) {
  std::int64_t den = qAcross - pAcross;
  std::int64_t num = pAlong * den + (qAlong - pAlong) * (at - pAcross);
  if (den < 0) {
    den = -den;
    num = -num;
  }
  if (num < lo * den || num > hi * den) return std::nullopt;
  return static_cast<int>(floorDiv(2 * num + den, 2 * den));
}

// Moves p, which lies outside the rectangle, to where the segment p-q enters it; none when
// the segment misses the rectangle.
std::optional<PixelPoint> clipEnd(PixelPoint p, PixelPoint q, unsigned code, const ClipRect& r) {
  if ((code & (kLeft | kRight)) != 0) {
    const int x = (code & kLeft) != 0 ? r.x1 : r.x2;
    if (auto y = crossing(p.y, p.x, q.y, q.x, x, r.y1, r.y2)) return PixelPoint{x, *y};
  }
  if ((code & (kAbove | kBelow)) != 0) {
    const int y = (code & kAbove) != 0 ? r.y1 : r.y2;
    if (auto x = crossing(p.x, p.y, q.x, q.y, y, r.x1, r.x2)) return PixelPoint{*x, y};
  }
  return std::nullopt;
}

}  // namespace

void GraphicsSurface::reset() {
  pixels_.clear();
  clipX1_ = 0;
  clipY1_ = 0;
  clipX2_ = kPixelWidth - 1;
  clipY2_ = kPixelHeight - 1;
  viewportSet_ = false;
  origin_ = {};
  windowSet_ = false;
  xmin_ = ymin_ = xmax_ = ymax_ = 0;
  scaleX_ = scaleY_ = 1;
  lastPixel_ = {kPixelWidth / 2, kPixelHeight / 2};
}

bool GraphicsSurface::setViewport(PixelPoint corner1, PixelPoint corner2, std::optional<std::uint8_t> fill,
                                  std::optional<std::uint8_t> border) {
  if (!pixels_.contains(corner1.x, corner1.y) || !pixels_.contains(corner2.x, corner2.y)) return false;
  if (corner1.x == corner2.x || corner1.y == corner2.y) return false;
  const int x1 = std::min(corner1.x, corner2.x), x2 = std::max(corner1.x, corner2.x);
  const int y1 = std::min(corner1.y, corner2.y), y2 = std::max(corner1.y, corner2.y);

  clipX1_ = x1;
  clipY1_ = y1;
  clipX2_ = x2;
  clipY2_ = y2;
  viewportSet_ = true;
  origin_ = {x1, y1};
  if (windowSet_) updateScale();

  if (fill) {
    for (int y = y1; y <= y2; ++y) std::fill(pixels_.row(y) + x1, pixels_.row(y) + x2 + 1, *fill);
  }
  if (border) {
    // One pixel outside the viewport and not clipped; only the screen's edge limits it.
    auto plot = [&](int x, int y) {
      if (pixels_.contains(x, y)) pixels_.set(x, y, *border);
    };
    for (int x = x1 - 1; x <= x2 + 1; ++x) {
      plot(x, y1 - 1);
      plot(x, y2 + 1);
    }
    for (int y = y1; y <= y2; ++y) {
      plot(x1 - 1, y);
      plot(x2 + 1, y);
    }
  }
  lastPixel_ = {x1 + (x2 - x1 + 1) / 2, y1 + (y2 - y1 + 1) / 2};
  return true;
}

bool GraphicsSurface::setWorldWindow(float x1, float y1, float x2, float y2) {
  if (x1 == x2 || y1 == y2) return false;
  xmin_ = std::min<double>(x1, x2);
  xmax_ = std::max<double>(x1, x2);
  ymin_ = std::min<double>(y1, y2);
  ymax_ = std::max<double>(y1, y2);
  windowSet_ = true;
  updateScale();
  return true;
}

void GraphicsSurface::updateScale() {
  scaleX_ = static_cast<double>(clipX2_ - clipX1_) / (xmax_ - xmin_);
  scaleY_ = static_cast<double>(clipY2_ - clipY1_) / (ymax_ - ymin_);
}

PixelPoint GraphicsSurface::toPixel(Point p) const {
  if (!windowSet_) {
    return {origin_.x + roundToPixel(static_cast<long double>(p.x)),
            origin_.y + roundToPixel(static_cast<long double>(p.y))};
  }
  const long double dx = (static_cast<long double>(p.x) - xmin_) * static_cast<long double>(scaleX_);
  const long double dy = (static_cast<long double>(ymax_) - p.y) * static_cast<long double>(scaleY_);
  return {origin_.x + roundToPixel(dx), origin_.y + roundToPixel(dy)};
}

void GraphicsSurface::drawLine(Point from, Point to, std::uint8_t color, std::uint16_t style) {
  const PixelPoint b = toPixel(to);
  plotLine(toPixel(from), b, color, style);
  lastPixel_ = b;
}

void GraphicsSurface::drawLineTo(Point to, std::uint8_t color, std::uint16_t style) {
  const PixelPoint b = toPixel(to);
  plotLine(lastPixel_, b, color, style);
  lastPixel_ = b;
}

void GraphicsSurface::plotLine(PixelPoint a, PixelPoint b, std::uint8_t color, std::uint16_t style) {
  const ClipRect clip{clipX1_, clipY1_, clipX2_, clipY2_};
  const unsigned codeA = clip.outcode(a), codeB = clip.outcode(b);
  if ((codeA & codeB) != 0) return;
  PixelPoint p = a, q = b;
  if (codeA != kInside) {
    const auto entry = clipEnd(a, b, codeA, clip);
    if (!entry) return;
    p = *entry;
  }
  if (codeB != kInside) {
    const auto exit = clipEnd(b, a, codeB, clip);
    if (!exit) return;
    q = *exit;
  }

  // Always from left to right, so that the style pattern starts at the left end; a
  // vertical line keeps the order it was given in.
  if (p.x > q.x) std::swap(p, q);
  const int dx = q.x - p.x;
  const int dy = std::abs(q.y - p.y);
  const int stepY = q.y < p.y ? -1 : 1;
  const bool majorX = dx > dy;
  const int major = majorX ? dx : dy;
  const int minor = majorX ? dy : dx;

  int x = p.x, y = p.y;
  int error = 4 * minor - major;
  for (int i = 0;; ++i) {
    style = static_cast<std::uint16_t>((style << 1) | (style >> 15));
    if ((style & 1U) != 0) pixels_.set(x, y, color);
    if (i == major) break;
    if (error >= 0) {
      x += 1;
      y += stepY;
      error += 4 * (minor - major);
    } else {
      if (majorX) {
        x += 1;
      } else {
        y += stepY;
      }
      error += 4 * minor;
    }
  }
}

void GraphicsSurface::clearViewport() {
  for (int y = clipY1_; y <= clipY2_; ++y) std::fill(pixels_.row(y) + clipX1_, pixels_.row(y) + clipX2_ + 1, 0);
  lastPixel_ = {clipX1_ + (clipX2_ - clipX1_ + 1) / 2, clipY1_ + (clipY2_ - clipY1_ + 1) / 2};
}

void GraphicsSurface::paintGlyph(int row, int column, std::uint8_t glyph) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
  const auto& bitmap = glyphBitmap(glyph);
  const int x0 = (column - 1) * kCellPixels;
  const int y0 = (row - 1) * kCellPixels;
  for (int r = 0; r < kCellPixels; ++r) {
    std::uint8_t* line = pixels_.row(y0 + r) + x0;
    const unsigned bits = bitmap[static_cast<std::size_t>(r)];
    for (int c = 0; c < kCellPixels; ++c) line[c] = static_cast<std::uint8_t>((bits >> (kCellPixels - 1 - c)) & 1U);
  }
}

void GraphicsSurface::scrollTextRows(int top, int bottom) {
  if (top < 1 || top > bottom || bottom > kRows) return;
  const std::size_t rowBytes = static_cast<std::size_t>(kPixelWidth) * kCellPixels;
  if (bottom > top) {
    std::memmove(pixels_.row((top - 1) * kCellPixels), pixels_.row(top * kCellPixels),
                 rowBytes * static_cast<std::size_t>(bottom - top));
  }
  clearTextRows(bottom, bottom);
}

void GraphicsSurface::clearTextRows(int top, int bottom) {
  if (top < 1 || top > bottom || bottom > kRows) return;
  std::uint8_t* const end = pixels_.row((bottom - 1) * kCellPixels) + kPixelWidth * kCellPixels;
  std::fill(pixels_.row((top - 1) * kCellPixels), end, 0);
}

}  // namespace meridante
