// Sending the start-up queries, reading the answers and the window's pixel size.
#include "console/posix/StartupQueries.h"

#include <sys/ioctl.h>

#include <vector>

#include "console/terminal/ControlSequences.h"

namespace meridante {

std::vector<TerminalReport> askTerminal(TerminalInputPort& terminal, PortWaits& core, std::string_view queries) {
  return terminal.queryUntil<DeviceAttributes>(core, queries.empty() ? control::kDeviceAttributesQuery : queries);
}

WindowSize windowSizeOf(int fd) {
  winsize ws{};
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  return WindowSize{ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
}

}  // namespace meridante
