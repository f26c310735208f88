// The command line: display options in both GNU forms, --help and --version, and refusals.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/Utf8.h"
#include "program/CommandLine.h"

namespace meridante {
namespace {

// Checks how arguments become a CommandLine: an action, the display options, the no-shell flag
// and, for a refusal, an error message. Short cases go through this helper, which copies a braced
// list into the vector that parseCommandLine reads; tables that already hold vectors call
// parseCommandLine directly. The help text is checked separately, for both host systems on
// whichever one runs the tests. The no-shell variable is handed to shellDisabled as a value, so no
// test has to set the environment.
CommandLine parse(std::initializer_list<std::string_view> arguments) {
  const std::vector<std::string_view> list(arguments);
  return parseCommandLine(list);
}

TEST(CommandLine, NoArgumentsRunsWithTheGuessedColorsAndGraphics) {
  const CommandLine line = parse({});
  EXPECT_EQ(line.action, CommandLine::Action::Run);
  // An option that was not given stays empty, which keeps it distinct from a chosen value. Blink
  // has no such empty state here and starts as Terminal.
  EXPECT_FALSE(line.options.colors.has_value());
  EXPECT_EQ(line.options.graphics, std::nullopt);
  EXPECT_EQ(line.options.blink, BlinkStyle::Terminal);
}

TEST(CommandLine, OptionValuesAreTakenAfterAnEqualsSignOrAsTheNextArgument) {
  // Each row must name its colors, because that field is not optional and is compared every time.
  // Blink may be left out and then expects the default.
  struct Case {
    std::vector<std::string_view> arguments;
    ColorMode colors;
    std::optional<PictureProtocol> graphics;
    BlinkStyle blink = BlinkStyle::Terminal;
  };
  const Case cases[] = {
      {{"--colors=mono"}, ColorMode::Mono, std::nullopt},
      {{"--colors=16", "--graphics=braille"}, ColorMode::Ansi16, PictureProtocol::Braille},
      {{"--colors", "256", "--graphics", "sixel", "--blink", "off"}, ColorMode::Ansi256, PictureProtocol::Sixel,
       BlinkStyle::Off},
      {{"--graphics=kitty", "--colors=truecolor", "--"}, ColorMode::TrueColor, PictureProtocol::Kitty},
      {{"--colors=16", "--colors=mono"}, ColorMode::Mono, std::nullopt},  // the last one counts
      {{"--blink=program", "--colors=16"}, ColorMode::Ansi16, std::nullopt, BlinkStyle::Program},
      {{"--blink=off", "--blink=terminal", "--colors=16"}, ColorMode::Ansi16, std::nullopt, BlinkStyle::Terminal},
  };
  for (const Case& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments);
    // A refused row ends the test here, so options are compared just for lines that parsed.
    ASSERT_EQ(line.action, CommandLine::Action::Run) << c.arguments.front() << ": " << line.error;
    EXPECT_EQ(line.options.colors, c.colors) << c.arguments.front();
    EXPECT_EQ(line.options.graphics, c.graphics) << c.arguments.front();
    EXPECT_EQ(line.options.blink, c.blink) << c.arguments.front();
  }
}

TEST(CommandLine, TheCharsetOptionNamesTheTerminalsSetOverTheLocale) {
  EXPECT_EQ(parse({}).options.charset, std::nullopt);
  // Values are matched exactly: utf-8 is taken here, while utf8 is refused further down, although
  // charsetOfCodeset accepts that spelling from a locale.
  EXPECT_EQ(parse({"--charset=utf-8"}).options.charset, Charset::Utf8);
  EXPECT_EQ(parse({"--charset=latin1"}).options.charset, Charset::Latin1);
  EXPECT_EQ(parse({"--charset", "ascii", "--colors=16"}).options.charset, Charset::Ascii);
  EXPECT_NE(helpText().find("--charset=CONJ"), std::string::npos);
}

TEST(CommandLine, NoShellByTheOptionOrTheEnvironment) {
  EXPECT_FALSE(parse({}).noShell);
  EXPECT_TRUE(parse({"--no-shell"}).noShell);
  EXPECT_TRUE(parse({"--colors=16", "--no-shell", "--graphics", "braille"}).noShell);
  // The option is a bare flag, so a value makes the whole line an error instead of being read as
  // yes or no.
  EXPECT_EQ(parse({"--no-shell=yes"}).action, CommandLine::Action::Error);
  struct Case {
    bool option;
    std::optional<std::string_view> variable;
    bool disabled;
  };
  // An unset variable, an empty one and 0 leave the shell available; other values disable it. The
  // option is enough alone: with it given, a variable of 0 does not bring the shell back.
  const Case cases[] = {
      {false, std::nullopt, false}, {false, "", false},         {false, "0", false}, {false, "1", true},
      {false, "yes", true},         {true, std::nullopt, true}, {true, "0", true},
  };
  for (const Case& c : cases) {
    CommandLine line;
    line.noShell = c.option;
    EXPECT_EQ(shellDisabled(line, c.variable), c.disabled) << c.option << " " << c.variable.value_or("(unset)");
  }
  EXPECT_NE(helpText().find("--no-shell"), std::string::npos);
  EXPECT_NE(helpText().find("MERIDANTE_NO_SHELL=1"), std::string::npos);
}

TEST(CommandLine, HelpAndVersionWinWhereverTheyStand) {
  EXPECT_EQ(parse({"--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parse({"--no-shell", "-h"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parse({"--colors=16", "--version"}).action, CommandLine::Action::Version);
  EXPECT_NE(helpText().find("--colors=MODO"), std::string::npos);
  EXPECT_NE(helpText().find("--blink=MODO"), std::string::npos);
  EXPECT_NE(helpText().find("130"), std::string::npos) << "the exit statuses are documented";
  // The version is joined to its neighbours as adjacent string literals, so the macro has to
  // expand to a quoted string.
  EXPECT_EQ(versionText(), "meridante " MERIDANTE_VERSION "\n");
}

// The help's text as one line: its lines joined, each run of blanks one space.
std::string flowing(const std::string& help) {
  std::string text;
  for (const char c : help) {
    const bool blank = c == ' ' || c == '\n';
    if (!blank) {
      text += c;
    } else if (!text.empty() && text.back() != ' ') {
      // Added just after a character that is not blank, so leading blanks vanish and a run gives
      // one space. A phrase wrapped over two indented lines can then be found whole. The help's
      // final newline leaves one space at the end.
      text += ' ';
    }
  }
  return text;
}

// Each system's program as it is: its interpreter, where its colors come from, the options that
// are taken there without an effect, so that scripts shared with the other system run.
TEST(CommandLine, TheHelpDescribesEachSystemsProgramInLinesThatFitEightyColumns) {
  struct Case {
    HostSystem system;
    std::vector<std::string_view> says;
    std::vector<std::string_view> neverSays;
  };
  // Phrases are searched in the flowed text, so write them with single spaces, wherever the help
  // breaks its lines. The Windows row forbids "de SHELL" and not the bare word, which also occurs
  // in MERIDANTE_NO_SHELL.
  const Case cases[] = {
      {HostSystem::Posix,
       {"80 x 25 no terminal", "programa de SHELL, ou /bin/sh", "NO_COLOR, COLORTERM, TERM e do terminal",
        "auto, kitty, sixel ou braille (padrão: auto, pergunta ao terminal", "vem da localidade (LC_ALL",
        "129 o terminal foi fechado", "a saída não é um terminal"},
       {"COMSPEC", "cmd.exe", "console", "sem efeito"}},
      {HostSystem::Windows,
       {"80 x 25 no console", "programa de COMSPEC, ou o cmd.exe da pasta do sistema",
        "truecolor, ou mono quando NO_COLOR",
        "--graphics=MODO aceita auto, kitty, sixel ou braille, sem efeito: no console, a senoide é sempre em braille",
        "--charset=CONJ aceita utf-8, latin1 ou ascii, sem efeito", "a saída não é um console", "--blink=MODO",
        "--no-shell", "130 interrompido"},
       {"de SHELL", "/bin/sh", "COLORTERM", "TERM e", "LC_ALL", "LANG", "terminal foi fechado",
        "pergunta ao terminal"}},
  };
  for (const Case& c : cases) {
    const std::string help = helpText(c.system);
    SCOPED_TRACE(help);
    std::size_t start = 0;
    // The step moves start past the newline before looking for the next one. For "ab" and a
    // newline, end is 2 and start becomes 3, the size of the text; characters after the last
    // newline would leave start short of the size and fail the check after the loop.
    for (std::size_t end = help.find('\n'); end != std::string::npos; start = end + 1, end = help.find('\n', start)) {
      const std::string_view line = std::string_view(help).substr(start, end - start);
      // Characters are counted and not bytes, since an accented letter takes two bytes in UTF-8
      // but one column. The limit of 79 keeps the last of eighty columns free.
      EXPECT_LE(utf8CharacterCount(line), 79U) << line;
      EXPECT_FALSE(line.ends_with(' ')) << line;
    }
    EXPECT_EQ(start, help.size()) << "the last line ends";
    const std::string text = flowing(help);
    for (std::string_view said : c.says) EXPECT_NE(text.find(said), std::string::npos) << said;
    for (std::string_view unsaid : c.neverSays) EXPECT_EQ(text.find(unsaid), std::string::npos) << unsaid;
  }
  // Without an argument the help is that of the host, which is fixed when the program is built, as
  // the branches below expect.
  EXPECT_EQ(helpText(), helpText(hostSystem()));
#ifdef _WIN32
  EXPECT_EQ(hostSystem(), HostSystem::Windows);
#else
  EXPECT_EQ(hostSystem(), HostSystem::Posix);
#endif
}

TEST(CommandLine, UnknownOptionsBadValuesAndOperandsAreErrors) {
  // Names and values must match in full and in case: --color, MONO and Off are all refused. An
  // empty value, as in --colors=, is as wrong as a missing one, and an operand stays an error even
  // after a lone --.
  const std::vector<std::vector<std::string_view>> refused = {
      {"--color=16"},   {"-c"},      {"--colors=8"},  {"--colors="},      {"--graphics=png"},
      {"--colors"},     {"extra"},   {"--", "extra"}, {"--help=yes"},     {"--colors=MONO"},
      {"--blink=slow"}, {"--blink"}, {"--blink=Off"}, {"--charset=utf8"}, {"--charset=LATIN1"},
      {"--charset"},
  };
  for (const auto& arguments : refused) {
    const CommandLine line = parseCommandLine(arguments);
    EXPECT_EQ(line.action, CommandLine::Action::Error) << arguments.front();
    EXPECT_FALSE(line.error.empty()) << arguments.front();
    EXPECT_EQ(line.error.find('\n'), std::string::npos) << "one line: " << line.error;
  }
}

// What was wrong, with the argument as it was given; its control characters and malformed UTF-8
// escaped, so that an escape sequence in it never reaches the terminal.
TEST(CommandLine, ErrorsShowTheArgumentAsGivenAndItsControlCharactersEscaped) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string error;
  };
  // The bytes C2 9B are well-formed UTF-8, but for U+009B, a C1 control that terminals may take as
  // the start of a sequence, so both are escaped. That literal is split before 1m because the hex
  // escape would otherwise take in the 1 as another digit. In the ação row the accented letters
  // stay readable, while the stray FF and the unfinished E2 82 are escaped byte by byte.
  const std::vector<Case> cases = {
      {{"--help=x"}, "a opção '--help' não aceita valor: '--help=x'"},
      {{"--version=1"}, "a opção '--version' não aceita valor: '--version=1'"},
      {{"--no-shell=yes"}, "a opção '--no-shell' não aceita valor: '--no-shell=yes'"},
      {{"--colour=16"}, "opção desconhecida: '--colour=16'"},
      {{"-c"}, "opção desconhecida: '-c'"},
      {{"--colors=\x1b[2J"}, "valor inválido para --colors: '\\x1b[2J' (use mono, 16, 256 ou truecolor)"},
      {{"--graphics", "a\tb\x7f"},
       "valor inválido para --graphics: 'a\\x09b\\x7f' (use auto, kitty, sixel ou braille)"},
      {{"--x\xc2\x9b" "1m"}, "opção desconhecida: '--x\\xc2\\x9b1m'"},
      {{"ação\xff\xe2\x82"}, "argumento inesperado: 'ação\\xff\\xe2\\x82'"},
      {{"--", "\r\n"}, "argumento inesperado: '\\x0d\\x0a'"},
  };
  for (const Case& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments);
    EXPECT_EQ(line.action, CommandLine::Action::Error);
    EXPECT_EQ(line.error, c.error);
  }
}

}  // namespace
}  // namespace meridante
