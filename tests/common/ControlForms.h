// Control bytes as the forms a console's documentation or code lists ("CSI ?25h", "ESC ( B"), for the tests of what it
// takes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace meridante::test {

inline std::string hex(unsigned char c) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  return {kDigits[c >> 4], kDigits[c & 0xF]};
}

constexpr char kEscape = '\x1b';

// Each control in bytes as a form: "ESC x" for an escape sequence, "CSI" with its private marker,
// intermediates and final byte (the modes of a set or reset each a form of its own, as
// "CSI ?25h"), "OSC n", "DCS" and the like for strings, "C0 xx" for a control character. Text is
// left out.
inline std::vector<std::string> controlForms(std::string_view bytes) {
  std::vector<std::string> forms;
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0; };
  while (i < bytes.size()) {
    const unsigned char c = at(i);
    if (c != kEscape) {
      if (c < 0x20) forms.push_back("C0 " + hex(c));
      ++i;
      continue;
    }
    const unsigned char kind = at(i + 1);
    i += 2;
    if (kind == '[') {
      std::string marker;
      std::string parameters;
      std::string intermediates;
      if (at(i) >= '<' && at(i) <= '?') marker = static_cast<char>(at(i++));
      while (at(i) >= 0x30 && at(i) <= 0x3F) parameters += static_cast<char>(at(i++));
      for (; at(i) >= 0x20 && at(i) <= 0x2F; ++i) {
        intermediates += at(i) == ' ' ? std::string("SP ") : std::string(1, static_cast<char>(at(i))) + " ";
      }
      const char final = static_cast<char>(at(i++));
      if ((final == 'h' || final == 'l') && intermediates.empty()) {
        std::size_t start = 0;
        for (std::size_t end; start <= parameters.size(); start = end + 1) {
          end = parameters.find(';', start);
          if (end == std::string::npos) end = parameters.size();
          forms.push_back("CSI " + marker + parameters.substr(start, end - start) + final);
        }
      } else {
        forms.push_back("CSI " + marker + intermediates + final);
      }
    } else if (kind == ']' || kind == 'P' || kind == '_' || kind == '^' || kind == 'X') {
      std::string number;
      while (kind == ']' && at(i) >= '0' && at(i) <= '9') number += static_cast<char>(at(i++));
      forms.push_back(kind == ']' ? "OSC " + number : "string ESC " + std::string(1, static_cast<char>(kind)));
      while (i < bytes.size() && at(i) != '\a' && !(at(i) == kEscape && at(i + 1) == '\\')) ++i;
      i += at(i) == '\a' ? 1 : 2;
    } else if (kind >= 0x20 && kind <= 0x2F) {
      forms.push_back("ESC " + std::string(1, static_cast<char>(kind)) + " " +
                      std::string(1, static_cast<char>(at(i++))));
    } else {
      forms.push_back("ESC " + std::string(1, static_cast<char>(kind)));
    }
  }
  return forms;
}

}  // namespace meridante::test
