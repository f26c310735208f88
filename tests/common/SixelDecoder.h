// A test-side reader of the sixel images the program writes, so that a sent picture can be
// compared pixel by pixel with the model's: shared by the unit and the end-to-end tests.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace meridante::fixtures {

struct SixelImage {
  bool valid = false;
  std::string error;
  int width = 0;
  int height = 0;
  // Color register of each pixel: where nothing was drawn, the background's (register 0) when
  // the image selects it for unset pixels (P2 0 or 2), else -1.
  std::vector<int> pixels;
  // The pixels drawn by sixel data, by color register.
  std::map<int, int> drawn;
  std::map<int, std::string> colors;  // register: its definition after the number ("2;r;g;b")
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// Reads the subset of sixel that the encoder writes: DCS with three parameters and q,
// raster attributes, color definitions and selections, sixels, repeats, $ and -.
inline SixelImage decodeSixel(std::string_view s) {
  SixelImage image;
  auto fail = [&](std::string why) {
    image.valid = false;
    image.error = std::move(why);
    return image;
  };
  if (s.substr(0, 2) != "\x1bP") return fail("no DCS");
  if (s.size() < 4 || s.substr(s.size() - 2) != "\x1b\\") return fail("no ST");
  std::size_t i = s.find('q');
  if (i == std::string_view::npos) return fail("no q");
  // P2, the second parameter: 1 leaves unset pixels as they are; 0 and 2 give them the background.
  const std::string_view params = s.substr(2, i - 2);
  const std::size_t semicolon = params.find(';');
  const std::string_view p2 = semicolon == std::string_view::npos ? "" : params.substr(semicolon + 1, 1);
  const int unset = p2 == "1" ? -1 : 0;
  ++i;
  const std::string_view body = s.substr(i, s.size() - 2 - i);
  std::size_t p = 0;
  auto number = [&]() {
    int n = 0;
    bool any = false;
    while (p < body.size() && body[p] >= '0' && body[p] <= '9') {
      n = n * 10 + (body[p++] - '0');
      any = true;
    }
    return any ? n : -1;
  };
  if (p >= body.size() || body[p] != '"') return fail("no raster attributes");
  ++p;
  const int pan = number();
  if (body[p++] != ';') return fail("bad raster attributes");
  const int pad = number();
  if (body[p++] != ';') return fail("bad raster attributes");
  image.width = number();
  if (body[p++] != ';') return fail("bad raster attributes");
  image.height = number();
  if (pan != 1 || pad != 1 || image.width <= 0 || image.height <= 0) return fail("unexpected raster attributes");
  image.pixels.assign(static_cast<std::size_t>(image.width * image.height), unset);

  int color = -1, x = 0, band = 0;
  while (p < body.size()) {
    const char c = body[p];
    if (c == '#') {
      ++p;
      color = number();
      if (p < body.size() && body[p] == ';') {
        const std::size_t start = p + 1;
        p = body.find_first_of("#$-!?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~", start);
        if (p == std::string_view::npos) return fail("unterminated color");
        if (color < 0 || color > 1) return fail("unexpected register");
        image.colors[color] = std::string(body.substr(start, p - start));
      }
    } else if (c == '$') {
      ++p;
      x = 0;
    } else if (c == '-') {
      ++p;
      x = 0;
      ++band;
    } else if (c == '!' || (c >= 0x3F && c <= 0x7E)) {
      int count = 1;
      if (c == '!') {
        ++p;
        count = number();
        if (count <= 0) return fail("bad repeat");
      }
      const char sixel = body[p++];
      if (sixel < 0x3F || sixel > 0x7E) return fail("bad sixel");
      if (color < 0) return fail("sixel before a color");
      for (int k = 0; k < count; ++k, ++x) {
        for (int bit = 0; bit < 6; ++bit) {
          if (((sixel - 0x3F) >> bit & 1) == 0) continue;
          const int y = band * 6 + bit;
          if (x >= image.width || y >= image.height) return fail("pixel outside the raster");
          image.pixels[static_cast<std::size_t>(y * image.width + x)] = color;
          ++image.drawn[color];
        }
      }
    } else {
      return fail(std::string("unexpected character ") + c);
    }
  }
  image.valid = true;
  return image;
}

}  // namespace meridante::fixtures
