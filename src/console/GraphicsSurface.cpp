// Placeholder until the graphics surface lands.
#include "console/GraphicsSurface.h"

namespace meridante {

void GraphicsSurface::reset() { pixels_.clear(); }
bool GraphicsSurface::setViewport(PixelPoint, PixelPoint, std::optional<std::uint8_t>, std::optional<std::uint8_t>) {
  viewportSet_ = true;
  return true;
}
bool GraphicsSurface::setWorldWindow(float, float, float, float) { return true; }
void GraphicsSurface::drawLine(Point, Point, std::uint8_t, std::uint16_t) {}
void GraphicsSurface::drawLineTo(Point, std::uint8_t, std::uint16_t) {}
void GraphicsSurface::clearViewport() {}
void GraphicsSurface::paintGlyph(int, int, std::uint8_t) {}
void GraphicsSurface::scrollTextRows(int, int) {}
void GraphicsSurface::clearTextRows(int, int) {}
PixelPoint GraphicsSurface::toPixel(Point) const { return {}; }

}  // namespace meridante
