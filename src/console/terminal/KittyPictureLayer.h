// The picture as a kitty graphics image placed over the 80 x 22 cells.
#pragma once

#include "console/terminal/ImagePictureLayer.h"

namespace meridante {

class KittyPictureLayer final : public ImagePictureLayer {
 public:
  // The one image's id: a new picture replaces the image of this id, and leaving deletes it.
  static constexpr std::uint32_t kImageId = 6102;

  std::string removalBytes() const override;

 protected:
  std::string encode(const PixelBuffer& pixels) const override;
  std::string removeImage() const override { return removalBytes(); }
  // Text drawn over an image leaves it in place: neither the size notice nor a child program's
  // output would hide it.
  std::string removeUncoveredImage() const override { return removalBytes(); }
};

}  // namespace meridante
