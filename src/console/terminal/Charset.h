// The character sets a terminal is written in, how a locale's codeset names one, and text in each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace meridante {

// UTF-8; ISO 8859-1 with the DEC special graphics set for frames and shades; or plain ASCII.
// Outside UTF-8 every character is one byte, so one cell stays one cell.
enum class Charset : std::uint8_t { Utf8, Latin1, Ascii };

// The set of a locale's codeset (nl_langinfo(CODESET), or the part of a locale name between the
// dot and the "@"), spelt in any case, with or without "-" and "_": UTF-8; ISO 8859-1 and 8859-15
// are Latin1; the C and POSIX locales' ASCII (and no codeset at all) stays UTF-8, as most terminals
// behind them are; any other set is Ascii, which every terminal shows as it is.
Charset charsetOfCodeset(std::string_view codeset);

// The codeset of a locale name such as "pt_BR.ISO-8859-1@euro": between the dot and the "@";
// empty when the name has none.
std::string_view codesetOfLocaleName(std::string_view name);

// UTF-8 text (a message, the size notice) in the set's bytes. Outside UTF-8 a character takes one
// byte: itself where the set has it, else its stand-in (letters without their accents), never the
// DEC set, since the text may go to a file or a pipe. A malformed UTF-8 sequence becomes "?".
std::string encodeText(std::string_view utf8, Charset charset);

}  // namespace meridante
