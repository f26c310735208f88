// A reply of the terminal to a query, picked out of the input by the key decoder.
#pragma once

#include <vector>

namespace meridante {

struct TerminalReport {
  enum class Kind { CursorPosition, DeviceAttributes, CellSizePixels, KittyGraphicsOk, KittyGraphicsError };
  Kind kind = Kind::CursorPosition;
  // CursorPosition: a = row, b = column. CellSizePixels (CSI 6;h;w t): a = height, b = width.
  int a = 0;
  int b = 0;
  // DeviceAttributes: the parameters of CSI ? ... c (62;4;22 -> {62, 4, 22}).
  std::vector<int> params;
};

}  // namespace meridante
