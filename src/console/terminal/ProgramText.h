// The program's arguments and its messages on the standard streams, as each system passes text in and out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal/ProgramOptions.h"

namespace meridante {

// The arguments after the program's name, in UTF-8 where the system gives them as characters
// (Windows); as they were given elsewhere. Implemented once for each system.
std::vector<std::string> programArguments(int argc, char** argv);

// Where a message of the program's goes.
enum class MessageStream { Output, Error };

// Writes a message of the program's (UTF-8, lines ended with "\n") on standard output or standard
// error, as the system shows text there: on a POSIX system in the terminal's character set (the
// one `options` name, else the locale's); on Windows as its characters to a console, whatever the
// console's code page, and as UTF-8 with CR LF line ends to a file or a pipe. Returns the system's
// reason when it could not be written whole (a full disk, a closed pipe). Implemented once for each
// system.
std::optional<std::string> writeMessage(MessageStream stream, std::string_view utf8, const ProgramOptions& options);

}  // namespace meridante
