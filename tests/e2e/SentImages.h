// Test-side readers of the images a program sent: kitty graphics commands with their PNG
// payloads, and sixel device control strings decoded into pixels.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace meridante::e2e {

struct KittyCommand {
  std::map<std::string, std::string> keys;
  std::string payload;
};

// Every kitty graphics command (ESC _ G keys ; payload ESC \) in the bytes, in order.
inline std::vector<KittyCommand> kittyCommandsIn(std::string_view bytes) {
  std::vector<KittyCommand> commands;
  for (std::size_t start = bytes.find("\x1b_G"); start != std::string_view::npos; start = bytes.find("\x1b_G", start)) {
    const std::size_t end = bytes.find("\x1b\\", start);
    if (end == std::string_view::npos) break;
    const std::string_view body = bytes.substr(start + 3, end - start - 3);
    const std::size_t semicolon = body.find(';');
    KittyCommand command;
    std::string_view keys = body.substr(0, semicolon);
    while (!keys.empty()) {
      const std::size_t comma = keys.find(',');
      const std::string_view pair = keys.substr(0, comma);
      const std::size_t equals = pair.find('=');
      command.keys[std::string(pair.substr(0, equals))] =
          equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1));
      keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
    }
    if (semicolon != std::string_view::npos) command.payload = std::string(body.substr(semicolon + 1));
    commands.push_back(std::move(command));
    start = end + 2;
  }
  return commands;
}

inline std::string base64Decode(std::string_view text) {
  std::string out;
  unsigned buffer = 0;
  int bits = 0;
  for (const char c : text) {
    int v = -1;
    if (c >= 'A' && c <= 'Z') v = c - 'A';
    if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
    if (c >= '0' && c <= '9') v = c - '0' + 52;
    if (c == '+') v = 62;
    if (c == '/') v = 63;
    if (v < 0) continue;  // padding
    buffer = (buffer << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xFF);
    }
  }
  return out;
}

// A transmitted image: the keys of its first command and the payload of all its chunks.
struct KittyImage {
  std::map<std::string, std::string> keys;
  std::string data;  // the decoded payload
};

// The images transmitted (a=T or a=t), each from its first chunk to the one with m=0.
inline std::vector<KittyImage> kittyImagesIn(std::string_view bytes) {
  std::vector<KittyImage> images;
  std::string payload;
  bool open = false;
  for (const KittyCommand& command : kittyCommandsIn(bytes)) {
    const auto action = command.keys.find("a");
    if (!open) {
      if (action == command.keys.end() || (action->second != "T" && action->second != "t")) continue;
      images.push_back({command.keys, {}});
      payload.clear();
      open = true;
    }
    payload += command.payload;
    const auto more = command.keys.find("m");
    if (more == command.keys.end() || more->second == "0") {
      images.back().data = base64Decode(payload);
      open = false;
    }
  }
  if (open) images.pop_back();  // cut off: not a whole image
  return images;
}

struct SixelPicture {
  bool valid = false;
  std::string error;
  int width = 0;
  int height = 0;
  std::vector<int> pixels;            // colour register per pixel, -1 where nothing was painted
  std::map<int, std::string> colours;  // register: its definition after the number ("2;r;g;b")
  int at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// The sixel device control strings (ESC P ... q ... ESC \) in the bytes, whole.
inline std::vector<std::string_view> sixelStringsIn(std::string_view bytes) {
  std::vector<std::string_view> found;
  for (std::size_t start = bytes.find("\x1bP"); start != std::string_view::npos; start = bytes.find("\x1bP", start)) {
    const std::size_t end = bytes.find("\x1b\\", start);
    if (end == std::string_view::npos) break;
    const std::string_view dcs = bytes.substr(start, end + 2 - start);
    const std::size_t q = dcs.find('q');
    if (q != std::string_view::npos && dcs.find_first_not_of("0123456789;", 2) == q) found.push_back(dcs);
    start = end + 2;
  }
  return found;
}

// Decodes a sixel string with raster attributes: colour definitions and selections, sixels,
// repeats, graphics carriage return and new line.
inline SixelPicture decodeSixel(std::string_view dcs) {
  SixelPicture picture;
  auto fail = [&](std::string why) {
    picture.error = std::move(why);
    return picture;
  };
  const std::size_t q = dcs.find('q');
  std::string_view body = dcs.substr(q + 1, dcs.size() - q - 3);
  std::size_t p = 0;
  auto number = [&] {
    int n = 0;
    while (p < body.size() && body[p] >= '0' && body[p] <= '9') n = n * 10 + (body[p++] - '0');
    return n;
  };
  if (p >= body.size() || body[p] != '"') return fail("no raster attributes");
  ++p;
  std::vector<int> raster;
  for (;;) {
    raster.push_back(number());
    if (p >= body.size() || body[p] != ';') break;
    ++p;
  }
  if (raster.size() != 4 || raster[0] != 1 || raster[1] != 1) return fail("unexpected raster attributes");
  picture.width = raster[2];
  picture.height = raster[3];
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height), -1);
  int colour = -1, x = 0, top = 0;
  while (p < body.size()) {
    const char c = body[p];
    if (c == '#') {
      ++p;
      colour = number();
      if (p < body.size() && body[p] == ';') {
        const std::size_t start = ++p;
        while (p < body.size() && ((body[p] >= '0' && body[p] <= '9') || body[p] == ';')) ++p;
        picture.colours[colour] = std::string(body.substr(start, p - start));
      }
    } else if (c == '$') {
      ++p;
      x = 0;
    } else if (c == '-') {
      ++p;
      x = 0;
      top += 6;
    } else if (c == '!' || (c >= '?' && c <= '~')) {
      int count = 1;
      if (c == '!') {
        ++p;
        count = number();
      }
      if (p >= body.size() || body[p] < '?' || body[p] > '~') return fail("bad sixel");
      const int bits = body[p++] - '?';
      if (colour < 0) return fail("a sixel before any colour");
      for (int k = 0; k < count; ++k, ++x) {
        for (int bit = 0; bit < 6; ++bit) {
          if ((bits >> bit & 1) == 0) continue;
          if (x >= picture.width || top + bit >= picture.height) return fail("a pixel outside the raster");
          picture.pixels[static_cast<std::size_t>(top + bit) * static_cast<std::size_t>(picture.width) +
                         static_cast<std::size_t>(x)] = colour;
        }
      }
    } else {
      return fail(std::string("unexpected character ") + c);
    }
  }
  picture.valid = true;
  return picture;
}

}  // namespace meridante::e2e
