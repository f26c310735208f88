// Fuzzes the command line with any arguments: one of four outcomes, errors one printable line, options read back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/Utf8.h"
#include "program/CommandLine.h"

// The bytes are the arguments, separated by NUL (which no argument can hold). Whatever they are,
// the result is Run with options of the known values, Help, Version, or an Error whose message
// is well-formed UTF-8 on one line without a control character (C0, DEL or C1), so that writing
// it never sends the terminal anything but text. The options of a Run, printed back as arguments
// (each option in either of its two forms, in any order, "--" at the end or not), read as the same
// options.
namespace {

using meridante::BlinkStyle;
using meridante::Charset;
using meridante::ColorMode;
using meridante::CommandLine;
using meridante::PictureProtocol;

// The values as a user types them; a value without a name here stops the fuzzer.
// clang-format off
constexpr std::pair<std::optional<ColorMode>, std::string_view> kColorNames[] = {
    {ColorMode::Mono, "mono"}, {ColorMode::Ansi16, "16"}, {ColorMode::Ansi256, "256"}, {ColorMode::TrueColor, "truecolor"}};
constexpr std::pair<std::optional<PictureProtocol>, std::string_view> kGraphicsNames[] = {
    {std::nullopt, "auto"}, {PictureProtocol::Kitty, "kitty"}, {PictureProtocol::Sixel, "sixel"},
    {PictureProtocol::Braille, "braille"}};
constexpr std::pair<std::optional<Charset>, std::string_view> kCharsetNames[] = {
    {Charset::Utf8, "utf-8"}, {Charset::Latin1, "latin1"}, {Charset::Ascii, "ascii"}};
constexpr std::pair<std::optional<BlinkStyle>, std::string_view> kBlinkNames[] = {
    {BlinkStyle::Terminal, "terminal"}, {BlinkStyle::Program, "program"}, {BlinkStyle::Off, "off"}};
// clang-format on

template <typename Value, std::size_t N>
std::string nameIn(const std::pair<std::optional<Value>, std::string_view> (&names)[N], std::optional<Value> value) {
  for (const auto& [named, name] : names) {
    if (named == value) return std::string(name);
  }
  std::abort();
}

// Choices of form and order, from a hash of the input.
class Choices {
 public:
  explicit Choices(std::string_view bytes) {
    for (const char c : bytes) state_ = (state_ ^ static_cast<unsigned char>(c)) * 1099511628211u;
  }
  unsigned next(unsigned n) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    return static_cast<unsigned>(state_ >> 33) % n;
  }

 private:
  std::uint64_t state_ = 14695981039346656037u;
};

std::vector<std::string> printedBack(const CommandLine& line, Choices& choose) {
  std::vector<std::pair<std::string, std::string>> options;
  // An option left at its default may be printed or left out.
  if (line.options.colors) options.emplace_back("--colors", nameIn(kColorNames, line.options.colors));
  if (line.options.graphics || choose.next(2)) {
    options.emplace_back("--graphics", nameIn(kGraphicsNames, line.options.graphics));
  }
  if (line.options.charset) options.emplace_back("--charset", nameIn(kCharsetNames, line.options.charset));
  if (line.options.blink != BlinkStyle::Terminal || choose.next(2)) {
    options.emplace_back("--blink", nameIn(kBlinkNames, std::optional(line.options.blink)));
  }
  if (line.noShell) options.emplace_back("--no-shell", "");
  for (std::size_t i = options.size(); i > 1; --i) {
    std::swap(options[i - 1], options[choose.next(static_cast<unsigned>(i))]);
  }
  std::vector<std::string> arguments;
  for (const auto& [name, value] : options) {
    if (value.empty()) {
      arguments.push_back(name);
    } else if (choose.next(2)) {
      arguments.push_back(name + "=" + value);
    } else {
      arguments.push_back(name);
      arguments.push_back(value);
    }
  }
  if (choose.next(2)) arguments.emplace_back("--");
  return arguments;
}

bool sameOptions(const CommandLine& a, const CommandLine& b) {
  return a.options.colors == b.options.colors && a.options.graphics == b.options.graphics &&
         a.options.charset == b.options.charset && a.options.blink == b.options.blink && a.noShell == b.noShell;
}

bool printableLine(std::string_view text) {
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = meridante::decodeUtf8(text, i);
    if (!c || *c < 0x20 || *c == 0x7F || (*c >= 0x80 && *c <= 0x9F)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> arguments;
  for (std::size_t start = 0; start <= bytes.size() && arguments.size() < 16;) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    if (size > 0) arguments.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  const CommandLine line = meridante::parseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::Run:
      if (!line.error.empty()) std::abort();
      if (line.options.colors &&
          static_cast<int>(*line.options.colors) > static_cast<int>(meridante::ColorMode::TrueColor)) {
        std::abort();
      }
      {
        Choices choose(bytes);
        const std::vector<std::string> printed = printedBack(line, choose);
        const std::vector<std::string_view> again(printed.begin(), printed.end());
        const CommandLine reread = meridante::parseCommandLine(again);
        if (reread.action != CommandLine::Action::Run || !sameOptions(line, reread)) std::abort();
      }
      break;
    case CommandLine::Action::Help:
    case CommandLine::Action::Version:
      break;
    case CommandLine::Action::Error:
      if (!printableLine(line.error)) std::abort();
      break;
  }
  return 0;
}
