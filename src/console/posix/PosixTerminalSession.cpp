// The session on the POSIX controlling terminal: the terminal checked, then its display, keyboard, clock, interpreter.
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend/PortSession.h"
#include "console/posix/Environment.h"
#include "console/posix/PosixClock.h"
#include "console/posix/PosixCommandInterpreter.h"
#include "console/posix/PosixPort.h"
#include "console/posix/StartupQueries.h"
#include "console/posix/TerminalCheck.h"
#include "console/posix/TerminalGuard.h"
#include "console/posix/Terminfo.h"
#include "console/terminal/ControlSequences.h"
#include "console/terminal/FoundModes.h"
#include "console/terminal/GraphicsDecision.h"
#include "console/terminal/TerminalSession.h"
#include "console/terminal/TerminalTraits.h"

namespace meridante {
namespace {

bool isSet(const char* name) {
  const auto value = environmentValue(name);
  return value && !value->empty();
}

// Inside tmux or GNU screen, which stand between the program and the terminal.
bool insideMultiplexer() { return isSet("TMUX") || isSet("STY"); }

// The questions that a terminal of that dialect takes before the start sequence: the modes found
// (the Linux console has no way to tell them), with their strings where its entry says it takes
// them and no multiplexer passes them on.
std::string firstQueries(TerminalDialect dialect, bool entryTakesStrings, bool multiplexer) {
  if (dialect == TerminalDialect::LinuxConsole) return {};
  return foundModeQueries(entryTakesStrings && !multiplexer);
}

// The terminal asked, before the lesson, what it shows and how it was set. A terminal whose entry
// does not tell whether it takes strings is asked the rest first, and its strings only once its
// device attributes make it one that takes them.
class PosixTerminalSession final : public PortSession<PosixPort, PosixClock, PosixCommandInterpreter> {
 public:
  // askTrueColor: whether the terminal's answer may raise the colors to 24-bit.
  PosixTerminalSession(ColorMode colors, bool askTrueColor, std::optional<std::string_view> term,
                       const std::optional<TerminalEntry>& entry, std::optional<PictureProtocol> forced,
                       BlinkStyle blink, Charset charset)
      : PosixTerminalSession(colors, askTrueColor, term, entry, forced, blink, charset, dialectOfTerm(term),
                             insideMultiplexer()) {}

 private:
  PosixTerminalSession(ColorMode colors, bool askTrueColor, std::optional<std::string_view> term,
                       const std::optional<TerminalEntry>& entry, std::optional<PictureProtocol> forced,
                       BlinkStyle blink, Charset charset, TerminalDialect dialect, bool multiplexer)
      : PortSession(blink, STDIN_FILENO, STDOUT_FILENO, colors,
                    // A terminal without an entry is taken to erase in its background, as nearly all do.
                    entry ? entry->backColorErase : true,
                    firstQueries(dialect, takesStrings(dialect, entry, std::nullopt), multiplexer),
                    traitsOf(dialect, entry)) {
    if (termios settings{}; ::tcgetattr(STDOUT_FILENO, &settings) == 0) {
      port_.setLineFeedReturns(lineFeedReturns(settings));
    }
    // Before the queries: a key typed meanwhile is read in the terminal's set, with its entry's keys.
    port_.setCharset(charset);
    if (entry) port_.setEntryKeys(entry->keys);
    const bool entryStrings = takesStrings(dialect, entry, std::nullopt);
    std::string queries = dialect == TerminalDialect::LinuxConsole
                              ? std::string()
                              : startupQueries(forced, multiplexer, askTrueColor, entryStrings);
    // A terminal that goes away while it is asked ends the program at the first present, inside
    // the lesson's handling of its end.
    std::vector<TerminalReport> reports = askTerminal(port_, backend_, queries);
    TerminalAnswers answers = answersFrom(reports);
    const bool strings = takesStrings(dialect, entry, answers.deviceAttributes);
    if (strings && !entryStrings) {
      // Ending, as every batch, in the primary device attributes, which tell when the rest is in.
      const std::string strings = (multiplexer ? std::string() : foundStringQueries()) +
                                  startupStringQueries(forced, multiplexer, askTrueColor) +
                                  std::string(control::kDeviceAttributesQuery);
      const std::vector<TerminalReport> more = askTerminal(port_, backend_, strings);
      reports.insert(reports.end(), more.begin(), more.end());
      answers = answersFrom(reports);
      queries += strings;
    }
    // An answer to the color probe counts only where the probe was sent (not inside a multiplexer).
    const bool probed = queries.find(control::kTrueColorProbe) != std::string::npos;
    const FoundModes found = foundModesFrom(reports);
    port_.setFoundModes(found);
    TerminalTraits traits = traitsOf(dialect, entry);
    traits.setsCursorColor = strings && !cursorColorShows(found.cursorColor);
    port_.setTraits(traits);
    // PuTTY's Ctrl+arrows follow the cursor-key mode, which keypad transmit mode may have set.
    if (isPutty(term, answers.secondaryAttributes)) {
      port_.setPuttyArrows(setsApplicationCursorKeys(traits.keypadTransmit));
    }
    port_.setPictureLayer(
        makePictureLayer(decideGraphics(forced, multiplexer, answers, windowSizeOf(port_.outputFd())), charset));
    const ColorMode answered = colorModeAfterAnswer(colors, probed, answers.trueColor, answers.paletteColor);
    if (answered != colors) port_.setColorMode(answered);
  }
};

}  // namespace

Charset systemCharset() {
  // Only the character type is taken from the locale, and only for as long as it is read: the
  // program's texts are its own, and numbers are read and written the same in every locale.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    const Charset charset = charsetOfCodeset(::nl_langinfo(CODESET));
    std::setlocale(LC_CTYPE, saved.c_str());
    return charset;
  }
  // A locale that is not installed here still names the terminal's set.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const std::optional<std::string_view> name = environmentValue(variable);
    if (name && !name->empty()) return charsetOfCodeset(codesetOfLocaleName(*name));
  }
  return Charset::Utf8;
}

std::variant<std::unique_ptr<TerminalSession>, std::string> openTerminalSession(const ProgramOptions& options) {
  if (auto refusal = terminalRefusal(::isatty(STDIN_FILENO) != 0, ::isatty(STDOUT_FILENO) != 0,
                                     environmentValue("TERM"))) {
    return std::move(*refusal);
  }
  const std::optional<std::string_view> term = environmentValue("TERM");
  const std::optional<TerminalEntry> entry = readTerminfo(std::string(term.value_or("")));
  const ColorMode colors = options.colors.value_or(
      chooseColorMode(term, environmentValue("COLORTERM"), environmentValue("NO_COLOR"),
                      entry ? std::optional<int>(entry->colors) : std::nullopt,
                      insideGnuScreen(environmentValue("STY"), term, environmentValue("TMUX"))));
  return std::make_unique<PosixTerminalSession>(colors, asksForTrueColor(options.colors.has_value(), colors), term,
                                                entry, options.graphics, options.blink,
                                                options.charset.value_or(systemCharset()));
}

}  // namespace meridante
