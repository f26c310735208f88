// The lesson in terminals that are not UTF-8: an ISO 8859-1 locale read back by a Latin-1 libvterm
// with the DEC set, the ASCII rendering, Latin-1 keys and messages, and the C locale kept on UTF-8.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Latin1Terminal.h"
#include "LessonScreens.h"
#include "PtyHarness.h"
#include "console/Utf8.h"

namespace meridante::e2e {
namespace {

using test::holdsUtf8Sequence;

constexpr std::string_view kAcTitleRow =
    "  │▓▓▓▓▓▓▓▓▓▓▓│            TEORIA DA TENSÃO ALTERNADA            │▓▓▓▓▓▓▓▓▓▓▓│  ";

// The first page of the alternating-voltage lesson as a UTF-8 terminal shows it, rows 1-25.
std::vector<std::string> acTheoryPage() {
  std::vector<std::string> rows(25, std::string());
  const std::array<std::string_view, 7> header = {kMenuRows[0],  kMenuRows[1],  kMenuRows[2], kAcTitleRow,
                                                  kMenuRows[17], kMenuRows[18], kMenuRows[19]};
  for (std::size_t i = 0; i < header.size(); ++i) rows[i] = header[i];
  const std::map<int, std::string_view> body = {
      {9, "     A tensão alternada (VAC) é aquela que muda de polaridade com o tempo."},
      {10, "   A tensão alternada que nos e fornecida, atraves da rede eletrica, é "},
      {11, "   por questoes de geração e distribuição senoidal, ou seja, obedece a "},
      {12, "   uma função do tipo:"},
      {14, "                         v(t) = Vmax.sen(wt+Θ)"},
      {16, "     Onde:  v(t) é o valor instantaneo da tensão."},
      {17, "            Vmax é o valor que a tensão pode atingir, tambem denominada"},
      {18, "             de amplitude ou tensão de pico (Vp)."},
      {19, "            w é a velocidade angular (w = 2πf ou w = 2π/T)."},
      {20, "            t é um instante qualquer."},
      {21, "            Θ é o angulo de defasagem inicial."},
      {23, "                    <<< PRESSIONE ESPACO PARA CONTINUAR >>>"},
  };
  for (const auto& [row, text] : body) rows[static_cast<std::size_t>(row - 1)] = text;
  for (std::string& row : rows) row += std::string(80 - utf8CharacterCount(row), ' ');
  return rows;
}

enum class View { Latin1, Ascii };

// A UTF-8 terminal's row as the other terminal shows it: what changes in ISO 8859-1 with the DEC
// set (the shades are its checkerboard, Θ is Ø, √ is v), and in ASCII everything beyond it.
std::string viewed(std::string_view utf8, View view) {
  static const std::map<char32_t, std::pair<char32_t, char32_t>> kChanged = {
      {U'▓', {U'▒', U'#'}}, {U'Θ', {U'Ø', U'O'}}, {U'√', {U'v', U'v'}}, {U'π', {U'π', U'p'}}, {U'┌', {U'┌', U'+'}},
      {U'┐', {U'┐', U'+'}}, {U'└', {U'└', U'+'}}, {U'┘', {U'┘', U'+'}}, {U'├', {U'├', U'+'}}, {U'┤', {U'┤', U'+'}},
      {U'─', {U'─', U'-'}}, {U'│', {U'│', U'|'}}, {U'Ç', {U'Ç', U'C'}}, {U'Ã', {U'Ã', U'A'}}, {U'ã', {U'ã', U'a'}},
      {U'ç', {U'ç', U'c'}}, {U'é', {U'é', U'e'}}, {U'í', {U'í', U'i'}}, {U'õ', {U'õ', U'o'}},
  };
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = *decodeUtf8(utf8, i);
    const auto found = kChanged.find(c);
    appendUtf8(out, found == kChanged.end() ? c : view == View::Latin1 ? found->second.first : found->second.second);
  }
  return out;
}

bool shows(const PtySession& session, const std::vector<std::string>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (session.row(static_cast<int>(i) + 1) != rows[i]) return false;
  }
  return true;
}

std::vector<std::string> menuViewed(View view) {
  std::vector<std::string> rows;
  for (std::string_view row : kMenuRows) rows.push_back(viewed(row, view));
  return rows;
}

std::vector<std::string> acPageViewed(View view) {
  std::vector<std::string> rows = acTheoryPage();
  for (std::string& row : rows) row = viewed(row, view);
  return rows;
}

bool allAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Passes the title with a space and waits for the menu as the terminal shows it.
bool reachMenuAs(PtySession& session, const std::vector<std::string>& menu) {
  if (!session.waitUntil([&] { return session.rawMode(); })) return false;
  session.type(" ");
  return session.waitUntil([&] { return shows(session, menu); });
}

// Everything the program wrote and printed with a given environment, standard error included.
std::string runWith(const std::string& environment, const std::string& arguments) {
  const std::string command =
      "env -i PATH=/usr/bin:/bin " + environment + " " MERIDANTE_BINARY " " + arguments + " 2>&1";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

// The sessions share a locale whose codeset is ISO 8859-1: one the system has, or one made with
// localedef in a directory of the suite's own, which the program finds through LOCPATH.
class LessonInALatin1Locale : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (FILE* list = ::popen("locale -a 2>/dev/null", "r")) {
      char line[256];
      while (std::fgets(line, sizeof line, list) != nullptr) {
        std::string name(line);
        name.erase(name.find_last_not_of("\r\n") + 1);
        std::string canonical;
        for (char c : name) {
          if (c != '-' && c != '_') canonical += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (locale_.empty() && canonical.ends_with(".iso88591")) locale_ = name;
      }
      ::pclose(list);
    }
    if (!locale_.empty()) return;
    directory_ = std::make_unique<ScratchDirectory>();
    for (const char* source : {"pt_BR", "en_US"}) {
      const std::string name = std::string(source) + ".ISO-8859-1";
      const std::string command =
          "localedef -i " + std::string(source) + " -f ISO-8859-1 " + directory_->file(name) + " >/dev/null 2>&1";
      [[maybe_unused]] const int status = std::system(command.c_str());
      struct stat made {};
      if (::stat(directory_->file(name + "/LC_CTYPE").c_str(), &made) == 0) {
        locale_ = name;
        return;
      }
    }
  }
  static void TearDownTestSuite() { directory_.reset(); }

  void SetUp() override {
    if (locale_.empty()) {
      GTEST_SKIP() << "no ISO 8859-1 locale here, and localedef could not make one (Debian: apt-get install locales)";
    }
  }

  // The locale's variables for a session, or for a command line ("NAME=value ...").
  static std::vector<std::pair<std::string, std::optional<std::string>>> localeEnvironment() {
    std::vector<std::pair<std::string, std::optional<std::string>>> environment = {{"LANG", locale_}};
    if (directory_) environment.emplace_back("LOCPATH", directory_->path());
    return environment;
  }
  static std::string localeVariables() {
    std::string text;
    for (const auto& [name, value] : localeEnvironment()) text += name + "=" + *value + " ";
    return text;
  }
  static LaunchOptions latin1Session() {
    LaunchOptions options;
    options.latin1 = true;
    options.environment = localeEnvironment();
    return options;
  }

 private:
  static std::string locale_;
  static std::unique_ptr<ScratchDirectory> directory_;
};

std::string LessonInALatin1Locale::locale_;
std::unique_ptr<ScratchDirectory> LessonInALatin1Locale::directory_;

// The frames can only read back as lines through the DEC set: this terminal knows no UTF-8.
TEST_F(LessonInALatin1Locale, TheMenuAndATheoryPageAreExactAndNoUtf8IsSent) {
  // The same from a locale named but not installed: its name says ISO 8859-1.
  LaunchOptions named = latin1Session();
  named.environment = {{"LANG", "xx_XX.ISO-8859-1"}};
  for (const LaunchOptions& options : {latin1Session(), named}) {
    PtySession session(options);
    ASSERT_TRUE(reachMenuAs(session, menuViewed(View::Latin1))) << session.dump();
    for (int row = 1; row <= 23; ++row) EXPECT_EQ(session.cell(row, 40).background, kBlue) << "row " << row;
    EXPECT_EQ(session.cell(8, 24).foreground, kWhite) << "the key letter I";
    session.type("a");
    const std::vector<std::string> page = acPageViewed(View::Latin1);
    EXPECT_TRUE(session.waitUntil([&] { return shows(session, page); })) << session.dump();
    EXPECT_NE(session.output().find("\x1b(0"), std::string::npos);
    EXPECT_FALSE(holdsUtf8Sequence(session.output()));
    // Ends with the line drawing undone: a "q" after the program is a letter.
    session.type(" p");
    ASSERT_TRUE(session.waitUntil([&] { return shows(session, menuViewed(View::Latin1)); })) << session.dump();
    session.type("s");
    ASSERT_TRUE(session.waitForExit().has_value());
    session.scribble("\x1b[25;1Hq");
    EXPECT_EQ(session.cell(25, 1).glyph, U'q');
  }
}

TEST_F(LessonInALatin1Locale, TypedLatin1LettersAreReadAsThemselves) {
  PtySession session(latin1Session());
  ASSERT_TRUE(reachMenuAs(session, menuViewed(View::Latin1))) << session.dump();
  session.type("f");
  ASSERT_TRUE(session.waitForText("     Insira o período: ")) << session.dump();
  session.type("\xE7\xE3\xC7\xE9");
  EXPECT_TRUE(session.waitUntil([&] { return session.row(9).starts_with("     Insira o período: çãÇé "); }))
      << session.dump();
}

TEST_F(LessonInALatin1Locale, TheHelpAndTheErrorsAreInTheLocalesSet) {
  const std::string help = runWith(localeVariables(), "--help");
  EXPECT_TRUE(help.starts_with("Uso: meridante [OP\xC7\xC3O]...\nLi\xE7\xE3o interativa")) << help;
  EXPECT_FALSE(holdsUtf8Sequence(help));
  const std::string error = runWith(localeVariables(), "--charset=ebcdic");
  const std::string options = std::string("op\xE7\xF5") + "es";
  EXPECT_NE(error.find("Use 'meridante --help' para ver as " + options + "."), std::string::npos) << error;
  EXPECT_TRUE(allAscii(runWith(localeVariables(), "--charset=ascii --help")));
  EXPECT_NE(runWith("LANG=C", "--help").find("Uso: meridante [OPÇÃO]..."), std::string::npos);
}

TEST(LessonInAnAsciiTerminal, EveryPageIsAlignedCellForCellWithPlainAscii) {
  LaunchOptions options;
  options.latin1 = true;
  options.arguments = {"--charset=ascii"};
  PtySession session(options);
  ASSERT_TRUE(reachMenuAs(session, menuViewed(View::Ascii))) << session.dump();
  session.type("a");
  const std::vector<std::string> page = acPageViewed(View::Ascii);
  EXPECT_TRUE(session.waitUntil([&] { return shows(session, page); })) << session.dump();
  EXPECT_TRUE(allAscii(session.output()));
}

// Most terminals behind the C and POSIX locales are UTF-8 ones: the lesson stays UTF-8 there.
TEST(LessonInTheCLocale, KeepsUtf8) {
  std::vector<LaunchOptions> options(2);
  options[0].environment = {{"LANG", "C"}};
  options[1].environment = {{"LANG", std::nullopt}, {"LC_ALL", "POSIX"}};
  EXPECT_EQ(sessionsAtMenu(options).size(), options.size());
}

}  // namespace
}  // namespace meridante::e2e
