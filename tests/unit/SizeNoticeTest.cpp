// The small-terminal notice: the sizes in it, and its wrapping to any size.
#include <gtest/gtest.h>

#include "console/Utf8.h"

#include "console/terminal/SizeNotice.h"

namespace meridante {
namespace {

// Widths are compared in characters, not bytes: letters such as "ã" and the sign "×" take two
// bytes each in UTF-8, so size() would reject lines that fit.
std::size_t characters(const std::string& text) { return utf8CharacterCount(text); }

TEST(SizeNotice, NamesTheSizeNeededAndTheSizeFound) {
  const auto lines = sizeNoticeLines(200, 23);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "Terminal pequeno demais: são necessárias 80 colunas × 24 linhas; este tem 200 × 23. Aumente a janela. "
            "As teclas esperam até lá; Ctrl+C encerra o programa.");
}

std::string withoutSpaces(std::string text) {
  std::erase(text, ' ');
  return text;
}

TEST(SizeNotice, WrapsAtWordsWithinEverySizeAndKeepsEveryWordThatFits) {
  for (int columns : {79, 40, 20, 11, 7, 3, 1}) {
    const std::string whole = "Terminal pequeno demais: são necessárias 80 colunas × 24 linhas; este tem " +
                              std::to_string(columns) + " × 24. Aumente a janela. As teclas esperam até lá; " +
                              "Ctrl+C encerra o programa.";
    const auto lines = sizeNoticeLines(columns, 24);
    ASSERT_FALSE(lines.empty());
    ASSERT_LE(lines.size(), 24u);
    std::string joined;
    for (const std::string& line : lines) {
      EXPECT_LE(characters(line), static_cast<std::size_t>(columns)) << line;
      EXPECT_FALSE(line.empty());
      EXPECT_NE(line.front(), ' ');
      // Puts back the one space that each line break replaced, so the lines can be compared with
      // the unwrapped text.
      joined += (joined.empty() ? "" : " ") + line;
    }
    // The longest word has 11 letters: from that width on no word is cut and all fits.
    if (columns >= 11) {
      EXPECT_EQ(joined, whole) << columns;
    } else {
      // Below 11 columns a word may be cut, so the breaks no longer stand for spaces and both
      // sides drop them. The rfind from position 0 is a prefix test: the notice may stop early,
      // but it may not skip or reorder text.
      EXPECT_EQ(withoutSpaces(whole).rfind(withoutSpaces(joined), 0), 0u) << columns << ": " << joined;
    }
  }
  // "Terminal pequeno" would need 16 columns, so it breaks, while "demais: são" takes 11 of the
  // 12. The three rows are then used up and the rest is dropped.
  EXPECT_EQ(sizeNoticeLines(12, 3), (std::vector<std::string>{"Terminal", "pequeno", "demais: são"}));
  EXPECT_TRUE(sizeNoticeLines(0, 24).empty());
  EXPECT_TRUE(sizeNoticeLines(80, 0).empty());
}

}  // namespace
}  // namespace meridante
