// A reply of the terminal to a query, picked out of the input by the key decoder.
#pragma once

#include <string>
#include <vector>

namespace meridante {

struct TerminalReport {
  enum class Kind {
    CursorPosition,
    DeviceAttributes,
    CellSizePixels,
    KittyGraphicsOk,
    KittyGraphicsError,
    StatusString
  };
  Kind kind = Kind::CursorPosition;
  // CursorPosition: a = row, b = column. CellSizePixels (CSI 6;h;w t): a = height, b = width.
  int a = 0;
  int b = 0;
  // DeviceAttributes: the parameters of CSI ? ... c (62;4;22 -> {62, 4, 22}).
  std::vector<int> params;
  // StatusString: the text of a device control string the terminal sent (DECRQSS's answer,
  // "1$r0;48:2::1:2:3m"), without DCS and ST.
  std::string text;
};

}  // namespace meridante
