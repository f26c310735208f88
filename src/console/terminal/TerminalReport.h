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
    StatusString,
    ModeReport
  };
  Kind kind = Kind::CursorPosition;
  // CursorPosition: a = row, b = column. CellSizePixels (CSI 6;h;w t): a = height, b = width.
  // ModeReport (CSI ? mode;state $ y): a = the private mode, b = its state (0 not known, 1 set,
  // 2 reset, 3 always set, 4 always reset).
  int a = 0;
  int b = 0;
  // DeviceAttributes: the parameters of CSI ? ... c (62;4;22 -> {62, 4, 22}).
  std::vector<int> params;
  // StatusString: the text of a device control string the terminal sent (DECRQSS's answer,
  // "1$r0;48:2::1:2:3m"), without DCS and ST.
  std::string text;
};

}  // namespace meridante
