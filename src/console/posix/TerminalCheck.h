// Whether the program can run on the terminal it was started on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace meridante {

// The one-line reason (without the program name) why the program cannot start, if it cannot:
// standard input or output is not a terminal, or TERM is unset, empty or "dumb", a terminal that
// cannot place the cursor.
std::optional<std::string> terminalRefusal(bool inputIsTerminal, bool outputIsTerminal,
                                           std::optional<std::string_view> term);

}  // namespace meridante
