// The seven-row framed header with the page's title row in its middle.
#pragma once

#include <string_view>

namespace meridante {

class TextConsole;

class HeaderFrame {
 public:
  // Prints the seven 80-character rows, each with a newline, in the current color.
  static void draw(TextConsole& console, std::string_view titleRow);
};

}  // namespace meridante
