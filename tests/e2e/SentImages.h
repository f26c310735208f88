// Test-side readers of the images a program sent: kitty graphics commands with their PNG
// payloads, and sixel device control strings decoded into pixels.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "SixelDecoder.h"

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

using fixtures::decodeSixel;
using fixtures::SixelImage;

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

}  // namespace meridante::e2e
