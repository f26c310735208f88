// The main menu as it must stand on the screen: its 23 rows and the places of its key
// letters, shared by the unit and the end-to-end tests.
#pragma once

#include <array>
#include <string_view>

namespace meridante::fixtures {

// Holds the expected menu as whole rows of text, with the place of each key letter listed apart,
// so that text and color can be checked separately. The rows are written out again here instead of
// being taken from MainMenu.cpp, so a slip there cannot slip into the expectation too. An item
// that is moved or reworded has to be changed in both tables. A string_view counts bytes while the
// places count columns, so a column is no index into a row that holds box characters.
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

// Both numbers start at 1, so row 8 is kMenuRows[7]. Item text starts in column 24, after 2 + 1 +
// 11 + 1 + 8 = 23 columns of margin, frame and spaces. In row 14 the words before the D take 13
// more columns, which puts it in column 24 + 13 = 37.
struct KeyLetter {
  int row;
  int column;
};
// The key letters of the menu items, shown in white.
inline constexpr std::array<KeyLetter, 10> kMenuKeyLetters = {{
    {8, 24}, {9, 31}, {10, 31}, {11, 35}, {12, 35}, {13, 24}, {14, 37}, {15, 29}, {16, 31}, {17, 24},
}};

}  // namespace meridante::fixtures
