// The table of the states' screens, checked against the states when it is built.
#include "screens/ScreenTable.h"

#include <array>
#include <cassert>
#include <cstddef>

#include "calc/Calculator.h"
#include "calc/SinePlot.h"
#include "screens/Screens.h"

namespace meridante {

namespace {

struct ScreenEntry {
  ScreenId id;
  Screen* run;
};

// Entry i runs the state of value i; every state has one but the exit, the last, which the
// navigator handles itself.
constexpr std::array kScreens = {
    ScreenEntry{ScreenId::Title, runTitleSequence},
    ScreenEntry{ScreenId::Menu, runMainMenu},
    ScreenEntry{ScreenId::Intro, runIntroScreen},
    ScreenEntry{ScreenId::DcTheory, runDcTheory},
    ScreenEntry{ScreenId::AcTheory, runAcTheory},
    ScreenEntry{ScreenId::FrequencyCalc, runFrequencyCalculator},
    ScreenEntry{ScreenId::PeriodCalc, runPeriodCalculator},
    ScreenEntry{ScreenId::SinePlot, runSinePlot},
    ScreenEntry{ScreenId::Error, runErrorScreen},
    ScreenEntry{ScreenId::Shell, runShellEscape},
    ScreenEntry{ScreenId::Credits, runCreditsScreen},
    ScreenEntry{ScreenId::Notice, runFreewareNotice},
};
static_assert(kScreens.size() == kScreenCount - 1, "one screen for each state but the exit");

constexpr bool eachEntryRunsTheStateOfItsIndex() {
  for (std::size_t i = 0; i < kScreens.size(); ++i) {
    if (kScreens[i].id != static_cast<ScreenId>(i) || kScreens[i].run == nullptr) return false;
  }
  return true;
}
static_assert(eachEntryRunsTheStateOfItsIndex(), "the entries stand in the order of the states");

}  // namespace

Screen* screenFor(ScreenId id) {
  const auto index = static_cast<std::size_t>(id);
  assert(index < kScreens.size());
  return kScreens[index].run;
}

}  // namespace meridante
