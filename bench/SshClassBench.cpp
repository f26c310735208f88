// A class at once over SSH: students walking the lesson together on one lab server; memory each, key-to-frame time.
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "LessonScreens.h"
#include "PageSteps.h"
#include "PtyHarness.h"
#include "Spread.h"
#include "SshLabServer.h"

// Measured: the memory each student costs the server (the lesson and its connection's sshd
// processes), the time from a key typed in the student's terminal to the last byte of the frame
// it brings there, while every student types the same key at once, and the time from closing
// every window at once to the end of each lesson.
namespace {

using namespace meridante::e2e;
using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

using meridante::bench::Spread;
using meridante::bench::spreadOf;

// A field of /proc/PID/<file> in kB or bytes ("VmRSS:", "Pss:", "wchar:"), -1 when absent.
long procValue(pid_t pid, const char* file, std::string_view field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
  std::string name;
  long value = 0;
  while (in >> name) {
    if (name == field && in >> value) return value;
    in.ignore(1 << 20, '\n');
  }
  return -1;
}

pid_t parentOf(pid_t pid) {
  const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  const std::size_t close = stat.rfind(')');
  int parent = -1;
  if (close != std::string::npos) std::sscanf(stat.c_str() + close + 2, "%*c %d", &parent);
  return parent;
}

[[noreturn]] void fail(const std::string& what, const PtySession* session = nullptr) {
  std::fprintf(stderr, "meridante_ssh_bench: %s\n%s", what.c_str(), session ? session->dump().c_str() : "");
  std::exit(1);
}

struct Student {
  std::unique_ptr<PtySession> terminal;
  pid_t lesson = -1;
  std::size_t newlinesCounted = 0;
  std::size_t newlines = 0;

  // Everything the lesson has written is in the student's terminal: its terminal on the server
  // adds a carriage return before each line feed, and the client adds nothing.
  bool frameArrived() {
    const std::string& seen = terminal->output();
    newlines += static_cast<std::size_t>(
        std::count(seen.begin() + static_cast<std::ptrdiff_t>(newlinesCounted), seen.end(), '\n'));
    newlinesCounted = seen.size();
    const long written = procValue(lesson, "io", "wchar:");
    return written >= 0 && seen.size() == static_cast<std::size_t>(written) + newlines;
  }
};

// Every student types the same keys at once; returns each one's time to its finished frame.
std::vector<double> typeTogether(std::vector<Student>& students, std::string_view keys) {
  std::vector<long> readsBefore;
  std::vector<Clock::time_point> typedAt;
  for (Student& s : students) {
    readsBefore.push_back(s.terminal->readCalls());
    typedAt.push_back(Clock::now());
    s.terminal->type(keys);
  }
  std::vector<double> took(students.size(), -1);
  std::size_t left = students.size();
  const auto giveUp = Clock::now() + kPatience;
  while (left > 0) {
    for (std::size_t i = 0; i < students.size(); ++i) {
      if (took[i] >= 0) continue;
      Student& s = students[i];
      s.terminal->pump(0ms);
      if (s.terminal->readCalls() > readsBefore[i] && s.terminal->waitingForKeyWithoutDeadline() && s.frameArrived()) {
        took[i] = milliseconds(s.terminal->lastOutputAt() - typedAt[i]);
        --left;
      }
    }
    if (Clock::now() > giveUp) {
      const auto late = std::find(took.begin(), took.end(), -1.0) - took.begin();
      fail("no finished frame after \"" + std::string(keys) + "\" for student " + std::to_string(late),
           students[static_cast<std::size_t>(late)].terminal.get());
    }
    std::this_thread::sleep_for(100us);
  }
  return took;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C.UTF-8");
  const int count = argc > 1 ? std::atoi(argv[1]) : 60;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  if (!systemCallsShown()) {
    std::fputs("meridante_ssh_bench: this kernel does not show the system call a process is blocked in\n", stderr);
    return 2;
  }
  if (const auto why = SshLabServer::unavailable()) {
    std::fprintf(stderr, "meridante_ssh_bench: %s\n", why->c_str());
    return 2;
  }
  SshLabServer server;

  // They log in one after the other, so that each terminal knows its lesson on the server.
  std::vector<Student> students;
  for (int i = 0; i < count; ++i) {
    Student s;
    s.terminal = std::make_unique<PtySession>(server.student());
    const std::size_t before = server.lessons().size();
    // The terminals of those logged in already answer their lessons meanwhile, as terminals do.
    const auto started = [&] {
      for (Student& other : students) other.terminal->pump(0ms);
      return server.lessons().size() > before;
    };
    if (!s.terminal->waitUntil(started)) fail("no lesson started\n" + server.log());
    for (const pid_t pid : server.lessons()) {
      const bool known =
          std::any_of(students.begin(), students.end(), [&](const Student& o) { return o.lesson == pid; });
      if (!known) s.lesson = pid;
    }
    s.terminal->watch(s.lesson);
    students.push_back(std::move(s));
  }
  for (Student& s : students) {
    if (!s.terminal->waitForText("PRESSIONE ESPACO PARA CONTINUAR")) fail("no title", s.terminal.get());
  }
  typeTogether(students, " ");
  for (Student& s : students) {
    if (!showsMenu(*s.terminal)) fail("no menu", s.terminal.get());
  }

  std::printf("%d students on one SSH server, walking the lesson together (%d rounds of %zu keys each)\n", count,
              rounds, std::size(meridante::bench::kPageSteps));
  std::vector<double> all;
  std::printf("Key to finished frame, every student at once:   median      p95      max\n");
  std::vector<std::vector<double>> perStep(std::size(meridante::bench::kPageSteps));
  for (int round = 0; round < rounds; ++round) {
    for (std::size_t i = 0; i < std::size(meridante::bench::kPageSteps); ++i) {
      const std::vector<double> took = typeTogether(students, meridante::bench::kPageSteps[i].keys);
      perStep[i].insert(perStep[i].end(), took.begin(), took.end());
      all.insert(all.end(), took.begin(), took.end());
    }
  }
  for (std::size_t i = 0; i < perStep.size(); ++i) {
    const Spread s = spreadOf(perStep[i]);
    std::printf("  %-44s %6.1f ms %6.1f ms %6.1f ms\n", meridante::bench::kPageSteps[i].what, s.median, s.p95, s.max);
  }
  const Spread total = spreadOf(all);
  std::printf("  %-44s %6.1f ms %6.1f ms %6.1f ms  (%zu keys)\n\n", "all", total.median, total.p95, total.max,
              all.size());

  // What each student costs: the lesson, and the two sshd processes of the connection (the
  // privileged monitor and the student's own). Shared pages count for each process's share.
  std::vector<double> lessonRss, lessonPss, connectionPss;
  for (const Student& s : students) {
    lessonRss.push_back(static_cast<double>(procValue(s.lesson, "status", "VmRSS:")));
    lessonPss.push_back(static_cast<double>(procValue(s.lesson, "smaps_rollup", "Pss:")));
    const pid_t own = parentOf(s.lesson);
    const pid_t monitor = parentOf(own);
    connectionPss.push_back(
        static_cast<double>(procValue(own, "smaps_rollup", "Pss:") + procValue(monitor, "smaps_rollup", "Pss:")));
  }
  const Spread rss = spreadOf(lessonRss), pss = spreadOf(lessonPss), connection = spreadOf(connectionPss);
  std::printf("Memory per student (median, max)\n");
  std::printf("  the lesson, resident                        %7.0f KiB %7.0f KiB\n", rss.median, rss.max);
  std::printf("  the lesson, its share (PSS)                 %7.0f KiB %7.0f KiB\n", pss.median, pss.max);
  std::printf("  its connection's two sshd processes (PSS)   %7.0f KiB %7.0f KiB\n", connection.median, connection.max);
  std::printf("  a student in all (PSS)                      %7.0f KiB\n\n", pss.median + connection.median);

  // Every window closed at once.
  std::vector<pid_t> running;
  for (Student& s : students) running.push_back(s.lesson);
  const auto hungUp = Clock::now();
  for (Student& s : students) s.terminal->closeTerminal();
  std::vector<double> ended;
  while (!running.empty() && Clock::now() - hungUp < kPatience) {
    const std::vector<pid_t> now = server.lessons();
    std::erase_if(running, [&](pid_t pid) {
      if (std::find(now.begin(), now.end(), pid) != now.end()) return false;
      ended.push_back(milliseconds(Clock::now() - hungUp));
      return true;
    });
    std::this_thread::sleep_for(200us);
  }
  const Spread end = spreadOf(ended);
  std::printf("Every window closed at once: the lessons ended after %.1f ms (median), %.1f ms (last); %zu still "
              "running\n",
              end.median, end.max, running.size());
  const auto gone = Clock::now() + kPatience;
  while (!server.sessionProcesses().empty() && Clock::now() < gone) std::this_thread::sleep_for(1ms);
  std::printf("Processes of the connections left on the server: %zu\n", server.sessionProcesses().size());
  return running.empty() && server.sessionProcesses().empty() ? 0 : 1;
}
