// What the end-to-end tests expect to see, and the steps that bring a session to the menu.
#pragma once

#include <array>
#include <memory>
#include <vector>
#include <string_view>

#include "PtyHarness.h"

namespace meridante::e2e {

inline constexpr Rgb kBlack{0x00, 0x00, 0x00};
inline constexpr Rgb kBlue{0x00, 0x00, 0xAA};
inline constexpr Rgb kLightGrey{0xAA, 0xAA, 0xAA};
inline constexpr Rgb kLightCyan{0x55, 0xFF, 0xFF};
inline constexpr Rgb kWhite{0xFF, 0xFF, 0xFF};

inline constexpr std::array<std::string_view, 23> kMenuRows = {
    "  ┌──────────────────────────────────────────────────────────────────────────┐  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓┌──────────────────────────────────────────────────┐▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│                    MERIDANTE                     │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓├──────────────────────────────────────────────────┤▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│                  MENU PRINCIPAL:                 │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│                                                  │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│        INTRODUÇÃO                                │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│        TENSÃO CONTINUA VARIAVEL                  │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│        TENSÃO ALTERNADA                          │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│        CALCULO DE FREQUENCIA                     │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│        CALCULO DE PERIODO                        │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│        GRAFICO DE UMA SENOIDE                    │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│        SHELL PARA O DOS                          │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│        CREDITOS DO PROGRAMA                      │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│        REGISTRO DO PROGRAMA                      │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓│        SAIR DO PROGRAMA                          │▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓└──────────────────────────────────────────────────┘▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  │▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓│  ",
    "  └──────────────────────────────────────────────────────────────────────────┘  ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
};

struct KeyLetter {
  int row;
  int column;
};
// The key letters of the menu items, shown in white.
inline constexpr std::array<KeyLetter, 10> kMenuKeyLetters = {{
    {8, 24}, {9, 31}, {10, 31}, {11, 35}, {12, 35}, {13, 24}, {14, 37}, {15, 29}, {16, 31}, {17, 24},
}};

inline bool showsMenu(const PtySession& session) {
  for (std::size_t i = 0; i < kMenuRows.size(); ++i) {
    if (session.row(static_cast<int>(i) + 1).substr(0, kMenuRows[i].size()) != kMenuRows[i]) return false;
  }
  return true;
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

}  // namespace meridante::e2e
