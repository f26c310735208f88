// The page's closing line: the status shown only when it is not 0.
#include <gtest/gtest.h>

#include "console/web/ProgramEndLine.h"

namespace meridante {
namespace {

TEST(ProgramEndLine, SaysHowToStartAgainWithTheStatusWhenNotZero) {
  EXPECT_EQ(programEndLine(0), "Programa encerrado. Pressione Enter para recomeçar.");
  EXPECT_EQ(programEndLine(130), "Programa encerrado (código de saída 130). Pressione Enter para recomeçar.");
  EXPECT_EQ(programEndLine(1), "Programa encerrado (código de saída 1). Pressione Enter para recomeçar.");
}

}  // namespace
}  // namespace meridante
