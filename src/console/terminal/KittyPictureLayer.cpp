// The kitty image layer: the PNG placed over 80 x 22 cells, deleted by its id.
#include "console/terminal/KittyPictureLayer.h"

#include "console/Cell.h"
#include "console/terminal/PictureEncoders.h"

namespace meridante {

std::string KittyPictureLayer::encode(const PixelBuffer& pixels) const {
  return kittyPlaceImage(pixels, kImageId, kColumns, kPictureRows);
}

std::string KittyPictureLayer::removalBytes() const { return kittyDeleteImage(kImageId); }

}  // namespace meridante
