// The kitty graphics commands: a chunked transmit-and-display of the PNG, and the delete.

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "console/terminal/Base64.h"
#include "console/terminal/PictureEncoders.h"
#include "console/terminal/PngWriter.h"

namespace meridante {

namespace {

constexpr std::string_view kCommandStart = "\x1b_G";
constexpr std::string_view kCommandEnd = "\x1b\\";
// The protocol's largest base64 payload per escape sequence.
constexpr std::size_t kChunkSize = 4096;
// The one placement of the image; a new one with the same ids replaces it.
constexpr std::uint32_t kPlacementId = 1;

}  // namespace

std::string kittyPlaceImage(const PixelBuffer& pixels, std::uint32_t imageId, int columns, int rows) {
  const std::string payload = base64Encode(encodePng(pixels, 0, kPicturePixelRows));
  std::string keys = "a=T,f=100,i=" + std::to_string(imageId) + ",p=" + std::to_string(kPlacementId);
  if (columns > 0) keys += ",c=" + std::to_string(columns);
  if (rows > 0) keys += ",r=" + std::to_string(rows);
  keys += ",C=1,q=2";

  std::string out;
  out.reserve(payload.size() + (payload.size() / kChunkSize + 1) * 16 + keys.size());
  std::size_t offset = 0;
  do {
    const std::size_t length = std::min(kChunkSize, payload.size() - offset);
    const bool more = offset + length < payload.size();
    out += kCommandStart;
    // Only the first chunk carries the keys; the others carry just m.
    if (offset == 0) {
      out += keys;
      out += ',';
    }
    out += more ? "m=1;" : "m=0;";
    out.append(payload, offset, length);
    out += kCommandEnd;
    offset += length;
  } while (offset < payload.size());
  return out;
}

std::string kittyDeleteImage(std::uint32_t imageId) {
  std::string out(kCommandStart);
  out += "a=d,d=I,i=" + std::to_string(imageId) + ",q=2";
  out += kCommandEnd;
  return out;
}

}  // namespace meridante
