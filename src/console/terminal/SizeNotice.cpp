// The small-terminal notice: its text, with the sizes needed and found, word-wrapped.
#include "console/terminal/SizeNotice.h"

#include <string_view>

#include "console/Cell.h"
#include "console/Utf8.h"

namespace meridante {

namespace {

bool isContinuationByte(char c) { return isUtf8Continuation(static_cast<unsigned char>(c)); }


// The byte length of the first `characters` characters of text.
std::size_t prefixBytes(std::string_view text, std::size_t characters) {
  // Stops at the lead byte of the character after the last one wanted, so a multi-byte character
  // is never split: for "são" and 2, it passes s and both bytes of ã and returns 3.
  std::size_t i = 0;
  for (std::size_t seen = 0; i < text.size(); ++i) {
    if (!isContinuationByte(text[i]) && seen++ == characters) break;
  }
  return i;
}

std::string noticeText(int columns, int rows) {
  return "Terminal pequeno demais: são necessárias " + std::to_string(kColumns) + " colunas × " +
         std::to_string(kMinimumTerminalRows) + " linhas; este tem " + std::to_string(columns) + " × " +
         std::to_string(rows) + ". Aumente a janela. As teclas esperam até lá; Ctrl+C encerra o programa.";
}

}  // namespace

std::vector<std::string> sizeNoticeLines(int columns, int rows) {
  std::vector<std::string> lines;
  // A negative size would turn into a huge unsigned value in the casts below.
  if (columns <= 0 || rows <= 0) return lines;
  const std::size_t width = static_cast<std::size_t>(columns);
  // `rest` and `word` are views into this string, so it must outlive the loop.
  const std::string text = noticeText(columns, rows);
  std::string line;
  std::string_view rest = text;
  while (!rest.empty() && lines.size() < static_cast<std::size_t>(rows)) {
    const std::size_t space = rest.find(' ');
    std::string_view word = rest.substr(0, space);
    // At the last word `space` is npos, and npos + 1 would wrap to 0 and take the same word again
    // without end.
    rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
    while (!word.empty()) {
      // Counts characters, not bytes, plus one for the joining space: at width 10, "Terminal" (8)
      // and "pequeno" (7 + 1) make 16, so the line is flushed first.
      const std::size_t needed = utf8CharacterCount(word) + (line.empty() ? 0 : 1);
      if (utf8CharacterCount(line) + needed <= width) {
        if (!line.empty()) line += ' ';
        line += word;
        break;
      }
      if (!line.empty()) {
        lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content; the retry of this word needs an empty
        // line.
        line.clear();
        if (lines.size() == static_cast<std::size_t>(rows)) return lines;
        continue;
      }
      // A word longer than the whole width is cut where the row ends.
      const std::size_t cut = prefixBytes(word, width);
      lines.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
      if (lines.size() == static_cast<std::size_t>(rows)) return lines;
    }
  }
  // The loop pushes a line only when the next word does not fit, so the last one is still pending
  // here.
  if (!line.empty() && lines.size() < static_cast<std::size_t>(rows)) lines.push_back(std::move(line));
  return lines;
}

}  // namespace meridante
