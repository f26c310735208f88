// The PNG encoding: signature, IHDR, one zlib-compressed IDAT and IEND, with their CRCs.
#include "console/terminal/PngWriter.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace meridante {

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::uint8_t kBitDepth = 1;
constexpr std::uint8_t kGreyscale = 0;
constexpr std::uint8_t kFilterNone = 0;
constexpr std::size_t kRowBytes = kPixelWidth / 8;

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xFFU));
}

void appendChunk(std::string& out, std::string_view type, const std::uint8_t* data, std::size_t size) {
  appendBigEndian(out, static_cast<std::uint32_t>(size));
  const std::size_t start = out.size();
  out.append(type);
  if (size > 0) out.append(reinterpret_cast<const char*>(data), size);
  const auto* crcData = reinterpret_cast<const Bytef*>(out.data() + start);
  appendBigEndian(out, static_cast<std::uint32_t>(crc32(0L, crcData, static_cast<uInt>(out.size() - start))));
}

}  // namespace

std::string encodePng(const PixelBuffer& pixels, int firstRow, int rowCount) {
  if (firstRow < 0 || rowCount <= 0 || rowCount > kPixelHeight - firstRow) return {};

  // Each scanline: the filter byte, then the pixels packed eight to a byte, leftmost in bit 7.
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(rowCount) * (kRowBytes + 1), 0);
  std::uint8_t* out = raw.data();
  for (int y = firstRow; y < firstRow + rowCount; ++y) {
    const std::uint8_t* line = pixels.row(y);
    *out++ = kFilterNone;
    for (std::size_t b = 0; b < kRowBytes; ++b, line += 8) {
      unsigned bits = 0;
      for (int i = 0; i < 8; ++i) bits = (bits << 1) | (line[i] != 0 ? 1U : 0U);
      *out++ = static_cast<std::uint8_t>(bits);
    }
  }

  uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> compressed(compressedSize);
  // The default level: the best one takes eight times as long on a mostly black picture (its
  // long runs of equal bytes) and saves about a tenth of the bytes.
  if (compress2(compressed.data(), &compressedSize, raw.data(), static_cast<uLong>(raw.size()),
                Z_DEFAULT_COMPRESSION) != Z_OK) {
    return {};
  }

  std::uint8_t header[13] = {};
  const auto width = static_cast<std::uint32_t>(kPixelWidth);
  const auto height = static_cast<std::uint32_t>(rowCount);
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
    header[4 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
  }
  header[8] = kBitDepth;
  header[9] = kGreyscale;
  // Bytes 10-12: deflate compression, adaptive filtering, no interlace (all 0).

  std::string png(kSignature);
  png.reserve(png.size() + 3 * 12 + sizeof header + compressedSize);
  appendChunk(png, "IHDR", header, sizeof header);
  appendChunk(png, "IDAT", compressed.data(), compressedSize);
  appendChunk(png, "IEND", nullptr, 0);
  return png;
}

}  // namespace meridante
