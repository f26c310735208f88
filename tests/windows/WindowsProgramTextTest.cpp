// The program's text on Windows: arguments as characters, messages as UTF-8 to a file, a failed write reported.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "console/terminal/ProgramText.h"
#include "console/windows/HandleWrite.h"
#include "console/windows/WindowsText.h"

namespace meridante {
namespace {

// Standard error on another handle for the life of the object.
class StandardErrorOn {
 public:
  explicit StandardErrorOn(HANDLE handle) : saved_(::GetStdHandle(STD_ERROR_HANDLE)) {
    ::SetStdHandle(STD_ERROR_HANDLE, handle);
  }
  ~StandardErrorOn() { ::SetStdHandle(STD_ERROR_HANDLE, saved_); }
  StandardErrorOn(const StandardErrorOn&) = delete;
  StandardErrorOn& operator=(const StandardErrorOn&) = delete;

 private:
  HANDLE saved_;
};

// A file of the temporary folder, deleted when its handle closes.
HANDLE temporaryFile() {
  std::wstring folder(MAX_PATH + 1, L'\0');
  folder.resize(::GetTempPathW(static_cast<DWORD>(folder.size()), folder.data()));
  std::wstring name(MAX_PATH + 1, L'\0');
  ::GetTempFileNameW(folder.c_str(), L"mer", 0, name.data());
  return ::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

std::string contentsOf(HANDLE file) {
  ::SetFilePointer(file, 0, nullptr, FILE_BEGIN);
  std::string bytes(4096, '\0');
  DWORD read = 0;
  ::ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  bytes.resize(read);
  return bytes;
}

TEST(WindowsProgramText, TheArgumentsAreTheCommandLinesCharactersInUtf8) {
  const std::vector<std::string> arguments =
      commandLineArguments(L"C:\\Programas\\meridante.exe --op\u00e7\u00e3o \"a b\" --colors=16 \u2665");
  EXPECT_EQ(arguments, (std::vector<std::string>{"--opção", "a b", "--colors=16", "♥"}));
  EXPECT_EQ(commandLineArguments(L"meridante.exe"), std::vector<std::string>{});
  // A lone surrogate has no character: it is shown as the replacement character.
  EXPECT_EQ(utf8Of(std::wstring{L'x', wchar_t(0xD800)}), "x\xEF\xBF\xBD");
  EXPECT_EQ(wideOf("op\xC3\xA7\xC3\xA3o \xFF"), L"op\u00e7\u00e3o \uFFFD");
}

TEST(WindowsProgramText, AMessageToAFileIsUtf8WithWindowsLineEnds) {
  const HANDLE file = temporaryFile();
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  {
    const StandardErrorOn redirected(file);
    EXPECT_EQ(writeMessage(MessageStream::Error, "meridante: opção desconhecida\nUse --help.\n", {}), std::nullopt);
  }
  EXPECT_EQ(contentsOf(file), "meridante: op\xC3\xA7\xC3\xA3o desconhecida\r\nUse --help.\r\n");
  ::CloseHandle(file);
}

// A pipe that nobody reads any more: the message and the console's bytes alike are a failure,
// with the system's reason.
TEST(WindowsProgramText, AWriteThatFailsIsReportedAsAFailure) {
  HANDLE reading = nullptr;
  HANDLE writing = nullptr;
  ASSERT_TRUE(::CreatePipe(&reading, &writing, nullptr, 0));
  ::CloseHandle(reading);
  EXPECT_FALSE(writeAll(writing, "\x1b[H"));
  {
    const StandardErrorOn redirected(writing);
    const std::optional<std::string> failure = writeMessage(MessageStream::Error, "meridante\n", {});
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(failure->empty());
    EXPECT_FALSE(failure->ends_with("\n")) << *failure;
  }
  ::CloseHandle(writing);
  EXPECT_TRUE(writeAll(::GetStdHandle(STD_OUTPUT_HANDLE), ""));
}

}  // namespace
}  // namespace meridante
