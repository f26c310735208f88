// The start-up check of the terminal.
#include "console/posix/TerminalCheck.h"

namespace meridante {

// Tests the facts the caller passes in, one by one, and returns the message for the first that
// fails, so one reason is given even when several hold.
std::optional<std::string> terminalRefusal(bool inputIsTerminal, bool outputIsTerminal,
                                           std::optional<std::string_view> term) {
  if (!inputIsTerminal) return "a entrada padrão não é um terminal; execute o programa diretamente num terminal";
  if (!outputIsTerminal) return "a saída padrão não é um terminal; execute o programa diretamente num terminal";
  // Must come before the tests below, which dereference term.
  if (!term) {
    return "a variável TERM não está definida; defina-a com o tipo do terminal (por exemplo TERM=xterm-256color)";
  }
  if (term->empty()) {
    return "a variável TERM está vazia; defina-a com o tipo do terminal (por exemplo TERM=xterm-256color)";
  }
  // An exact, case-sensitive match: "DUMB" or "dumb-color" passes, as does an unknown type.
  if (*term == "dumb") {
    return "o terminal \"dumb\" não sabe posicionar o cursor; defina TERM com o tipo do terminal (por exemplo "
           "TERM=xterm-256color)";
  }
  return std::nullopt;
}

}  // namespace meridante
