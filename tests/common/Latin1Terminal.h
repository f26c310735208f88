// A Latin-1 terminal for the tests: bytes into libvterm as an ISO 8859-1 terminal shows them, and
// the sign that a UTF-8 rendering went out instead.
#pragma once

#include <vterm.h>

#include <string>
#include <string_view>

#include "console/Utf8.h"

namespace meridante::test {

// For a terminal made with vterm_set_utf8(vt, 0). This libvterm reads no Latin-1: each byte from
// 0xA0 on goes in as its character while UTF-8 is on for that moment; the DEC special graphics set
// and the other designations keep working on the bytes below 0x80.
inline void writeLatin1(VTerm* vt, std::string_view bytes) {
  std::size_t from = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0xA0) continue;
    vterm_input_write(vt, bytes.data() + from, i - from);
    if (i == bytes.size()) break;
    std::string character;
    appendUtf8(character, static_cast<unsigned char>(bytes[i]));
    vterm_set_utf8(vt, 1);
    vterm_input_write(vt, character.data(), character.size());
    vterm_set_utf8(vt, 0);
    from = i + 1;
  }
}

// A well-formed UTF-8 sequence of two bytes or more: what a UTF-8 rendering would have sent.
inline bool holdsUtf8Sequence(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::size_t at = i;
    if (utf8SequenceLength(static_cast<unsigned char>(bytes[i])) > 1 && decodeUtf8(bytes, at)) return true;
  }
  return false;
}

}  // namespace meridante::test
