// Control bytes as the forms a console's documentation or code lists ("CSI ?25h", "ESC ( B"), for the tests of what it
// takes.
#pragma once

#include <set>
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

// What the Linux console's code (drivers/tty/vt/vt.c) acts on, in controlForms' forms: the escape
// sequences of its escape state, the control sequences of its CSI state without a private marker,
// the modes it sets and resets (its DEC modes 1, 3, 5, 6, 7, 8, 9, 25 and 1000; its ANSI modes 3,
// 4 and 20), the cursor type and the complement mask with "?", and the control characters it
// handles. Anything else is passed over by kernels that know the form, and printed by older ones.
// clang-format off
inline const std::set<std::string> kLinuxConsoleForms = {
    "ESC E", "ESC M", "ESC D", "ESC H", "ESC Z", "ESC 7", "ESC 8", "ESC c", "ESC >", "ESC =",
    "ESC ( 0", "ESC ( B", "ESC ( U", "ESC ( K", "ESC ) 0", "ESC ) B", "ESC ) U", "ESC ) K",
    "CSI G", "CSI `", "CSI A", "CSI B", "CSI e", "CSI C", "CSI a", "CSI D", "CSI E", "CSI F", "CSI d", "CSI H",
    "CSI f", "CSI J", "CSI K", "CSI L", "CSI M", "CSI P", "CSI c", "CSI g", "CSI m", "CSI q", "CSI r", "CSI s",
    "CSI u", "CSI X", "CSI @", "CSI ]", "CSI n",
    "CSI ?1h", "CSI ?1l", "CSI ?3h", "CSI ?3l", "CSI ?5h", "CSI ?5l", "CSI ?6h", "CSI ?6l", "CSI ?7h", "CSI ?7l",
    "CSI ?8h", "CSI ?8l", "CSI ?9h", "CSI ?9l", "CSI ?25h", "CSI ?25l", "CSI ?1000h", "CSI ?1000l",
    "CSI 3h", "CSI 3l", "CSI 4h", "CSI 4l", "CSI 20h", "CSI 20l", "CSI ?c", "CSI ?m",
    "C0 07", "C0 08", "C0 09", "C0 0a", "C0 0b", "C0 0c", "C0 0d", "C0 0e", "C0 0f", "C0 18", "C0 1a",
};

// What the Windows console's virtual-terminal documentation lists, in the same forms: the cursor,
// its shape and visibility, erasing, colors, the keypad and cursor-key modes, the character sets,
// the margins, the title, the alternate screen; and the C0 controls BEL, BS, HT, LF and CR.
inline const std::set<std::string> kWindowsConsoleForms = {
    "ESC 7", "ESC 8", "ESC M", "ESC =", "ESC >", "ESC H", "ESC ( 0", "ESC ( B",
    "CSI A", "CSI B", "CSI C", "CSI D", "CSI E", "CSI F", "CSI G", "CSI d", "CSI H", "CSI f", "CSI s", "CSI u",
    "CSI SP q", "CSI S", "CSI T", "CSI @", "CSI P", "CSI X", "CSI L", "CSI M", "CSI J", "CSI K", "CSI m",
    "CSI n", "CSI c", "CSI I", "CSI Z", "CSI g", "CSI r", "CSI ! p",
    "CSI ?1h", "CSI ?1l", "CSI ?3h", "CSI ?3l", "CSI ?12h", "CSI ?12l", "CSI ?25h", "CSI ?25l",
    "CSI ?1049h", "CSI ?1049l",
    "OSC 0", "OSC 2", "OSC 4",
    "C0 07", "C0 08", "C0 09", "C0 0a", "C0 0d",
};
// clang-format on

// The forms in bytes that a console's table lacks, in order.
inline std::vector<std::string> unknownForms(const std::set<std::string>& known, std::string_view bytes) {
  std::vector<std::string> unknown;
  for (const std::string& form : controlForms(bytes)) {
    if (!known.contains(form)) unknown.push_back(form);
  }
  return unknown;
}

}  // namespace meridante::test
