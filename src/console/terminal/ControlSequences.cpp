// The sequences built from numbers: a number's digits, the cursor position.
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

}  // namespace meridante::control
