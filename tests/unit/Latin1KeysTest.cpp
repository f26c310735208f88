// Typed characters from a Latin-1 terminal: one byte each, read as ISO 8859-1, not as broken UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/terminal/KeyDecoder.h"
#include "console/terminal/PcCharacterKeys.h"

namespace meridante {
namespace {

std::vector<KeyEvent> decode(std::string_view bytes, Charset charset) {
  KeyDecoder decoder;
  decoder.setCharset(charset);
  decoder.feed(bytes, 1000);
  decoder.tick(1000 + KeyDecoder::kSequenceTimeoutMs);
  std::vector<KeyEvent> keys;
  while (const auto key = decoder.nextKey()) keys.push_back(*key);
  return keys;
}

KeyEvent typed(int code) { return KeyEvent::typedCharacter(static_cast<std::uint8_t>(code)); }

TEST(Latin1Keys, EachByteIsItsLatin1CharacterInTheCodePage) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<KeyEvent> latin1;
    std::vector<KeyEvent> utf8;
  };
  const Case cases[] = {
      {"ç ã Ç é", "\xE7\xE3\xC7\xE9", {typed(0x87), typed(0x84), typed(0x80), typed(0x82)}, {}},
      {"letters around them",
       "a\xE7"
       "b",
       {typed('a'), typed(0x87), typed('b')},
       {typed('a'), typed('b')}},
      // ISO 8859-1's ¾ is not in the code page: refused, as any character the code page lacks.
      {"a letter the code page lacks", "\xBE", {KeyEvent::unknown()}, {}},
      {"a C1 control",
       "\x9B"
       "a",
       {typed('a')},
       {typed('a')}},
      {"Alt with ç", "\x1b\xE7", {*altKeyOf(U'ç')}, {}},
      // The same bytes that UTF-8 reads as one ç are two Latin-1 characters, Ã and §.
      {"UTF-8's ç", "\xC3\xA7", {typed(0x8E), typed(0x15)}, {typed(0x87)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode(c.bytes, Charset::Latin1), c.latin1) << c.name;
    EXPECT_EQ(decode(c.bytes, Charset::Utf8), c.utf8) << c.name << " in UTF-8";
  }
}

}  // namespace
}  // namespace meridante
