// What the end-to-end tests expect to see, and the steps that bring a session to the menu.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "MenuListing.h"
#include "PtyHarness.h"

namespace meridante::e2e {

using fixtures::KeyLetter;
using fixtures::kMenuKeyLetters;
using fixtures::kMenuRows;

inline constexpr Rgb kBlack{0x00, 0x00, 0x00};
inline constexpr Rgb kBlue{0x00, 0x00, 0xAA};
inline constexpr Rgb kLightGrey{0xAA, 0xAA, 0xAA};
inline constexpr Rgb kLightCyan{0x55, 0xFF, 0xFF};
inline constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};

// The program has drawn its first screen: some cell is not blank.
inline bool showsAnything(const PtySession& session) {
  return session.dump().find_first_not_of("| \n") != std::string::npos;
}

inline bool showsMenu(const PtySession& session) {
  for (std::size_t i = 0; i < kMenuRows.size(); ++i) {
    if (session.row(static_cast<int>(i) + 1).substr(0, kMenuRows[i].size()) != kMenuRows[i]) return false;
  }
  return true;
}

// The interactive interpreter has the terminal: raw mode left and its prompt on the row below the
// shell escape's message (a hand-over for the clear before it still shows the menu's rows).
inline bool interpreterReads(const PtySession& session) {
  return !session.rawMode() && session.row(1).starts_with("<< EXIT VOLTA AO PROGRAMA >>") &&
         session.row(2) != std::string(80, ' ');
}

// Waits for the program to take the terminal, passes the title with a space (typed ahead, it
// waits until the title is complete) and waits for the whole menu.
inline bool reachMenu(PtySession& session) {
  if (!session.waitUntil([&] { return session.rawMode(); })) return false;
  session.type(" ");
  return session.waitUntil([&] { return showsMenu(session); });
}

// Starts one session per set of options at once, so that their title pauses overlap, and brings
// each to the menu; none when one of them does not get there.
inline std::vector<std::unique_ptr<PtySession>> sessionsAtMenu(const std::vector<LaunchOptions>& options) {
  std::vector<std::unique_ptr<PtySession>> sessions;
  for (const LaunchOptions& o : options) sessions.push_back(std::make_unique<PtySession>(o));
  for (auto& s : sessions) {
    if (!s->waitUntil([&] { return s->rawMode(); })) return {};
    s->type(" ");
  }
  for (auto& s : sessions) {
    if (!s->waitUntil([&] { return showsMenu(*s); })) return {};
  }
  return sessions;
}

// One session at the menu for the tests of a suite that run in one process, so that they pay
// the title's pause once. A test takes it at the menu and leaves it wherever it ends; the next
// test takes the same session when it is back at the menu and waits there, and a new one
// otherwise. Run one test at a time, each has a session of its own, as before.
class SharedMenuSession {
 public:
  // The session, at the menu unless the program did not get there (the test's own check on
  // the menu then fails).
  PtySession& atMenu() {
    if (session_ && session_->running() && session_->settle(1s) && showsMenu(*session_)) return *session_;
    session_ = std::make_unique<PtySession>();
    reachMenu(*session_);
    return *session_;
  }
  void end() { session_.reset(); }

 private:
  std::unique_ptr<PtySession> session_;
};

}  // namespace meridante::e2e
