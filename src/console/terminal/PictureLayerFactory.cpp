// The picture layer of each protocol.
#include "console/terminal/PictureLayerFactory.h"

#include "console/terminal/PictureLayers.h"

namespace meridante {

// Turns the decided protocol into a newly made layer that the caller owns; only sixel takes the
// setup's cell size, and only the braille case goes on to the charset choice after the switch.
std::unique_ptr<PictureLayer> makePictureLayer(const GraphicsSetup& setup, Charset charset) {
  switch (setup.protocol) {
    case PictureProtocol::Kitty:
      return std::make_unique<KittyPictureLayer>();
    case PictureProtocol::Sixel:
      return std::make_unique<SixelPictureLayer>(setup.cell);
    case PictureProtocol::Braille:
      break;
  }
  if (charset != Charset::Utf8) return std::make_unique<CharacterPictureLayer>(charset == Charset::Latin1);
  return std::make_unique<BraillePictureLayer>();
}

}  // namespace meridante
