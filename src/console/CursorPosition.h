// A place of the cursor on the 80 x 25 screen: row and column, both from 1.
#pragma once

namespace meridante {

struct CursorPosition {
  int row = 1;
  int column = 1;
  bool operator==(const CursorPosition&) const = default;
};

}  // namespace meridante
