// Cutting a frame's bytes before an escape, within the system's write piece.
#include "console/terminal/FramePieces.h"

namespace meridante {

std::size_t firstPieceLength(std::string_view bytes, std::size_t limit) {
  if (bytes.size() <= limit) return bytes.size();
  constexpr char kEscape = '\x1b';
  const std::size_t last = bytes.rfind(kEscape, limit);
  if (last != std::string_view::npos && last > 0) return last;
  const std::size_t next = bytes.find(kEscape, 1);
  return next == std::string_view::npos ? bytes.size() : next;
}

}  // namespace meridante
