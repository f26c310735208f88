// Tests of the kitty graphics commands: keys, chunking, and the payload read back as the PNG.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "PixelArt.h"
#include "PngReader.h"
#include "console/terminal/PictureEncoders.h"
#include "console/terminal/PngWriter.h"

namespace meridante {
namespace {

using test::paintNoise;

// Checks the escape sequences that place and delete a picture on a kitty terminal by taking them
// apart again. The encoder's output is split into key lists and payloads, and the joined payloads
// are decoded from base64 and compared with the PNG that encodePng makes of the same rows. The
// large picture is also read back and compared pixel by pixel.
struct Command {
  std::string keys;
  std::string payload;
};

// Splits a string of APC graphics commands; fails the test on anything between them.
std::vector<Command> splitCommands(std::string_view s) {
  std::vector<Command> commands;
  while (!s.empty()) {
    EXPECT_EQ(s.substr(0, 3), "\x1b_G");
    const std::size_t end = s.find("\x1b\\");
    if (end == std::string_view::npos) {
      // The function returns a value, so a fatal ASSERT cannot be used here; the failure is
      // recorded and the loop left by hand.
      ADD_FAILURE() << "unterminated command";
      break;
    }
    const std::string_view body = s.substr(3, end - 3);
    const std::size_t semicolon = body.find(';');
    // With no semicolon the position is npos, so the whole body becomes the keys and the payload
    // stays empty.
    commands.push_back({std::string(body.substr(0, semicolon)),
                        semicolon == std::string_view::npos ? "" : std::string(body.substr(semicolon + 1))});
    s.remove_prefix(end + 2);
  }
  return commands;
}

// Each character adds six bits, and a byte is taken off the top once eight are held. For "TW", 19
// and 22 give 1238 in 12 bits; shifted right by 4 that is 77, the letter M. Bits already used stay
// in the buffer, and the mask removes them.
std::string base64Decode(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (char c : text) {
    if (c == '=') break;
    const int v = value(c);
    EXPECT_GE(v, 0) << "not base64: " << c;
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((buffer >> bits) & 0xFFU));
    }
  }
  return out;
}

TEST(KittyEncoderTest, ALargePictureGoesInChunksWithTheKeysOnTheFirst) {
  PixelBuffer pixels;
  paintNoise(pixels, 5);
  const std::vector<Command> commands = splitCommands(kittyPlaceImage(pixels, 7, 80, 22));
  // Three commands are the fewest that show a first, a middle and a last chunk.
  ASSERT_GE(commands.size(), 3U);
  EXPECT_EQ(commands.front().keys, "a=T,f=100,i=7,p=1,c=80,r=22,C=1,q=2,m=1");
  std::string payload;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (i > 0) {
      EXPECT_EQ(commands[i].keys, i + 1 < commands.size() ? "m=1" : "m=0");
    }
    EXPECT_LE(commands[i].payload.size(), 4096U);
    EXPECT_EQ(commands[i].payload.size() % 4, 0U);
    if (i + 1 < commands.size()) {
      // A full chunk of 4096 characters carries 3072 bytes in whole groups of four, so padding can
      // only be needed in the last one.
      EXPECT_EQ(commands[i].payload.size(), 4096U);
    }
    payload += commands[i].payload;
  }
  const std::string png = base64Decode(payload);
  EXPECT_EQ(png, encodePng(pixels, 0, 176));
  const test::PngImage image = test::readPng(png);
  ASSERT_TRUE(image.valid) << image.error;
  EXPECT_EQ(image.width, 640U);
  EXPECT_EQ(image.height, 176U);
  for (int y = 0; y < 176; ++y) {
    for (int x = 0; x < 640; ++x) {
      // The fatal form stops at the first wrong pixel instead of reporting up to 112,640 of them.
      ASSERT_EQ(image.at(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)), pixels.at(x, y));
    }
  }
}

TEST(KittyEncoderTest, ASmallPictureIsOneCommand) {
  PixelBuffer pixels;
  pixels.set(10, 10, 1);
  pixels.set(10, 190, 1);  // in the text band: not part of the image
  const std::vector<Command> commands = splitCommands(kittyPlaceImage(pixels, 42, 80, 22));
  ASSERT_EQ(commands.size(), 1U);
  EXPECT_EQ(commands[0].keys, "a=T,f=100,i=42,p=1,c=80,r=22,C=1,q=2,m=0");
  EXPECT_EQ(base64Decode(commands[0].payload), encodePng(pixels, 0, 176));
}

TEST(KittyEncoderTest, DeletingFreesTheImageSilently) {
  EXPECT_EQ(kittyDeleteImage(42), "\x1b_Ga=d,d=I,i=42,q=2\x1b\\");
}

}  // namespace
}  // namespace meridante
