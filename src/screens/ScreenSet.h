// Every screen of the lesson, one object each, found by the state that it runs.
#pragma once

#include <array>
#include <cstddef>
#include <tuple>
#include <utility>

#include "calc/Calculator.h"
#include "calc/ErrorScreen.h"
#include "calc/SinePlot.h"
#include "pages/Screen.h"
#include "pages/ScreenId.h"
#include "screens/AcTheory.h"
#include "screens/CreditsScreen.h"
#include "screens/DcTheory.h"
#include "screens/FreewareNotice.h"
#include "screens/IntroScreen.h"
#include "screens/MainMenu.h"
#include "screens/ShellEscape.h"
#include "screens/TitleSequence.h"

namespace meridante {

class TextConsole;

// The class that runs each state. Every state but the exit has one: a state left out here
// makes ScreenSet fail to compile (ScreenFor of it is an incomplete type), and a state
// named twice is a redefinition.
template <ScreenId>
struct ScreenFor;
template <> struct ScreenFor<ScreenId::Title> { using type = TitleSequence; };
template <> struct ScreenFor<ScreenId::Menu> { using type = MainMenu; };
template <> struct ScreenFor<ScreenId::Intro> { using type = IntroScreen; };
template <> struct ScreenFor<ScreenId::DcTheory> { using type = DcTheory; };
template <> struct ScreenFor<ScreenId::AcTheory> { using type = AcTheory; };
template <> struct ScreenFor<ScreenId::FrequencyCalc> { using type = FrequencyCalculator; };
template <> struct ScreenFor<ScreenId::PeriodCalc> { using type = PeriodCalculator; };
template <> struct ScreenFor<ScreenId::SinePlot> { using type = SinePlot; };
template <> struct ScreenFor<ScreenId::Error> { using type = ErrorScreen; };
template <> struct ScreenFor<ScreenId::Shell> { using type = ShellEscape; };
template <> struct ScreenFor<ScreenId::Credits> { using type = CreditsScreen; };
template <> struct ScreenFor<ScreenId::Notice> { using type = FreewareNotice; };

// The states with a screen of their own: all but the exit, the last state.
inline constexpr std::size_t kStatesWithAScreen = kScreenCount - 1;

class ScreenSet {
 public:
  explicit ScreenSet(TextConsole& console);
  ScreenSet(const ScreenSet&) = delete;
  ScreenSet& operator=(const ScreenSet&) = delete;

  // The screen of a state other than the exit.
  Screen& operator[](ScreenId id) const;

 private:
  template <typename Indices>
  struct ObjectsOf;
  template <std::size_t... I>
  struct ObjectsOf<std::index_sequence<I...>> {
    using type = std::tuple<typename ScreenFor<static_cast<ScreenId>(I)>::type...>;
  };
  // Element i runs the state with value i.
  using Objects = ObjectsOf<std::make_index_sequence<kStatesWithAScreen>>::type;

  Objects objects_;
  std::array<Screen*, kStatesWithAScreen> byState_{};
};

}  // namespace meridante
