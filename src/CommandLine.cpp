// Parsing the command line, and the texts of --help and --version.
#include "CommandLine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "console/Utf8.h"

namespace meridante {
namespace {

// The options that take no value.
constexpr std::array<std::string_view, 4> kFlags = {"--help", "--version", "--no-shell", "-h"};

// Names match exactly, case included. The values are written out again in the error message of
// parseCommandLine and in helpText, so a new entry here needs both texts changed too.
constexpr std::array<std::pair<std::string_view, ColorMode>, 4> kColorValues = {{
    {"mono", ColorMode::Mono},
    {"16", ColorMode::Ansi16},
    {"256", ColorMode::Ansi256},
    {"truecolor", ColorMode::TrueColor},
}};

// "auto" asks the terminal.
constexpr std::array<std::pair<std::string_view, std::optional<PictureProtocol>>, 4> kGraphicsValues = {{
    {"auto", std::nullopt},
    {"kitty", PictureProtocol::Kitty},
    {"sixel", PictureProtocol::Sixel},
    {"braille", PictureProtocol::Braille},
}};

// The hyphen counts: "utf-8" is found, "utf8" is refused.
constexpr std::array<std::pair<std::string_view, Charset>, 3> kCharsetValues = {{
    {"utf-8", Charset::Utf8},
    {"latin1", Charset::Latin1},
    {"ascii", Charset::Ascii},
}};

constexpr std::array<std::pair<std::string_view, BlinkStyle>, 3> kBlinkValues = {{
    {"terminal", BlinkStyle::Terminal},
    {"program", BlinkStyle::Program},
    {"off", BlinkStyle::Off},
}};

// Empty when no entry has the name. In kGraphicsValues the second type is itself an optional, so
// the result there has two levels: an empty outer one means an unknown name, a filled outer one
// around an empty inner one means "auto".
template <typename Table>
auto lookUp(const Table& table, std::string_view name) -> std::optional<typename Table::value_type::second_type> {
  const auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == name; });
  if (found == table.end()) return std::nullopt;
  return found->second;
}

// An argument as an error message shows it: quoted, its control characters (C0, DEL, C1) and
// the bytes of malformed UTF-8 as \xHH, so that none reaches the terminal raw.
std::string quoted(std::string_view argument) {
  std::string out = "'";
  // The header has no increment: decodeUtf8 moves i past what it has read, and start keeps where
  // that began.
  for (std::size_t i = 0; i < argument.size();) {
    const std::size_t start = i;
    const std::optional<char32_t> c = decodeUtf8(argument, i);
    // The test is on the decoded character, not on its bytes, so accented letters pass unchanged
    // while a C1 control is caught: U+009B arrives as the bytes C2 9B and comes out as \xc2\x9b.
    if (c && *c >= 0x20 && *c != 0x7F && !(*c >= 0x80 && *c <= 0x9F)) {
      out += argument.substr(start, i - start);
      continue;
    }
    for (std::size_t k = start; k < i; ++k) {
      // Backslash, x, two digits and the terminating null.
      char hex[5];
      // Without the step through unsigned char, a byte from 0x80 up would be sign-extended where
      // char is signed, and would no longer print as two digits.
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(argument[k])));
      out += hex;
    }
  }
  return out + "'";
}

// Starts from a fresh CommandLine, so options already read before the error are dropped.
CommandLine failure(std::string message) {
  CommandLine result;
  result.action = CommandLine::Action::Error;
  result.error = std::move(message);
  return result;
}

}  // namespace

// Reads from left to right, and the first argument that settles the outcome ends the reading:
// "--help --bogus" gives the help, "--bogus --help" an error. When an option is repeated, the last
// value stays.
CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--") {
      // As there are no operands, "--" is accepted only as the last argument.
      if (i + 1 < arguments.size()) return failure("argumento inesperado: " + quoted(arguments[i + 1]));
      break;
    }
    if (argument == "--help" || argument == "-h") {
      result.action = CommandLine::Action::Help;
      return result;
    }
    if (argument == "--version") {
      result.action = CommandLine::Action::Version;
      return result;
    }
    if (argument == "--no-shell") {
      result.noShell = true;
      continue;
    }
    // A lone "-" and an empty argument count as operands, and are refused as such.
    if (!argument.starts_with("-") || argument == "-") return failure("argumento inesperado: " + quoted(argument));

    // Without an equals sign find gives npos, and substr then takes the whole argument as the
    // name.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    // The bare flags were all handled above, so a match here means that a value was attached, as
    // in "--no-shell=1".
    if (std::find(kFlags.begin(), kFlags.end(), name) != kFlags.end()) {
      return failure("a opção " + quoted(name) + " não aceita valor: " + quoted(argument));
    }
    // Checked before the value is fetched, so that an unknown option at the end is reported as
    // unknown, not as lacking a value.
    if (name != "--colors" && name != "--graphics" && name != "--blink" && name != "--charset") {
      return failure("opção desconhecida: " + quoted(argument));
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      // Only the first equals sign splits. "--colors=" gives an empty value, which no table holds,
      // so it is refused below.
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // Takes the next argument whatever it looks like, and the loop then skips it: in "--colors
      // --help" the word --help is an invalid color value, not a request for help.
      value = arguments[++i];
    } else {
      return failure("a opção " + quoted(name) + " precisa de um valor");
    }

    if (name == "--colors") {
      const auto colors = lookUp(kColorValues, value);
      if (!colors) return failure("valor inválido para --colors: " + quoted(value) + " (use mono, 16, 256 ou truecolor)");
      result.options.colors = *colors;
    } else if (name == "--charset") {
      const auto charset = lookUp(kCharsetValues, value);
      if (!charset) {
        return failure("valor inválido para --charset: " + quoted(value) + " (use utf-8, latin1 ou ascii)");
      }
      result.options.charset = *charset;
    } else if (name == "--blink") {
      const auto blink = lookUp(kBlinkValues, value);
      if (!blink) {
        return failure("valor inválido para --blink: " + quoted(value) + " (use terminal, program ou off)");
      }
      result.options.blink = *blink;
    } else {
      // Only --graphics is left here, because of the check of the names above; a new option with a
      // value needs a place in that check and a branch of its own.
      const auto graphics = lookUp(kGraphicsValues, value);
      if (!graphics) {
        return failure("valor inválido para --graphics: " + quoted(value) + " (use auto, kitty, sixel ou braille)");
      }
      // Removes the outer optional only, so "auto" stores an empty protocol.
      result.options.graphics = *graphics;
    }
  }
  return result;
}

bool shellDisabled(const CommandLine& commandLine, std::optional<std::string_view> noShellVariable) {
  // Either source is enough, and the variable cannot undo the flag. Only the exact text "0" counts
  // as off: "00" or "false" disables the shell as well.
  return commandLine.noShell || (noShellVariable && !noShellVariable->empty() && *noShellVariable != "0");
}

std::string helpText() {
  return "Uso: meridante [OPÇÃO]...\n"
         "Lição interativa sobre tensão contínua e alternada, numa tela de texto de\n"
         "80 x 25 no terminal. Tudo se faz pelo teclado.\n"
         "\n"
         "      --colors=MODO    cores: mono, 16, 256 ou truecolor (sem a opção, o modo\n"
         "                         vem de NO_COLOR, COLORTERM, TERM e do terminal)\n"
         "      --graphics=MODO  gráfico da senoide: auto, kitty, sixel ou braille\n"
         "                         (padrão: auto, pergunta ao terminal; fora do UTF-8,\n"
         "                         caracteres no lugar do braille)\n"
         "      --charset=CONJ   caracteres do terminal: utf-8, latin1 (ISO 8859-1, com\n"
         "                         as linhas do conjunto gráfico DEC) ou ascii (molduras\n"
         "                         de + - |); sem a opção, vem da localidade (LC_ALL,\n"
         "                         LC_CTYPE, LANG)\n"
         "      --blink=MODO     o pisca-pisca do texto: terminal (padrão, o próprio\n"
         "                         terminal pisca), program (o programa pisca, para\n"
         "                         terminais que não piscam) ou off (texto fixo)\n"
         "      --no-shell       sem interpretador de comandos: a opção \"Shell\" do menu\n"
         "                         só mostra um aviso (também com MERIDANTE_NO_SHELL=1)\n"
         "  -h, --help           mostra esta ajuda e sai\n"
         "      --version        mostra a versão e sai\n"
         "\n"
         "O interpretador de comandos da opção \"Shell\" do menu é o programa de SHELL,\n"
         "ou /bin/sh quando SHELL não está definida; com --no-shell ou\n"
         "MERIDANTE_NO_SHELL=1 nenhum é iniciado.\n"
         "\n"
         "Códigos de saída:\n"
         "   0  fim normal\n"
         "   1  erro fatal relatado na tela\n"
         "   2  uso incorreto, ou a entrada ou a saída não é um terminal\n"
         " 129  o terminal foi fechado\n"
         " 130  interrompido com Ctrl+C ou Ctrl+Break ao digitar um número (*Break*)\n";
}

// The literals are joined at compile time, so MERIDANTE_VERSION has to be a macro that expands to
// a string literal.
std::string versionText() { return "meridante " MERIDANTE_VERSION "\n"; }

}  // namespace meridante
