// The Windows interpreter's command line: COMSPEC quoted, else the system folder's cmd.exe; /c for one command.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "console/windows/WindowsInterpreterCommand.h"

namespace meridante {
namespace {

TEST(WindowsInterpreterCommandTest, ComspecQuotedElseTheSystemFoldersCmdAndSlashCForOneCommand) {
  struct Case {
    std::optional<std::wstring_view> comspec;
    std::optional<std::wstring_view> systemFolder;
    std::string_view command;
    std::optional<std::wstring> line;
  };
  const std::wstring_view system32 = L"C:\\Windows\\system32";
  const Case cases[] = {
      {L"C:\\Windows\\system32\\cmd.exe", system32, "cls", L"\"C:\\Windows\\system32\\cmd.exe\" /c cls"},
      {L"C:\\Windows\\system32\\cmd.exe", std::nullopt, "", L"\"C:\\Windows\\system32\\cmd.exe\""},
      {L"C:\\Program Files\\Shell\\sh.exe", system32, "", L"\"C:\\Program Files\\Shell\\sh.exe\""},
      {L"\"C:\\x y\\cmd.exe\"", system32, "cls", L"\"C:\\x y\\cmd.exe\" /c cls"},
      // Without COMSPEC, never a bare cmd.exe, which the search would find first in the program's
      // folder or the current one.
      {std::nullopt, system32, "cls", L"\"C:\\Windows\\system32\\cmd.exe\" /c cls"},
      {L"", L"D:\\WINNT\\System32", "", L"\"D:\\WINNT\\System32\\cmd.exe\""},
      {std::nullopt, L"C:\\", "", L"\"C:\\cmd.exe\""},
      {std::nullopt, std::nullopt, "cls", std::nullopt},
      {L"", L"", "", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windowsInterpreterCommand(c.comspec, c.systemFolder, c.command), c.line)
        << std::string(c.command) << " with COMSPEC " << (c.comspec ? "set" : "unset");
  }
}

}  // namespace
}  // namespace meridante
