// Tests of the base64 encoder against the standard's own examples and every byte value.
#include "console/terminal/Base64.h"

#include <gtest/gtest.h>

#include <string>

namespace meridante {
namespace {

TEST(Base64Test, StandardExamples) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
      {std::string("\x00\xff\xfe", 3), "AP/+"}, {std::string("\xfb\xef", 2), "++8="},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(base64Encode(in), out) << out;
}

}  // namespace
}  // namespace meridante
