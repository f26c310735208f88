// The line the page shows below the last screen once the program has ended.
#pragma once

#include <string>

namespace meridante {

// "Programa encerrado. Pressione Enter para recomeçar.", with the exit status when it is not 0;
// UTF-8.
std::string programEndLine(int exitStatus);

}  // namespace meridante
