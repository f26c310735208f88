// Fuzzes the command line with any arguments: the outcome is one of the four, and an error is one printable line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "console/Utf8.h"
#include "program/CommandLine.h"

// The bytes are the arguments, separated by NUL (which no argument can hold). Whatever they are,
// the result is Run with options of the known values, Help, Version, or an Error whose message
// is well-formed UTF-8 on one line without a control character (C0, DEL or C1), so that writing
// it never sends the terminal anything but text.
namespace {

using meridante::CommandLine;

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
      if (line.options.colors && static_cast<int>(*line.options.colors) > static_cast<int>(meridante::ColorMode::TrueColor)) {
        std::abort();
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
