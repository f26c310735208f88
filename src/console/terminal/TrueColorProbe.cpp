// Reading the probe's color out of a DECRQSS answer.
#include <array>
#include <charconv>
#include <optional>
#include <vector>

#include "console/terminal/ColorMode.h"

namespace meridante {

namespace {

constexpr std::string_view kValidReply = "$r";
constexpr char kSgrFinal = 'm';
constexpr std::string_view kBackground = "48";
constexpr std::string_view kDirectColor = "2";
constexpr std::string_view kIndexedColor = "5";
// The palette's fixed entries: the 6 x 6 x 6 cube and the grey ramp (0-15 are the 16 colors).
constexpr int kFirstFixedEntry = 16;
constexpr int kLastEntry = 255;
constexpr std::array<std::string_view, 3> kProbeColor = {"1", "2", "3"};

// The parameters and sub-parameters of a valid SGR status string, empty ones kept:
// "0;48:2::1:2:3" -> 0 48 2 "" 1 2 3; none for anything else.
std::optional<std::vector<std::string_view>> sgrTokens(std::string_view statusString) {
  const std::size_t start = statusString.find(kValidReply);
  if (start == std::string_view::npos || statusString.empty() || statusString.back() != kSgrFinal) return std::nullopt;
  const std::string_view params =
      statusString.substr(start + kValidReply.size(), statusString.size() - start - kValidReply.size() - 1);
  std::vector<std::string_view> tokens;
  std::size_t from = 0;
  for (std::size_t i = 0; i <= params.size(); ++i) {
    if (i == params.size() || params[i] == ';' || params[i] == ':') {
      tokens.push_back(params.substr(from, i - from));
      from = i + 1;
    }
  }
  return tokens;
}

}  // namespace

bool carriesTrueColorBack(std::string_view statusString) {
  const auto tokens = sgrTokens(statusString);
  if (!tokens) return false;
  auto colorAt = [&](std::size_t i) {
    if (i + kProbeColor.size() > tokens->size()) return false;
    for (std::size_t k = 0; k < kProbeColor.size(); ++k) {
      if ((*tokens)[i + k] != kProbeColor[k]) return false;
    }
    return true;
  };
  for (std::size_t i = 0; i + 1 < tokens->size(); ++i) {
    if ((*tokens)[i] != kBackground || (*tokens)[i + 1] != kDirectColor) continue;
    // The color right after, or after a color space (empty or a number).
    if (colorAt(i + 2) || colorAt(i + 3)) return true;
  }
  return false;
}

bool carriesPaletteColorBack(std::string_view statusString) {
  const auto tokens = sgrTokens(statusString);
  if (!tokens) return false;
  for (std::size_t i = 0; i + 2 < tokens->size(); ++i) {
    if ((*tokens)[i] != kBackground || (*tokens)[i + 1] != kIndexedColor) continue;
    const std::string_view entry = (*tokens)[i + 2];
    int index = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), index);
    if (error == std::errc() && end == entry.data() + entry.size() && index >= kFirstFixedEntry &&
        index <= kLastEntry) {
      return true;
    }
  }
  return false;
}

}  // namespace meridante
