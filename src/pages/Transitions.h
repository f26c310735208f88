// The navigation's transitions, one table: from which screen, on what, to which screen.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "pages/ScreenId.h"

namespace meridante {

// What ends a screen: a choice key (read with readChoiceKey; its capital letter), the space
// bar (waitForSpace), a typed number that leads away, or the end of the command interpreter.
struct TransitionKey {
  enum class Kind : std::uint8_t { Choice, Space, TypedNumber, InterpreterEnds };
  Kind kind;
  char letter = 0;  // Choice only: the capital letter
  bool operator==(const TransitionKey&) const = default;
};

constexpr TransitionKey choiceKey(char capital) { return {TransitionKey::Kind::Choice, capital}; }
inline constexpr TransitionKey kSpaceBar{TransitionKey::Kind::Space};
inline constexpr TransitionKey kTypedNumber{TransitionKey::Kind::TypedNumber};
inline constexpr TransitionKey kInterpreterEnds{TransitionKey::Kind::InterpreterEnds};

struct Transition {
  ScreenId from;
  TransitionKey key;
  ScreenId to;
};

// The space waits inside a screen (the first page of each theory) end no screen and are not
// listed. A typed number leads away only as the screen decides: a zero in a calculator, too
// many cycles or none in the sine plot; any other number keeps the screen.
inline constexpr std::array kTransitions = {
    Transition{ScreenId::Title, kSpaceBar, ScreenId::Menu},
    Transition{ScreenId::Menu, choiceKey('I'), ScreenId::Intro},
    Transition{ScreenId::Menu, choiceKey('C'), ScreenId::DcTheory},
    Transition{ScreenId::Menu, choiceKey('A'), ScreenId::AcTheory},
    Transition{ScreenId::Menu, choiceKey('F'), ScreenId::FrequencyCalc},
    Transition{ScreenId::Menu, choiceKey('P'), ScreenId::PeriodCalc},
    Transition{ScreenId::Menu, choiceKey('G'), ScreenId::SinePlot},
    Transition{ScreenId::Menu, choiceKey('D'), ScreenId::Shell},
    Transition{ScreenId::Menu, choiceKey('T'), ScreenId::Credits},
    Transition{ScreenId::Menu, choiceKey('O'), ScreenId::Notice},
    Transition{ScreenId::Menu, choiceKey('S'), ScreenId::Exit},
    Transition{ScreenId::Intro, choiceKey('C'), ScreenId::DcTheory},
    Transition{ScreenId::Intro, choiceKey('A'), ScreenId::AcTheory},
    Transition{ScreenId::Intro, choiceKey('P'), ScreenId::Menu},
    Transition{ScreenId::DcTheory, choiceKey('F'), ScreenId::FrequencyCalc},
    Transition{ScreenId::DcTheory, choiceKey('E'), ScreenId::PeriodCalc},
    Transition{ScreenId::DcTheory, choiceKey('P'), ScreenId::Menu},
    Transition{ScreenId::AcTheory, choiceKey('G'), ScreenId::SinePlot},
    Transition{ScreenId::AcTheory, choiceKey('P'), ScreenId::Menu},
    Transition{ScreenId::FrequencyCalc, kTypedNumber, ScreenId::Error},
    Transition{ScreenId::FrequencyCalc, choiceKey('F'), ScreenId::FrequencyCalc},
    Transition{ScreenId::FrequencyCalc, choiceKey('P'), ScreenId::Menu},
    Transition{ScreenId::PeriodCalc, kTypedNumber, ScreenId::Error},
    Transition{ScreenId::PeriodCalc, choiceKey('E'), ScreenId::PeriodCalc},
    Transition{ScreenId::PeriodCalc, choiceKey('P'), ScreenId::Menu},
    Transition{ScreenId::SinePlot, kTypedNumber, ScreenId::Error},
    Transition{ScreenId::SinePlot, kTypedNumber, ScreenId::Menu},
    Transition{ScreenId::Error, kSpaceBar, ScreenId::Menu},
    Transition{ScreenId::Shell, kInterpreterEnds, ScreenId::Menu},
    Transition{ScreenId::Credits, kSpaceBar, ScreenId::Menu},
    Transition{ScreenId::Notice, kSpaceBar, ScreenId::Menu},
};

// Every choice key is a capital letter, and no screen has the same key twice.
constexpr bool choiceKeysAreDistinctCapitals() {
  for (std::size_t i = 0; i < kTransitions.size(); ++i) {
    const Transition& t = kTransitions[i];
    if (t.key.kind != TransitionKey::Kind::Choice) continue;
    if (t.key.letter < 'A' || t.key.letter > 'Z') return false;
    for (std::size_t j = i + 1; j < kTransitions.size(); ++j) {
      if (kTransitions[j].from == t.from && kTransitions[j].key == t.key) return false;
    }
  }
  return true;
}
static_assert(choiceKeysAreDistinctCapitals());

}  // namespace meridante
