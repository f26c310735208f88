// The command line that starts the Windows command interpreter: COMSPEC quoted, else cmd.exe, and /c for one command.
#include <gtest/gtest.h>

#include <string>

#include "console/windows/WindowsInterpreterCommand.h"

namespace meridante {
namespace {

TEST(WindowsInterpreterCommandTest, ComspecQuotedElseCmdAndSlashCForOneCommand) {
  const std::wstring comspec = L"C:\\Windows\\system32\\cmd.exe";
  EXPECT_EQ(windowsInterpreterCommand(comspec, "cls"), L"\"C:\\Windows\\system32\\cmd.exe\" /c cls");
  EXPECT_EQ(windowsInterpreterCommand(comspec, ""), L"\"C:\\Windows\\system32\\cmd.exe\"");
  EXPECT_EQ(windowsInterpreterCommand(L"C:\\Program Files\\Shell\\sh.exe", ""), L"\"C:\\Program Files\\Shell\\sh.exe\"");
  EXPECT_EQ(windowsInterpreterCommand(L"\"C:\\x y\\cmd.exe\"", "cls"), L"\"C:\\x y\\cmd.exe\" /c cls");
  EXPECT_EQ(windowsInterpreterCommand(std::nullopt, "cls"), L"\"cmd.exe\" /c cls");
  EXPECT_EQ(windowsInterpreterCommand(L"", ""), L"\"cmd.exe\"");
}

}  // namespace
}  // namespace meridante
