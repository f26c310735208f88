// The end-to-end tests' one precondition: the kernel shows the system call a process waits in.
#include <gtest/gtest.h>

#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

// Every test waits for the program to wait for a key, and tells that by the system call it is
// blocked in. Without it no test can know when the program has finished with a key, so rather
// than fail each one on a timeout, all are skipped, saying why.
class SystemCallsShown : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!systemCallsShown()) {
      // tests/CMakeLists.txt knows the skip by its first words.
      GTEST_SKIP() << "no end-to-end test can run here: this kernel does not show the system call a process "
                      "is blocked in (/proc/PID/syscall), by which the tests tell that the program waits for a key";
    }
  }
};

const ::testing::Environment* const kSystemCallsShown = ::testing::AddGlobalTestEnvironment(new SystemCallsShown);

}  // namespace
}  // namespace meridante::e2e
