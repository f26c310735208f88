// A test-side reader of the two-color PNG files that the PNG writer makes: checks the
// signature, the chunk order and every CRC, inflates the image data and unpacks the pixels.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace meridante::test {

// Reads a PNG back with zlib alone, so that a picture can be checked without the code that wrote
// it. One pass over the chunks verifies each length and CRC, takes the size and format from IHDR
// and joins the IDAT data; only then is the joined data inflated and unpacked to one byte per
// pixel. The first failed check ends the reading with a reason in error and leaves valid false.
// Check valid before looking up pixels, because the lookup does no bounds check.
struct PngImage {
  bool valid = false;
  std::string error;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;
  int colorType = 0;
  std::vector<std::string> chunkTypes;
  // One byte per pixel, 0 or 1, row by row.
  std::vector<std::uint8_t> pixels;
  std::uint8_t at(std::uint32_t x, std::uint32_t y) const { return pixels[y * width + x]; }
};

// The caller must know that four bytes follow the position, as the indexing is unchecked. Going
// through unsigned char keeps bytes from 0x80 up from being sign-extended into the higher bits.
inline std::uint32_t readBigEndian(std::string_view data, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(data[at + i]);
  return value;
}

inline PngImage readPng(std::string_view file) {
  PngImage image;
  auto fail = [&](std::string why) {
    image.error = std::move(why);
    return image;
  };
  if (file.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) return fail("bad signature");
  std::string idat;
  std::size_t at = 8;
  while (at < file.size()) {
    // Twelve bytes is the smallest chunk: length, type and CRC of four bytes each, with no data.
    if (at + 12 > file.size()) return fail("truncated chunk");
    const std::uint32_t length = readBigEndian(file, at);
    if (at + 12 + length > file.size()) return fail("truncated chunk data");
    const std::string_view typeAndData = file.substr(at + 4, 4 + length);
    const auto crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(typeAndData.data()), static_cast<uInt>(typeAndData.size())));
    // The CRC covers the type and the data but not the length field, hence the view that starts
    // four bytes into the chunk.
    if (crc != readBigEndian(file, at + 8 + length)) return fail("bad CRC");
    const std::string type(typeAndData.substr(0, 4));
    const std::string_view data = typeAndData.substr(4);
    image.chunkTypes.push_back(type);
    if (type == "IHDR") {
      if (length != 13) return fail("bad IHDR length");
      image.width = readBigEndian(data, 0);
      image.height = readBigEndian(data, 4);
      image.bitDepth = static_cast<unsigned char>(data[8]);
      image.colorType = static_cast<unsigned char>(data[9]);
      if (data[10] != 0 || data[11] != 0 || data[12] != 0) return fail("unexpected IHDR methods");
    } else if (type == "IDAT") {
      idat.append(data);
    }
    at += 12 + length;
  }
  if (image.chunkTypes.empty() || image.chunkTypes.front() != "IHDR" || image.chunkTypes.back() != "IEND") {
    return fail("bad chunk order");
  }
  if (image.bitDepth != 1 || image.colorType != 0) return fail("not 1-bit greyscale");

  const std::size_t rowBytes = (image.width + 7) / 8;
  // Each row is packed to whole bytes after one filter byte: 640 pixels take 80 + 1 bytes, so 176
  // rows must inflate to exactly 14256.
  std::vector<std::uint8_t> raw((rowBytes + 1) * image.height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(idat.data()), static_cast<uLong>(idat.size())) !=
          Z_OK ||
      rawSize != raw.size()) {
    return fail("image data does not inflate to the expected size");
  }
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (std::uint32_t y = 0; y < image.height; ++y) {
    const std::uint8_t* line = raw.data() + y * (rowBytes + 1);
    if (line[0] != 0) return fail("unexpected filter type");
    for (std::uint32_t x = 0; x < image.width; ++x) {
      // The leftmost pixel is the highest bit: x = 10 reads line[2] shifted right by 5.
      image.pixels[y * image.width + x] = static_cast<std::uint8_t>((line[1 + x / 8] >> (7 - x % 8)) & 1U);
    }
  }
  image.valid = true;
  return image;
}

}  // namespace meridante::test
