// The picture a terminal shows from the driver's bytes (a sixel image and what was drawn over it, a kitty image), held
// to the model's.
#pragma once

#include <vterm.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ExpectedPicture.h"
#include "PngReader.h"
#include "SentImages.h"
#include "SixelDecoder.h"
#include "console/PixelBuffer.h"
#include "console/terminal/ProgramOptions.h"
#include "console/terminal/TerminalSize.h"

namespace meridante::fuzz {

inline constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// The first pixel that differs (an image's register or bit against 0 or 1), or kNone.
template <typename Pixel>
MERIDANTE_UNCOVERED std::size_t firstDifference(const std::vector<Pixel>& got, const std::vector<std::uint8_t>& want) {
  if (got.size() != want.size()) return 0;
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (got[i] != static_cast<Pixel>(want[i])) return i;
  }
  return kNone;
}

// A sixel image stays until text or an erase covers it, cell by cell; a kitty image until it is
// deleted or replaced (text does not hide it).
class ShownPicture {
 public:
  // A picture string (ESC P ... ESC \ or ESC _ G ... ESC \) that came with the terminal's cursor
  // at `at`; what is wrong with it, or an empty string.
  std::string take(const std::string& string, VTermPos at) {
    if (string[1] == 'P') {
      sixel_ = true;
      sixelImage_ = fixtures::decodeSixel(string);
      sixelAt_ = at;
      covered_.fill(false);
      return sixelImage_.valid ? "" : "a sixel image that does not decode: " + sixelImage_.error;
    }
    for (const e2e::KittyCommand& command : e2e::kittyCommandsIn(string)) {
      if (receiving_) {
        payload_ += command.payload;
      } else {
        const auto action = command.keys.find("a");
        if (action == command.keys.end()) return "a kitty command without an action";
        if (action->second == "d") {
          if (command.keys.count("i") != 0 && command.keys.at("i") == kittyKeys_["i"]) kitty_ = false;
          continue;
        }
        receiving_ = command.keys;
        receivingAt_ = at;
        payload_ = command.payload;
      }
      const auto more = command.keys.find("m");
      if (more != command.keys.end() && more->second == "1") continue;
      kitty_ = true;
      kittyKeys_ = *receiving_;
      kittyAt_ = receivingAt_;
      png_ = test::readPng(e2e::base64Decode(payload_));
      receiving_.reset();
    }
    return {};
  }

  // Cells that text or an erase changed: a sixel image is hidden there.
  void cover(const VTermRect& rect) {
    for (int row = rect.start_row; row < std::min(rect.end_row, kPictureTextRows); ++row) {
      for (int column = rect.start_col; column < std::min(rect.end_col, kColumns); ++column) {
        covered_[static_cast<std::size_t>(row * kColumns + column)] = true;
      }
    }
  }

  // Why the terminal of `columns` x `rows` does not show what it should, or an empty string: with
  // `wanted`, the picture of `pixels` over rows 1-22 from the first cell by `protocol` (a sixel
  // image scaled to cells of `cell`, a kitty image of the pixels as they are over 80 x 22 cells);
  // without, no image at all.
  std::string mismatch(bool wanted, PictureProtocol protocol, CellSize cell, const PixelBuffer& pixels, int columns,
                       int rows) const {
    const bool sixelShows = sixel_ && !allCovered(columns, rows);
    if (!wanted || protocol == PictureProtocol::Braille) {
      if (sixelShows) return "a sixel image shows outside the picture";
      if (kitty_) return "a kitty image shows outside the picture";
      return {};
    }
    if (protocol == PictureProtocol::Sixel) {
      if (kitty_) return "a kitty image with sixel";
      if (!sixel_ || anyCovered()) return "the sixel picture is not shown whole";
      if (sixelAt_.row != 0 || sixelAt_.col != 0) return "the sixel image is not at the first cell";
      const int width = kColumns * cell.width;
      const int height = kPictureTextRows * cell.height;
      if (sixelImage_.width != width || sixelImage_.height != height) return "the sixel image has the wrong size";
      if (sixelImage_.colors.count(0) == 0 || sixelImage_.colors.at(0) != "2;0;0;0" ||
          sixelImage_.colors.count(1) == 0 || sixelImage_.colors.at(1) != "2;100;100;100") {
        return "the sixel image's colors are wrong";
      }
      const std::size_t wrong = firstDifference(sixelImage_.pixels, scaledPicture(pixels, width, height));
      if (wrong != kNone) return "the sixel image's pixel " + std::to_string(wrong) + " is wrong";
      return {};
    }
    if (sixelShows) return "a sixel image with kitty";
    if (!kitty_) return "the kitty picture is not shown";
    if (kittyAt_.row != 0 || kittyAt_.col != 0) return "the kitty image is not at the first cell";
    // Transmitted and shown as a PNG over 80 x 22 cells, the cursor not moved, no reply asked.
    const std::map<std::string, std::string> placed = {{"a", "T"},  {"f", "100"}, {"c", "80"},
                                                       {"r", "22"}, {"C", "1"},   {"q", "2"}};
    for (const auto& [key, value] : placed) {
      const auto found = kittyKeys_.find(key);
      if (found == kittyKeys_.end() || found->second != value) return "the kitty image's " + key + " is wrong";
    }
    if (!png_.valid || png_.width != kPixelWidth || png_.height != static_cast<std::uint32_t>(kPictureHeight)) {
      return "the kitty image is no PNG of the picture: " + png_.error;
    }
    const std::size_t wrong = firstDifference(png_.pixels, scaledPicture(pixels, kPixelWidth, kPictureHeight));
    if (wrong != kNone) return "the kitty image's pixel " + std::to_string(wrong) + " is wrong";
    return {};
  }

 private:
  bool anyCovered() const { return std::find(covered_.begin(), covered_.end(), true) != covered_.end(); }
  // Every cell of the image that the terminal has was drawn over: a terminal that has become
  // smaller shows none of what lies beyond it.
  bool allCovered(int columns, int rows) const {
    for (int row = 0; row < std::min(rows, kPictureTextRows); ++row) {
      for (int column = 0; column < std::min(columns, kColumns); ++column) {
        if (!covered_[static_cast<std::size_t>(row * kColumns + column)]) return false;
      }
    }
    return true;
  }

  bool sixel_ = false;
  fixtures::SixelImage sixelImage_;
  VTermPos sixelAt_{};
  std::array<bool, static_cast<std::size_t>(kPictureTextRows) * kColumns> covered_{};
  bool kitty_ = false;
  std::map<std::string, std::string> kittyKeys_;
  VTermPos kittyAt_{};
  test::PngImage png_;
  // A kitty image whose chunks are coming.
  std::optional<std::map<std::string, std::string>> receiving_;
  VTermPos receivingAt_{};
  std::string payload_;
};

}  // namespace meridante::fuzz
