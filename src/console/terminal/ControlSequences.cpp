// The sequences built from numbers: a number's digits, the cursor position and style, a mode set and asked.
#include "console/terminal/ControlSequences.h"

#include <charconv>

namespace meridante::control {

void appendNumber(std::string& out, int n) {
  char digits[12];
  const auto result = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, result.ptr);
}

void appendCursorPosition(std::string& out, int row, int column) {
  out += kCsi;
  if (row != 1 || column != 1) appendNumber(out, row);
  if (column != 1) {
    out += ';';
    appendNumber(out, column);
  }
  out += kCursorPosition;
}

void appendCursorStyle(std::string& out, int style) {
  out += kCsi;
  appendNumber(out, style);
  out += " q";
}

void appendPrivateModeQuery(std::string& out, int mode) {
  out += kCsi;
  out += '?';
  appendNumber(out, mode);
  out += "$p";
}

void appendPrivateMode(std::string& out, int mode, bool on) {
  out += kCsi;
  out += '?';
  appendNumber(out, mode);
  out += on ? 'h' : 'l';
}

}  // namespace meridante::control
