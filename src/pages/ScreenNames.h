// Each screen's names: the one a student hears for a choice that leads to it, and the one its pictures are saved under.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "pages/ScreenId.h"

namespace meridante {

struct ScreenName {
  ScreenId id;
  // In Portuguese, UTF-8: a choice key that leads to the screen is said and labelled with it
  // ("tecla P: Menu principal"); the title is announced by it.
  std::string_view spoken;
  // Plain letters and hyphens, for file names ("meridante-menu.png").
  std::string_view file;
};

// Entry i names the state of value i.
inline constexpr std::array kScreenNames = {
    ScreenName{ScreenId::Title, "Meridante", "titulo"},
    ScreenName{ScreenId::Menu, "Menu principal", "menu"},
    ScreenName{ScreenId::Intro, "Introdução", "introducao"},
    ScreenName{ScreenId::DcTheory, "Tensão contínua", "tensao-continua"},
    ScreenName{ScreenId::AcTheory, "Tensão alternada", "tensao-alternada"},
    ScreenName{ScreenId::FrequencyCalc, "Cálculo de frequência", "frequencia"},
    ScreenName{ScreenId::PeriodCalc, "Cálculo de período", "periodo"},
    ScreenName{ScreenId::SinePlot, "Gráfico de uma senoide", "grafico"},
    ScreenName{ScreenId::Error, "Erro", "erro"},
    ScreenName{ScreenId::Shell, "Shell do sistema", "shell"},
    ScreenName{ScreenId::Credits, "Créditos do programa", "creditos"},
    ScreenName{ScreenId::Notice, "Registro do programa", "registro"},
    ScreenName{ScreenId::Exit, "Sair do programa", "fim"},
};
static_assert(kScreenNames.size() == kScreenCount, "a name for every state");

constexpr bool eachNameStandsAtItsStatesIndex() {
  for (std::size_t i = 0; i < kScreenNames.size(); ++i) {
    if (kScreenNames[i].id != static_cast<ScreenId>(i) || kScreenNames[i].spoken.empty()) return false;
    for (const char c : kScreenNames[i].file) {
      if (!((c >= 'a' && c <= 'z') || c == '-')) return false;
    }
  }
  return true;
}
static_assert(eachNameStandsAtItsStatesIndex(), "the names stand in the order of the states, each file name plain");

constexpr const ScreenName& nameOf(ScreenId id) { return kScreenNames[static_cast<std::size_t>(id)]; }

}  // namespace meridante
