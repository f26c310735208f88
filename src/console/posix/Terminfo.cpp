// Reading a terminfo entry's colors, erases, keys, keypad and cursor forms with the terminfo library.
#include "console/posix/Terminfo.h"

// The library's headers define many short macros (lines, columns, bell...): nothing after them.
#include <curses.h>
#include <term.h>

namespace meridante {
namespace {

// A string capability's value; empty where the entry lacks it or it is not a string.
std::string stringCapability(const std::string& name) {
  // The library takes the names as writable strings, though it never writes them.
  std::string writable = name;
  const char* value = tigetstr(writable.data());
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// A string to send, without the delays ("$<5>") that terminfo writes into it for slow terminals.
std::string withoutPadding(std::string value) {
  for (std::size_t at = value.find("$<"); at != std::string::npos; at = value.find("$<", at)) {
    const std::size_t end = value.find('>', at);
    if (end == std::string::npos) break;
    value.erase(at, end - at + 1);
  }
  return value;
}

}  // namespace

std::optional<TerminalEntry> readTerminfo(const std::string& term) {
  if (term.empty()) return std::nullopt;
  // No descriptor: only the entry is read, nothing about the terminal itself is asked or set.
  int status = 0;
  if (setupterm(term.c_str(), -1, &status) != OK || status != 1) return std::nullopt;
  TerminalEntry entry;
  const int colors = tigetnum("colors");
  entry.colors = colors > 0 ? colors : 0;
  entry.backColorErase = tigetflag("bce") > 0;
  for (const KeyCapability& capability : keyCapabilities()) {
    std::string bytes = stringCapability(capability.name);
    if (!bytes.empty()) entry.keys.push_back({std::move(bytes), keyWithModifier(capability.key, capability.modifier)});
  }
  entry.keypadTransmit = withoutPadding(stringCapability("smkx"));
  entry.keypadLocal = withoutPadding(stringCapability("rmkx"));
  entry.normalCursor = withoutPadding(stringCapability("cnorm"));
  entry.visibleCursor = withoutPadding(stringCapability("cvvis"));
  entry.namesStrings = tigetflag("XT") > 0;
  for (const std::string_view name : kStringCapabilities) {
    entry.namesStrings = entry.namesStrings || stringsNamedBy(stringCapability(std::string(name)));
  }
  del_curterm(cur_term);
  return entry;
}

}  // namespace meridante
