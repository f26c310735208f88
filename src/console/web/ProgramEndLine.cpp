// The closing line of the page: the end of the program, its exit status when not 0, and how to start again.
#include "console/web/ProgramEndLine.h"

namespace meridante {

std::string programEndLine(int exitStatus) {
  std::string line = "Programa encerrado";
  if (exitStatus != 0) line += " (código de saída " + std::to_string(exitStatus) + ")";
  line += ". Pressione Enter para recomeçar.";
  return line;
}

}  // namespace meridante
