// Where the signal handlers' watch sees the awaited reply end, in the bytes as the terminal sends them.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/posix/ReplyWatch.h"
#include "console/terminal/TerminalReport.h"

namespace meridante {
namespace {

// The number of bytes read up to the one that ends the reply (none: 0).
std::size_t endOf(ReplyForm form, std::string_view bytes) {
  ReplyWatch watch(form.marker, form.final);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (watch.step(static_cast<unsigned char>(bytes[i]))) return i + 1;
  }
  return 0;
}

TEST(ReplyWatch, TheAwaitedReplyEndsTheWatchAndOthersOfItsFinalByteDoNot) {
  const std::string secondary = "\x1b[>0;100;0c";
  const std::string primary = "\x1b[?1;2c";
  const std::string mode = "\x1b[?7;1$y";
  struct Case {
    const char* name;
    ReplyForm form;
    std::string bytes;
    std::size_t end;
  };
  const Case cases[] = {
      {"the primary attributes", kReplyForm<DeviceAttributes>, primary, primary.size()},
      {"the secondary ones before them", kReplyForm<DeviceAttributes>, secondary + primary,
       secondary.size() + primary.size()},
      {"keys and a mode report before them", kReplyForm<DeviceAttributes>, "ab" + mode + primary,
       2 + mode.size() + primary.size()},
      {"the rest of one the program had begun to read", kReplyForm<DeviceAttributes>, "1;2c" + secondary, 4},
      {"the cursor's position", kReplyForm<CursorPosition>, "\x1b[12;40R", 8},
      {"a key that is no reply", kReplyForm<CursorPosition>, "\x1bOR", 0},
      {"none awaited", ReplyForm{}, primary, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(endOf(c.form, c.bytes), c.end);
  }
}

}  // namespace
}  // namespace meridante
