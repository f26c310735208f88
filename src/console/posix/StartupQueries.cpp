// Sending the start-up queries, reading the answers and the window's pixel size.
#include "console/posix/StartupQueries.h"

#include <sys/ioctl.h>

#include <vector>

namespace meridante {

TerminalAnswers askTerminal(Backend& terminal, std::string_view queries) {
  if (queries.empty()) return {};
  const std::vector<TerminalReport> reports = terminal.queryUntil(queries, TerminalReport::Kind::DeviceAttributes);
  return answersFrom(reports);
}

WindowSize windowSizeOf(int fd) {
  winsize ws{};
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  return WindowSize{ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
}

}  // namespace meridante
