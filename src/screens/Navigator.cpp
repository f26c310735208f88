// The navigation loop: start-up, the screen table, and the exit steps.
#include "screens/Navigator.h"

#include <array>
#include <utility>

#include "calc/Calculator.h"
#include "calc/ErrorScreen.h"
#include "calc/SinePlot.h"
#include "screens/AcTheory.h"
#include "screens/CreditsScreen.h"
#include "screens/DcTheory.h"
#include "screens/FreewareNotice.h"
#include "screens/IntroScreen.h"
#include "screens/MainMenu.h"
#include "screens/ShellEscape.h"
#include "screens/TitleSequence.h"

namespace meridante {

void Navigator::run() {
  TitleSequence title{console_};
  MainMenu menu{console_};
  IntroScreen intro{console_};
  DcTheory dcTheory{console_};
  AcTheory acTheory{console_};
  FrequencyCalculator frequency{console_};
  PeriodCalculator period{console_};
  SinePlot sinePlot{console_};
  ErrorScreen error{console_};
  ShellEscape shell{console_};
  CreditsScreen credits{console_};
  FreewareNotice notice{console_};

  const std::array<std::pair<ScreenId, Screen*>, kScreenCount - 1> table = {{
      {ScreenId::Title, &title},
      {ScreenId::Menu, &menu},
      {ScreenId::Intro, &intro},
      {ScreenId::DcTheory, &dcTheory},
      {ScreenId::AcTheory, &acTheory},
      {ScreenId::FrequencyCalc, &frequency},
      {ScreenId::PeriodCalc, &period},
      {ScreenId::SinePlot, &sinePlot},
      {ScreenId::Error, &error},
      {ScreenId::Shell, &shell},
      {ScreenId::Credits, &credits},
      {ScreenId::Notice, &notice},
  }};
  std::array<Screen*, kScreenCount> screens{};
  for (const auto& [id, screen] : table) screens[static_cast<std::size_t>(id)] = screen;

  console_.setScreenMode(kTextMode);
  current_ = ScreenId::Title;
  for (;;) {
    if (current_ == ScreenId::Exit) {
      console_.clearScreen();
      console_.runCommandInterpreter("cls");
      console_.endProgram();
    }
    if (current_ == ScreenId::Menu || current_ == ScreenId::Error) console_.setScreenMode(kTextMode);
    current_ = screens[static_cast<std::size_t>(current_)]->run();
  }
}

}  // namespace meridante
