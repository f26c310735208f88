// The program's arguments and messages on a POSIX system: bytes as given, messages in the terminal's character set.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "console/terminal/Charset.h"
#include "console/terminal/ProgramText.h"
#include "console/terminal/TerminalSession.h"

namespace meridante {

std::vector<std::string> programArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

std::optional<std::string> writeMessage(MessageStream stream, std::string_view utf8, const ProgramOptions& options) {
  std::FILE* file = stream == MessageStream::Output ? stdout : stderr;
  const std::string text = encodeText(utf8, options.charset.value_or(systemCharset()));
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0) return std::nullopt;
  const int error = errno;
  return error != 0 ? std::string(std::strerror(error)) : std::string("erro de escrita");
}

}  // namespace meridante
