// The lesson behind a school lab's SSH server: the system's sshd, a student login that runs it, ssh -tt.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LessonScreens.h"
#include "PtyHarness.h"
#include "SshLabServer.h"

namespace meridante::e2e {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::string_view kTitlePrompt = "<<< PRESSIONE ESPACO PARA CONTINUAR >>>";
constexpr std::string_view kNotice = "Shell indisponível nesta instalação. Pressione uma tecla.";
constexpr std::string_view kFrequencyPrompt = "     Insira o período: ";
// Between two bytes of one key, as a slow link delivers them: less than the Esc pause.
constexpr auto kByteGap = 60ms;

std::string processName(pid_t pid) {
  std::string name = readFile("/proc/" + std::to_string(pid) + "/comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

pid_t parentOf(pid_t pid) {
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  int parent = -1;
  std::sscanf(stat.c_str() + close + 2, "%*c %d", &parent);
  return parent;
}

class SshLab : public testing::Test {
 protected:
  void SetUp() override {
    if (const auto why = SshLabServer::unavailable()) GTEST_SKIP() << *why;
    server_ = std::make_unique<SshLabServer>();
  }

  // A student logs in; the session watches the lesson on the server once its title shows.
  std::unique_ptr<PtySession> logIn() {
    const std::vector<pid_t> before = server_->lessons();
    auto session = std::make_unique<PtySession>(server_->student());
    if (!session->waitForText(kTitlePrompt)) {
      ADD_FAILURE() << "no title over ssh\n" << session->dump() << server_->log();
      return nullptr;
    }
    for (const pid_t pid : server_->lessons()) {
      if (std::find(before.begin(), before.end(), pid) == before.end()) session->watch(pid);
    }
    return session;
  }

  // Past the title to the menu, waiting there for a key.
  bool reachMenuOverSsh(PtySession& session) {
    session.type(" ");
    return session.waitUntil([&] { return showsMenu(session) && session.waitingForKeyWithoutDeadline(); });
  }

  // Types bytes one at a time, a gap apart, as a slow link delivers them.
  void typeApart(PtySession& session, std::string_view bytes) {
    for (const char c : bytes) {
      session.type(std::string_view(&c, 1));
      const auto until = Clock::now() + kByteGap;
      while (Clock::now() < until) session.pump(1ms);
    }
  }

  std::unique_ptr<SshLabServer> server_;
};

TEST_F(SshLab, TheLessonShowsAsTheSessionsLeaderTheShellEscapeShowsTheNoticeAndSEndsWithStatusZero) {
  auto session = logIn();
  ASSERT_TRUE(session);
  const pid_t lesson = session->pid();
  // bash puts the forced command in its own place: no shell, and no job control, above it.
  EXPECT_EQ(::getsid(lesson), lesson) << "the lesson leads its session";
  EXPECT_EQ(processName(parentOf(lesson)), "sshd");
  ASSERT_TRUE(reachMenuOverSsh(*session)) << session->dump();

  session->type("d");
  ASSERT_TRUE(session->waitUntil([&] { return session->row(2).starts_with(kNotice); })) << session->dump();
  EXPECT_TRUE(session->row(1).starts_with("<< EXIT VOLTA AO PROGRAMA >>")) << session->dump();
  session->type("x");
  ASSERT_TRUE(session->waitUntil([&] { return showsMenu(*session); })) << session->dump();

  session->type("s");
  const auto status = session->waitForExit();
  ASSERT_TRUE(status.has_value()) << session->dump();
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status) << "\n" << server_->log();
  EXPECT_FALSE(session->showsText("▓")) << session->dump();
  EXPECT_TRUE(session->waitUntil([&] { return server_->sessionProcesses().empty(); })) << "the connection stays";
}

// With no job-control shell above the lesson, Ctrl+Z must never stop it: nothing would
// continue it. It is the key it is on the PC.
TEST_F(SshLab, CtrlZIsAKeyEnteredInAnEntryAndIgnoredAtAChoice) {
  auto session = logIn();
  ASSERT_TRUE(session && reachMenuOverSsh(*session));
  ASSERT_TRUE(session->typeAndSettle("\x1a"));
  EXPECT_FALSE(session->stopped());
  session->type("f");
  ASSERT_TRUE(session->waitForText(kFrequencyPrompt)) << session->dump();
  session->type("1\x1a");
  ASSERT_TRUE(session->waitUntil([&] { return session->row(9).starts_with(std::string(kFrequencyPrompt) + "1→"); }))
      << session->dump();
  EXPECT_FALSE(session->stopped());
  session->type("\r");
  EXPECT_TRUE(session->waitForText("Redo from start")) << session->dump();
}

// Each byte of a key sent on its own, 60 ms after the one before, as a slow link delivers them.
TEST_F(SshLab, KeysWhoseBytesComeApartStayWhole) {
  auto session = logIn();
  ASSERT_TRUE(session && reachMenuOverSsh(*session));
  // F1 read as Esc and then "O" and "P" would open the notice.
  typeApart(*session, "\x1bOP");
  ASSERT_TRUE(session->settle()) << session->dump();
  ASSERT_TRUE(session->typeAndSettle("f"));
  ASSERT_TRUE(session->waitForText(kFrequencyPrompt)) << "F1 left the menu\n" << session->dump();
  ASSERT_TRUE(session->typeAndSettle("12"));
  typeApart(*session, "\x1b[D");  // Left
  typeApart(*session, "♥");
  ASSERT_TRUE(session->waitUntil([&] { return session->row(9).starts_with(std::string(kFrequencyPrompt) + "1♥"); }))
      << session->dump();
}

TEST_F(SshLab, AHangUpOfTheClientEndsTheLessonAndLeavesNoProcess) {
  auto session = logIn();
  ASSERT_TRUE(session && reachMenuOverSsh(*session));
  session->type("f");
  ASSERT_TRUE(session->waitForText(kFrequencyPrompt) && session->settle()) << session->dump();
  const pid_t lesson = session->pid();
  const auto hungUp = Clock::now();
  session->closeTerminal();  // the student's window closed
  const auto lessonGone = [&] { return server_->lessons().empty(); };
  ASSERT_TRUE(session->waitUntil(lessonGone)) << "the lesson " << lesson << " still runs";
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - hungUp);
  RecordProperty("lesson_end_after_hang_up_ms", static_cast<int>(took.count()));
  std::printf("the lesson ended %lld ms after the hang-up\n", static_cast<long long>(took.count()));
  // It must end within a second; five leave room for a loaded machine.
  EXPECT_LT(took, 5s);
  EXPECT_TRUE(session->waitUntil([&] { return server_->sessionProcesses().empty(); })) << "a process stays";
}

}  // namespace
}  // namespace meridante::e2e
