// A frame's bytes cut into writes: within the system's piece, right before an escape.
#include <gtest/gtest.h>

#include <string>

#include "console/terminal/FramePieces.h"

namespace meridante {
namespace {

TEST(FramePieces, CutRightBeforeTheLastEscapeThatFitsOrTheFirstAfter) {
  struct Case {
    const char* name;
    std::string bytes;
    std::size_t limit;
    std::size_t first;
  };
  const Case cases[] = {
      {"all that fits", "\x1b[1;1Habc", 20, 9},
      {"before the last escape within the limit", "\x1b[1;1Habcdef\x1b[2;1Hghijkl\x1b[3;1Hmno", 20, 12},
      {"a run longer than the limit: to the escape after it", "\x1b[Habcdefghijklmnopqrstuvwxyz\x1b[m", 10, 29},
      {"no escape after it: all", "\x1b[Habcdefghijklmnopqrstuvwxyz", 10, 29},
      {"text first: to the first escape", "abcdefghijklmnopqrstuvwxyz\x1b[m", 10, 26},
  };
  for (const Case& c : cases) EXPECT_EQ(firstPieceLength(c.bytes, c.limit), c.first) << c.name;
  // Every piece of a frame larger than the system's piece stays within it.
  std::string frame;
  for (int row = 1; row <= 25; ++row) frame += "\x1b[" + std::to_string(row) + ";1H" + std::string(78, 'x');
  std::string_view rest = frame;
  while (!rest.empty()) {
    const std::size_t piece = firstPieceLength(rest);
    EXPECT_LE(piece, kTerminalWritePiece);
    EXPECT_EQ(rest[0], '\x1b');
    rest.remove_prefix(piece);
  }
}

}  // namespace
}  // namespace meridante
