// The 640 x 200 two-color graphics mode: clip rectangle, origin, world window, last point, and the drawing in it.
#pragma once

#include <cstdint>
#include <optional>

#include "console/PixelBuffer.h"

namespace meridante {

struct PixelPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PixelPoint&) const = default;
};

// A coordinate given to drawLine: a world coordinate when a window is set, else a pixel
// relative to the viewport's origin. Single-precision values convert to it exactly.
struct Point {
  double x = 0;
  double y = 0;
};

inline constexpr std::uint16_t kSolidStyle = 0xFFFF;

class GraphicsSurface {
 public:
  explicit GraphicsSurface(PixelBuffer& pixels) : pixels_(pixels) {}

  // The state after entering the mode: whole-screen clip, no viewport, no window, last
  // point at the centre; the picture black.
  void reset();

  // Returns false (and changes nothing) for refused arguments: equal coordinates or a
  // corner outside the screen.
  bool setViewport(PixelPoint corner1, PixelPoint corner2, std::optional<std::uint8_t> fill,
                   std::optional<std::uint8_t> border);
  // Returns false for equal coordinates.
  bool setWorldWindow(float x1, float y1, float x2, float y2);

  void drawLine(Point from, Point to, std::uint8_t color = 1, std::uint16_t style = kSolidStyle);
  // From the last point referenced.
  void drawLineTo(Point to, std::uint8_t color = 1, std::uint16_t style = kSolidStyle);

  bool hasViewport() const { return viewportSet_; }
  // Fills the viewport with color 0 and puts the last point at its centre.
  void clearViewport();

  // Repaints one text cell (row 1-25, column 1-80) with the 8 x 8 glyph of a byte,
  // glyph pixels in color 1, the rest 0.
  void paintGlyph(int row, int column, std::uint8_t glyph);
  // Moves the pixel rows of text rows top+1..bottom up by one text row and fills the
  // pixel rows of text row bottom with color 0.
  void scrollTextRows(int top, int bottom);
  // Fills the pixel rows of text rows top..bottom with color 0.
  void clearTextRows(int top, int bottom);

  PixelPoint lastPoint() const { return lastPixel_; }
  PixelPoint toPixel(Point p) const;

 private:
  void plotLine(PixelPoint a, PixelPoint b, std::uint8_t color, std::uint16_t style);
  void updateScale();

  PixelBuffer& pixels_;
  int clipX1_ = 0, clipY1_ = 0, clipX2_ = kPixelWidth - 1, clipY2_ = kPixelHeight - 1;
  bool viewportSet_ = false;
  PixelPoint origin_{};
  bool windowSet_ = false;
  double xmin_ = 0, ymin_ = 0, xmax_ = 0, ymax_ = 0;
  double scaleX_ = 1, scaleY_ = 1;
  PixelPoint lastPixel_{kPixelWidth / 2, kPixelHeight / 2};
};

}  // namespace meridante
