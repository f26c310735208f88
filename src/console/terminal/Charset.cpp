// The codesets of locales, and text in the bytes of each character set.
#include "console/terminal/Charset.h"

#include <algorithm>
#include <array>

#include "console/Utf8.h"

namespace meridante {

namespace {

// Codesets as compared: capitals, without "-" and "_".
std::string canonical(std::string_view codeset) {
  std::string name;
  for (const char c : codeset) {
    if (c == '-' || c == '_') continue;
    name += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return name;
}

constexpr std::array<std::string_view, 2> kUtf8Names = {"UTF8", "UTF8MB4"};
constexpr std::array<std::string_view, 6> kLatin1Names = {"ISO88591", "ISO885915", "LATIN1", "LATIN9", "L1", "L9"};
// The C and POSIX locales' names for ASCII.
constexpr std::array<std::string_view, 5> kAsciiNames = {"ANSIX3.41968", "ASCII", "USASCII", "ISO646US", "646"};

bool among(std::string_view name, auto names) { return std::find(names.begin(), names.end(), name) != names.end(); }

}  // namespace

Charset charsetOfCodeset(std::string_view codeset) {
  const std::string name = canonical(codeset);
  if (name.empty() || among(name, kUtf8Names) || among(name, kAsciiNames)) return Charset::Utf8;
  if (among(name, kLatin1Names)) return Charset::Latin1;
  return Charset::Ascii;
}

std::string_view codesetOfLocaleName(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view rest = name.substr(dot + 1);
  return rest.substr(0, rest.find('@'));
}

std::string encodeText(std::string_view utf8, Charset charset) {
  if (charset == Charset::Utf8) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x80) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    const std::optional<char32_t> c = decodeUtf8(utf8, i);
    if (!c) {
      out += '?';
      continue;
    }
    NarrowGlyph glyph = narrowGlyph(*c, charset);
    // The DEC set and reverse video need the terminal: the ASCII stand-in instead.
    if (glyph.decGraphics || glyph.reverse) glyph = narrowGlyph(*c, Charset::Ascii);
    out += glyph.byte;
  }
  return out;
}

}  // namespace meridante
