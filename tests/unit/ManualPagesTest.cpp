// The manual pages against the program's tables: every picture protocol named where --graphics is described.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/PictureProtocols.h"

namespace meridante {
namespace {

std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The first word after `request` on each line of [from, to) that starts with it (".BR kitty ," gives "kitty").
std::vector<std::string> wordsAfter(const std::vector<std::string>& lines, std::size_t from, std::size_t to,
                                    std::string_view request) {
  std::vector<std::string> words;
  for (std::size_t i = from; i < to && i < lines.size(); ++i) {
    if (!lines[i].starts_with(request)) continue;
    std::istringstream rest(lines[i].substr(request.size()));
    std::string word;
    rest >> word;
    words.push_back(word);
  }
  return words;
}

// The index of the first line at or after `from` that starts with `prefix`; the end when none does.
std::size_t find(const std::vector<std::string>& lines, std::size_t from, std::string_view prefix) {
  while (from < lines.size() && !lines[from].starts_with(prefix)) ++from;
  return from;
}

// Each page lists the values of --graphics in its option and gives each protocol an item of its
// own section, in the order the start-up tries them: a protocol added to the table is described.
TEST(ManualPages, NameEveryPictureProtocolWhereTheGraphicsOptionIsDescribed) {
  std::vector<std::string> protocols;
  for (const PictureProtocolRow& row : pictureProtocols()) protocols.emplace_back(row.name);
  std::vector<std::string> values = {"auto"};
  values.insert(values.end(), protocols.begin(), protocols.end());

  struct Page {
    std::string path;
    std::string section;
  };
  const Page pages[] = {
      {MERIDANTE_SOURCE_DIR "/doc/man/meridante.1", ".SH GRAPHICS"},
      {MERIDANTE_SOURCE_DIR "/doc/man/pt_BR/meridante.1", ".SH GRÁFICOS"},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.path);
    const std::vector<std::string> lines = linesOf(page.path);
    ASSERT_FALSE(lines.empty());
    // ".I method" and the values after it, up to the next option.
    const std::size_t list = find(lines, find(lines, 0, ".BI \\-\\-graphics="), ".I ");
    ASSERT_LT(list, lines.size());
    EXPECT_EQ(wordsAfter(lines, list, find(lines, list, ".TP"), ".BR "), values);

    const std::size_t section = find(lines, 0, page.section);
    ASSERT_LT(section, lines.size());
    std::vector<std::string> items;
    for (std::size_t i = section; i + 1 < find(lines, section + 1, ".SH "); ++i) {
      if (lines[i] == ".TP") {
        const std::vector<std::string> item = wordsAfter(lines, i + 1, i + 2, ".B ");
        items.insert(items.end(), item.begin(), item.end());
      }
    }
    EXPECT_EQ(items, protocols);
  }
}

}  // namespace
}  // namespace meridante
