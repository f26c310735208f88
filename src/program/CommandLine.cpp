// Parsing the command line, and the texts of --help and --version.
#include "program/CommandLine.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "console/ProgramExit.h"
#include "console/Utf8.h"

namespace meridante {
namespace {

// The options that take no value.
constexpr std::array<std::string_view, 4> kFlags = {"--help", "--version", "--no-shell", "-h"};

// A value of an option, by its name.
template <typename Value>
struct Named {
  std::string_view name;
  Value value;
};

// The order of the entries is the order in which the help and the error messages list the names.
constexpr std::array<Named<ColorMode>, 4> kColorValues = {{
    {"mono", ColorMode::Mono},
    {"16", ColorMode::Ansi16},
    {"256", ColorMode::Ansi256},
    {"truecolor", ColorMode::TrueColor},
}};

// The values of --graphics: auto, asked of the terminal, and every picture protocol by its name.
std::vector<Named<std::optional<PictureProtocol>>> graphicsValues() {
  // The empty optional stands for "auto", so no protocol is forced by it.
  std::vector<Named<std::optional<PictureProtocol>>> values = {{"auto", std::nullopt}};
  for (const PictureProtocolRow& row : pictureProtocols()) values.push_back({row.name, row.protocol});
  return values;
}

constexpr std::array<Named<Charset>, 3> kCharsetValues = {{
    {"utf-8", Charset::Utf8},
    {"latin1", Charset::Latin1},
    {"ascii", Charset::Ascii},
}};

constexpr std::array<Named<BlinkStyle>, 3> kBlinkValues = {{
    {"terminal", BlinkStyle::Terminal},
    {"program", BlinkStyle::Program},
    {"off", BlinkStyle::Off},
}};

// Matches the name exactly, case included, and returns a copy of the value. For the graphics table
// the result is an optional inside an optional: the outer one empty means an unknown name, the
// inner one empty means "auto".
template <typename Table>
auto lookUp(const Table& table, std::string_view name) -> std::optional<decltype(table.front().value)> {
  const auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.name == name; });
  if (found == table.end()) return std::nullopt;
  return found->value;
}

// The names of a table's values (those that `keep` keeps) as a list in Portuguese: "a, b ou c".
template <typename Table, typename Keep>
std::string namesOf(const Table& table, const Keep& keep) {
  // Filtered first, joined afterwards: the joining needs to know which kept name is the last.
  std::vector<std::string_view> names;
  for (const auto& entry : table) {
    if (keep(entry)) names.push_back(entry.name);
  }
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // With three names, i = 1 gets ", " and i = 2 gets " ou ", as in "utf-8, latin1 ou ascii"; a
    // single name gets no separator.
    if (i > 0) list += i + 1 == names.size() ? " ou " : ", ";
    list += names[i];
  }
  return list;
}

template <typename Table>
std::string namesOf(const Table& table) {
  return namesOf(table, [](const auto&) { return true; });
}

// An argument as an error message shows it: quoted, its control characters (C0, DEL, C1) and
// the bytes of malformed UTF-8 as \xHH, so that none reaches the terminal raw.
std::string quoted(std::string_view argument) {
  std::string out = "'";
  for (std::size_t i = 0; i < argument.size();) {
    const std::size_t start = i;
    // Moves i past what it read, malformed bytes included; the loop has no other step and relies
    // on that.
    const std::optional<char32_t> c = decodeUtf8(argument, i);
    // Tested on the decoded character, not on its bytes: "ç" (C3 A7) passes whole, while U+0085
    // (C2 85) is a C1 control and comes out as \xc2\x85.
    if (c && *c >= 0x20 && *c != 0x7F && !(*c >= 0x80 && *c <= 0x9F)) {
      out += argument.substr(start, i - start);
      continue;
    }
    for (std::size_t k = start; k < i; ++k) {
      // Room for the backslash, the x, two digits and the terminating zero. The cast through
      // unsigned char below keeps it at two digits where char is signed.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", static_cast<unsigned>(static_cast<unsigned char>(argument[k])));
      out += hex;
    }
  }
  return out + "'";
}

// Builds a fresh result, so the options read before the error are not carried along with it.
CommandLine failure(std::string message) {
  CommandLine result;
  result.action = CommandLine::Action::Error;
  result.error = std::move(message);
  return result;
}

// What the help says differently on each system.
struct SystemHelp {
  std::string_view summary;
  std::string_view colorsDefault;  // where the colors come from without --colors
  std::string_view charset;
  std::string_view interpreter;
  std::string_view usageStatus;  // exit status 2
  std::string_view lostStatus;   // exit status 129
};

constexpr SystemHelp kPosixHelp = {
    .summary =
        "Lição interativa sobre tensão contínua e alternada, numa tela de texto de 80\u00A0x\u00A025 no terminal. "
        "Tudo se faz pelo teclado.",
    .colorsDefault = "o modo vem de NO_COLOR, COLORTERM, TERM e do terminal",
    .charset =
        "caracteres do terminal: utf-8, latin1 (ISO 8859-1, com as linhas do conjunto gráfico DEC) ou ascii "
        "(molduras de + - |); sem a opção, vem da localidade (LC_ALL, LC_CTYPE, LANG)",
    .interpreter =
        "O interpretador de comandos da opção \"Shell\" do menu é o programa de SHELL, ou /bin/sh quando "
        "SHELL não está definida; com --no-shell ou MERIDANTE_NO_SHELL=1 nenhum é iniciado.",
    .usageStatus = "uso incorreto, ou a entrada ou a saída não é um terminal",
    .lostStatus = "o terminal foi fechado",
};

constexpr SystemHelp kWindowsHelp = {
    .summary =
        "Lição interativa sobre tensão contínua e alternada, numa tela de texto de 80\u00A0x\u00A025 no console. "
        "Tudo se faz pelo teclado.",
    .colorsDefault = "truecolor, ou mono quando NO_COLOR está definida",
    .charset = "aceita utf-8, latin1 ou ascii, sem efeito: o console recebe sempre os próprios caracteres",
    .interpreter =
        "O interpretador de comandos da opção \"Shell\" do menu é o programa de COMSPEC, ou o cmd.exe da "
        "pasta do sistema quando COMSPEC não está definida; com --no-shell ou MERIDANTE_NO_SHELL=1 nenhum "
        "é iniciado.",
    .usageStatus = "uso incorreto, ou a entrada ou a saída não é um console (ou é um console anterior ao Windows 10)",
    .lostStatus = "o console deixou de aceitar a escrita",
};

// The help's lines fit a console of 80 columns, which puts a line of 80 characters on two.
constexpr std::size_t kHelpWidth = 79;
// Where the text of an option and of an exit status starts.
constexpr std::size_t kHelpTextColumn = 23;
// A status number is right-aligned in four columns and followed by two blanks.
constexpr std::size_t kStatusTextColumn = 6;

// A blank that never breaks a line ("80 x 25"); a space in the help's text.
constexpr std::string_view kNoBreakSpace = "\u00A0";

// Appends text broken into lines at its blanks: the first after `lead` (padded to `column`, or on
// a line of its own when the lead is longer), the others indented by `indent`.
void appendWrapped(std::string& out, std::string_view lead, std::size_t column, std::string_view text,
                   std::size_t indent) {
  std::string line(lead);
  // At least two blanks must separate the lead from the text. "      --graphics=MODO" has 21
  // characters, and 21 + 2 = 23 still fits the option column; one character more would put the
  // lead on its own line.
  if (!lead.empty() && utf8CharacterCount(lead) + 2 > column) {
    out += line + "\n";
    line.clear();
  }
  // resize counts bytes while the column counts characters, so the extra bytes of multibyte
  // characters are added: a lead of 10 bytes and 9 characters is padded to 24 bytes for column 23.
  line.resize(column + line.size() - utf8CharacterCount(line), ' ');
  std::size_t width = utf8CharacterCount(line);
  bool lineHasWord = false;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    const std::size_t wordWidth = utf8CharacterCount(word);
    // The joining blank counts too: at width 70 a word of 8 fits (79) and one of 9 starts a new
    // line. A word too wide for any line is placed on a line without other words, not split,
    // because the test needs a word already there.
    if (lineHasWord && width + 1 + wordWidth > kHelpWidth) {
      out += line + "\n";
      line.assign(indent, ' ');
      width = indent;
      lineHasWord = false;
    }
    if (lineHasWord) {
      line += ' ';
      ++width;
    }
    for (std::size_t at = 0; at < word.size();) {
      // The no-break space kept its neighbors in one word up to here; now it is written as a plain
      // blank. It takes one column either way, so wordWidth still holds.
      if (word.substr(at).starts_with(kNoBreakSpace)) {
        line += ' ';
        at += kNoBreakSpace.size();
      } else {
        line += word[at++];
      }
    }
    width += wordWidth;
    lineHasWord = true;
  }
  // The last line is still pending after the loop; with empty text this writes the padded lead
  // alone.
  out += line + "\n";
}

}  // namespace

// Reads from left to right and stops at the first error or at --help or --version. An option given
// twice keeps its last value.
CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine result;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Ends the options. The program takes no operands, so anything after it is an error, while a
    // final "--" is accepted.
    if (argument == "--") {
      if (i + 1 < arguments.size()) return failure("argumento inesperado: " + quoted(arguments[i + 1]));
      break;
    }
    if (argument == "--help" || argument == "-h") {
      // Returns at once: a --charset before --help is kept, and whatever follows is not even
      // checked.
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
    // An empty argument and a lone "-" count as operands and are refused as well.
    if (!argument.starts_with("-") || argument == "-") return failure("argumento inesperado: " + quoted(argument));

    // Without "=", equals is npos and the name is the whole argument.
    const std::size_t equals = argument.find('=');
    const std::string_view name = argument.substr(0, equals);
    // The bare flags were handled above, so a flag's name gets here only with a value attached, as
    // in "--no-shell=1".
    if (std::find(kFlags.begin(), kFlags.end(), name) != kFlags.end()) {
      return failure("a opção " + quoted(name) + " não aceita valor: " + quoted(argument));
    }
    // Checked before a value is sought, so an unknown option is reported as such and not as
    // lacking a value. It also lets the last branch below stand for --graphics without a test: a
    // new option must be added in both places.
    if (name != "--colors" && name != "--graphics" && name != "--blink" && name != "--charset") {
      return failure("opção desconhecida: " + quoted(argument));
    }
    std::string_view value;
    if (equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
    } else if (i + 1 < arguments.size()) {
      // Takes the next argument whatever it looks like and skips it in the loop: "--colors --help"
      // reports '--help' as an invalid color value.
      value = arguments[++i];
    } else {
      return failure("a opção " + quoted(name) + " precisa de um valor");
    }

    // Generic because each table has its own type; the message lists the names that the same table
    // accepts.
    const auto invalid = [&](const auto& table) {
      return failure("valor inválido para " + std::string(name) + ": " + quoted(value) + " (use " + namesOf(table) +
                     ")");
    };
    if (name == "--colors") {
      const auto colors = lookUp(kColorValues, value);
      if (!colors) return invalid(kColorValues);
      result.options.colors = *colors;
    } else if (name == "--charset") {
      const auto charset = lookUp(kCharsetValues, value);
      if (!charset) return invalid(kCharsetValues);
      result.options.charset = *charset;
    } else if (name == "--blink") {
      const auto blink = lookUp(kBlinkValues, value);
      if (!blink) return invalid(kBlinkValues);
      result.options.blink = *blink;
    } else {
      // Kept in a variable so that the lookup and the error message use the same table.
      const auto values = graphicsValues();
      const auto graphics = lookUp(values, value);
      if (!graphics) return invalid(values);
      result.options.graphics = *graphics;
    }
  }
  return result;
}

// Either source is enough. The variable counts unless it is unset, empty or exactly "0", so
// "false" also disables the shell.
bool shellDisabled(const CommandLine& commandLine, std::optional<std::string_view> noShellVariable) {
  return commandLine.noShell || (noShellVariable && !noShellVariable->empty() && *noShellVariable != "0");
}

// The macro is used as a value, so it must be defined, as 0 or 1, on both systems.
HostSystem hostSystem() { return MERIDANTE_WINDOWS_BUILD ? HostSystem::Windows : HostSystem::Posix; }

// The system is a parameter, so the text for either one can be produced on any build.
std::string helpText(HostSystem system) {
  const SystemHelp& help = system == HostSystem::Windows ? kWindowsHelp : kPosixHelp;
  // A POSIX terminal may be asked for any protocol ("auto"); the Windows console draws its own alone,
  // whatever the option says.
  const std::string graphicsNames = namesOf(graphicsValues());
  std::string graphics;
  if (system == HostSystem::Windows) {
    graphics = "aceita " + graphicsNames + ", sem efeito: no console, a senoide é sempre em " +
               namesOf(pictureProtocols(), [](const PictureProtocolRow& row) { return row.onWindows; });
  } else {
    graphics = "gráfico da senoide: " + graphicsNames + " (padrão: auto, pergunta ao terminal";
    for (const PictureProtocolRow& row : pictureProtocols()) {
      // A protocol with an empty note is still listed by name above but adds nothing here.
      if (!row.helpNote.empty()) graphics += "; " + std::string(row.helpNote);
    }
    graphics += ")";
  }
  const std::pair<std::string_view, std::string> options[] = {
      {"--colors=MODO", "cores: " + namesOf(kColorValues) + " (sem a opção, " + std::string(help.colorsDefault) + ")"},
      {"--graphics=MODO", graphics},
      {"--charset=CONJ", std::string(help.charset)},
      {"--blink=MODO",
       "o pisca-pisca do texto: terminal (padrão, o próprio terminal pisca), program (o programa pisca, para "
       "terminais que não piscam) ou off (texto fixo)"},
      {"--no-shell",
       "sem interpretador de comandos: a opção \"Shell\" do menu só mostra um aviso (também com "
       "MERIDANTE_NO_SHELL=1)"},
      {"-h, --help", "mostra esta ajuda e sai"},
      {"--version", "mostra a versão e sai"},
  };
  // The texts for 2 and for a lost terminal depend on the system; the others are shared.
  const std::pair<int, std::string_view> statuses[] = {
      {0, "fim normal"},
      {1, "erro fatal relatado na tela"},
      {2, help.usageStatus},
      {kExitTerminalLost, help.lostStatus},
      {kExitBreak, "interrompido com Ctrl+C ou Ctrl+Break ao digitar um número (*Break*)"},
  };

  std::string out = "Uso: meridante [OPÇÃO]...\n";
  appendWrapped(out, "", 0, help.summary, 0);
  out += "\n";
  for (const auto& [option, text] : options) {
    // The short options stand two columns further left, as in GNU's help.
    const std::string lead = (option.starts_with("--") ? "      " : "  ") + std::string(option);
    // "  -h, --help" thus has its long form at column 6, under the others. Continuation lines go
    // two columns further in than the text's first line, to 25.
    appendWrapped(out, lead, kHelpTextColumn, text, kHelpTextColumn + 2);
  }
  out += "\n";
  appendWrapped(out, "", 0, help.interpreter, 0);
  out += "\nCódigos de saída:\n";
  for (const auto& [status, text] : statuses) {
    std::string number = std::to_string(status);
    // Pads 0 to "   0" and 129 to " 129". A status may have at most four digits, or the unsigned
    // subtraction would wrap around. The lead of 4 plus 2 blanks fills the status column exactly,
    // so the text stays on the same line.
    appendWrapped(out, std::string(4 - number.size(), ' ') + number, kStatusTextColumn, text, kStatusTextColumn);
  }
  return out;
}

// Joined at compile time, which needs MERIDANTE_VERSION to be a string literal.
std::string versionText() { return "meridante " MERIDANTE_VERSION "\n"; }

}  // namespace meridante
