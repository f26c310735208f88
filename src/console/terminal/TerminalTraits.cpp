// Deciding the terminal's dialect and traits from its TERM, terminfo entry and answers.
#include "console/terminal/TerminalTraits.h"

#include <algorithm>

namespace meridante {
namespace {

// The first device attribute of a VT220.
constexpr int kVt220Class = 62;
constexpr int kPuttySecondary[] = {0, 136, 0};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool stringsNamedBy(std::string_view value) {
  for (std::size_t at = value.find('\x1b'); at != std::string_view::npos; at = value.find('\x1b', at + 1)) {
    const std::string_view rest = value.substr(at + 1);
    if (rest.starts_with('P')) return true;
    if (rest.size() >= 2 && rest[0] == ']' && isDigit(rest[1])) return true;
  }
  return false;
}

TerminalDialect dialectOfTerm(std::optional<std::string_view> term) {
  if (!term) return TerminalDialect::Terminal;
  return *term == "linux" || term->starts_with("linux-") ? TerminalDialect::LinuxConsole : TerminalDialect::Terminal;
}

TerminalTraits traitsOf(TerminalDialect dialect, const std::optional<TerminalEntry>& entry) {
  TerminalTraits traits;
  traits.dialect = dialect;
  if (!entry) return traits;
  // Both or neither: a mode the program could not end is never turned on.
  if (!entry->keypadTransmit.empty() && !entry->keypadLocal.empty()) {
    traits.keypadTransmit = entry->keypadTransmit;
    traits.keypadLocal = entry->keypadLocal;
  }
  if (dialect == TerminalDialect::LinuxConsole) {
    traits.normalCursor = entry->normalCursor;
    traits.visibleCursor = entry->visibleCursor;
  }
  return traits;
}

bool takesStrings(TerminalDialect dialect, const std::optional<TerminalEntry>& entry,
                  const std::optional<std::vector<int>>& deviceAttributes) {
  if (dialect != TerminalDialect::Terminal) return false;
  if (entry && entry->namesStrings) return true;
  return deviceAttributes && !deviceAttributes->empty() && deviceAttributes->front() >= kVt220Class;
}

bool isPutty(std::optional<std::string_view> term, const std::optional<std::vector<int>>& secondaryAttributes) {
  if (term && (*term == "putty" || term->starts_with("putty-"))) return true;
  return secondaryAttributes && std::equal(secondaryAttributes->begin(), secondaryAttributes->end(),
                                           std::begin(kPuttySecondary), std::end(kPuttySecondary));
}

bool setsApplicationCursorKeys(std::string_view keypadTransmit) {
  return keypadTransmit.find("\x1b[?1h") != std::string_view::npos;
}

}  // namespace meridante
