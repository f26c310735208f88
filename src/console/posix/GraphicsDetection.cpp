// Sending the graphics queries, reading the answers and the window's pixel size.
#include "console/posix/GraphicsDetection.h"

#include <sys/ioctl.h>

#include <string>
#include <vector>

namespace meridante {

namespace {

// Sends the graphics queries, condenses the reports into answers and hands them to decideGraphics
// with the window's size in cells and pixels; a failed ioctl gives a default WindowSize instead.
WindowSize windowSizeOf(int fd) {
  winsize ws{};
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0) return {};
  return WindowSize{ws.ws_col, ws.ws_row, ws.ws_xpixel, ws.ws_ypixel};
}

}  // namespace

GraphicsSetup detectGraphics(PosixTerminal& terminal, std::optional<PictureProtocol> forced, bool inTmux) {
  const std::string queries = graphicsQueries(forced, inTmux);
  TerminalAnswers answers;
  // Without queries nothing is sent or waited for, and the decision rests on default answers.
  if (!queries.empty()) {
    const std::vector<TerminalReport> reports = terminal.queryUntil(queries, TerminalReport::Kind::DeviceAttributes);
    answers = answersFrom(reports);
  }
  return decideGraphics(forced, inTmux, answers, windowSizeOf(terminal.outputFd()));
}

}  // namespace meridante
