// The states of the navigation state machine.
#pragma once

#include <cstdint>

namespace meridante {

enum class ScreenId : std::uint8_t {
  Title,
  Menu,
  Intro,
  DcTheory,
  AcTheory,
  FrequencyCalc,
  PeriodCalc,
  SinePlot,
  Error,
  Shell,
  Credits,
  Notice,
  Exit,
};

inline constexpr int kScreenCount = static_cast<int>(ScreenId::Exit) + 1;

}  // namespace meridante
