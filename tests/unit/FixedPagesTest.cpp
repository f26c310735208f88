// The screens of fixed pages as one table: each page cell by cell, on either first clear and
// whatever keys it ignores, and where each key that ends the screen leads.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "MenuListing.h"
#include "PageListing.h"
#include "screens/ScreenTable.h"

namespace meridante::testing {
namespace {

// Both pages of each lesson stand under the same title.
constexpr std::string_view kDcTitleRow =
    "  │▓▓▓▓▓▓▓▓▓▓▓│             TEORIA DA TENSÃO CONTINUA            │▓▓▓▓▓▓▓▓▓▓▓│  ";
// This title is one letter longer than the other, so it has 12 blanks before it instead of 13.
// That keeps the inner width at 50 columns and the frame bars in place.
constexpr std::string_view kAcTitleRow =
    "  │▓▓▓▓▓▓▓▓▓▓▓│            TEORIA DA TENSÃO ALTERNADA            │▓▓▓▓▓▓▓▓▓▓▓│  ";

// The 23 rows all 7 on 1, the key letter of each item white (F) at its column; rows 24-25
// in the color of the first clear.
Listing menuPage() {
  // The menu fills its rows without the common frame. The '.' is the color expected where nothing
  // is written, replaced later for a blue first clear, and '7' is the usual color of the text.
  Listing listing{'.', '7', {}};
  // Rows are appended in order from row 1, so row n sits at index n - 1. The loop over the key
  // letters relies on this when it looks up a row by its number.
  for (std::size_t i = 0; i < fixtures::kMenuRows.size(); ++i) {
    listing.rows.push_back({static_cast<int>(i) + 1, std::string(fixtures::kMenuRows[i])});
  }
  for (const fixtures::KeyLetter key : fixtures::kMenuKeyLetters) {
    // A key letter at column 30 gives 29 blanks and then F, and one at column 1 gives F alone. The
    // string is assigned, not merged, so two key letters in the same row would leave only the
    // later one marked.
    listing.rows[static_cast<std::size_t>(key.row - 1)].colors =
        std::string(static_cast<std::size_t>(key.column - 1), ' ') + 'F';
  }
  return listing;
}

Listing introPage() {
  // The single F letters mark the choice keys: columns 45 and 55 of row 14 are the first letters
  // of "continua" and "alternada", and column 32 of row 15 is the p of "principal". They match the
  // endings C, A and P in the table of screens.
  return framedPage("  │▓▓▓▓▓▓▓▓▓▓▓│              INTRODUÇÃO AO PROGRAMA              │▓▓▓▓▓▓▓▓▓▓▓│  ",
                    {
                        {9, "      Este programa foi feito para auxiliar a explicação sobre tensoes  "},
                        {10, "    alternadas, continuas e freqüência. "},
                        {11, "      Ele da as formulas de calculo de freqüência, tensão alternada e "},
                        {12, "    eficaz. Mostra tambem um gráfico de uma senoide cujo numero de ciclos"},
                        {13, "    é especificado pelo usuario. "},
                        {14, "      Mais detalhes veja a teoria da tensão continua, alternada, ou",
                             "                                            F         F"},
                        {15, "    se preferir, volte ao menu principal. ",
                             "                               F"},
                    });
}

// The graphs: light red for the level line (with the space after it) and for the pulses;
// the arrow heads of the voltage axes are the house glyph, byte 0x7F (every byte shows a
// glyph of its own, so the text pins the byte).
Listing dcFirstPage() {
  // In row 10 the two cyan runs cover columns 32 to 51 and 56 to 72, which are the two kinds of
  // voltage named there; the word between them keeps the usual color. Accented letters take
  // several bytes in UTF-8 but one column, so the color strings are lined up by characters, not by
  // bytes.
  return framedPage(kDcTitleRow,
                    {
                        {9, "     A tensão continua (VDC) é aquela que não muda sua polaridade com o"},
                        {10, "   tempo. Essa tensão pode ser continua constatante ou continua variavel.",
                             "                               33333333333333333333    33333333333333333"},
                        {11, "   A tensão continua constante mantem o seu valor em função do tempo,"},
                        {12, "   enquanto que, a tensão continua variavel varia seu valor, mas, sem "},
                        {13, "   mudar sua polaridade."},
                        {14, "     A seguir exemplos de tensoes continuas:"},
                        {15, "      v ⌂                                       v ⌂"},
                        {16, "      E │──────────────                         E │───   ───   ",
                             "         CCCCCCCCCCCCCCC                           CCCCCCCCCCCC"},
                        {17, "        │                                         │"},
                        {18, "        │                                         │"},
                        {19, "      0─┼───────────────>                       0─┼─────────────>",
                             "                                                      CCC   CCC"},
                        {20, "                        t                                       t"},
                        {21, "    TENSÃO CONTINUA CONSTANTE                 TENSÃO CONTINUA VARIAVEL"},
                        {23, "                    <<< PRESSIONE ESPACO PARA CONTINUAR >>>"},
                    });
}

Listing dcSecondPage() {
  // Each defined term is cyan together with its symbol in parentheses: columns 49 to 59 in row 11
  // and 47 to 60 in row 12. The white letters in rows 21 and 22 mark F, E and P, the keys that end
  // this page.
  return framedPage(kDcTitleRow,
                    {
                        {9, "     A tensão continua variavel pode ser repetitiva ou periodica, ou se-"},
                        {10, "   ja, repetir um ciclo de mesmas caracteristicas a cada intervalo de "},
                        {11, "   tempo. Para toda função periodica, definimos período (T) como sendo o",
                             "                                                33333333333"},
                        {12, "   o tempo de duração de um ciclo completo, e freqüência (f) como sendo o",
                             "                                              33333333333333"},
                        {13, "   numero de ciclos em um intervalo de tempo igual a 1 segundo. A unidade"},
                        {14, "   do período é dada em segundos (s) e a freqüência em Hertz (Hz)."},
                        {15, "     A relação entre freqüência e período é a seguinte:"},
                        {17, "                        1                1"},
                        {18, "                   f = ───    ou    T = ───"},
                        {19, "                        T                f "},
                        {21, "     Se desejar voce pode calcular a frequencia ou o periodo de uma ten-",
                             "                                     F                F"},
                        {22, "   são variavel ou voltar ao menu principal.",
                             "                                  F"},
                    });
}

// The formula row is light red from column 1; every symbol of the list stands at column 13
// after a light red space.
Listing acFirstPage() {
  // Row 14 leaves its color string empty and gives 'C' as a further value, which colors the row as
  // a whole instead of by column. In row 18 the second cyan run starts at column 29, on the blank
  // before the term, so that blank must be cyan too.
  return framedPage(kAcTitleRow,
                    {
                        {9, "     A tensão alternada (VAC) é aquela que muda de polaridade com o tempo.",
                            "       3333333333333333333333"},
                        {10, "   A tensão alternada que nos e fornecida, atraves da rede eletrica, é "},
                        {11, "   por questoes de geração e distribuição senoidal, ou seja, obedece a "},
                        {12, "   uma função do tipo:"},
                        {14, "                         v(t) = Vmax.sen(wt+Θ)", "", 'C'},
                        {16, "     Onde:  v(t) é o valor instantaneo da tensão.",
                             "           CCCCC"},
                        {17, "            Vmax é o valor que a tensão pode atingir, tambem denominada",
                             "           CCCCC"},
                        {18, "             de amplitude ou tensão de pico (Vp).",
                             "                333333333   33333333333333333333"},
                        {19, "            w é a velocidade angular (w = 2πf ou w = 2π/T).",
                             "           CC"},
                        {20, "            t é um instante qualquer.",
                             "           CC"},
                        {21, "            Θ é o angulo de defasagem inicial.",
                             "           CC"},
                        {23, "                    <<< PRESSIONE ESPACO PARA CONTINUAR >>>"},
                    });
}

// "valor eficaz (Vef)" is cyan across rows 10 and 11, the three leading spaces of row 11 included.
Listing acSecondPage() {
  // The cyan run of row 9 covers columns 42 to 64, the peak-to-peak term with its symbol. The
  // white letters at column 29 of row 20 and column 46 of row 22 are the keys G and P.
  return framedPage(kAcTitleRow,
                    {
                        {9, "     Alem do valor de pico (Vp), temos o valor pico-a-pico (Vpp) que e",
                            "                                         33333333333333333333333"},
                        {10, "   igual a variação máxima entre o ciclo positivo e o negativo, e o valor",
                             "                                                                    33333"},
                        {11, "   eficaz (Vef), que equivale a uma tensão continua a qual aplicada a",
                             "333333333333333"},
                        {12, "   um elemento resistivo, dissipa a mesma potência que a alternada em"},
                        {13, "   questão, ou seja é a tensão dessa onda medida por um multimetro. Para"},
                        {14, "   tensão alternada senoidal:"},
                        {16, "                             Vp "},
                        {17, "                      Vef = ────"},
                        {18, "                             √2 "},
                        {20, "     Voce pode agora ver um grafico de uma senoide onde voce especifica",
                             "                            F"},
                        {21, "   o numero de ciclos a ser mostrado. Para sair do gráfico aperte 0 e de-"},
                        {22, "   pois ENTER. Ou se preferir, volte ao menu principal.",
                             "                                             F"},
                    });
}

Listing errorPage() {
  // No row carries a color string, so the text is expected in the page's usual color throughout.
  // The prompt stands in row 23, and the table therefore expects the cursor in row 24.
  return framedPage("  │▓▓▓▓▓▓▓▓▓▓▓│                      ERRO!                       │▓▓▓▓▓▓▓▓▓▓▓│  ",
                    {
                        {9, "     Ocorreu algum erro! As possiveis causas desse erro estão entre as"},
                        {10, "   listadas abaixo:"},
                        {12, "      - Os valores de período/freqüência inseridos são iguais a zero."},
                        {13, "      E consequentemente é impossivel a divisão de 1 por 0."},
                        {15, "      - O valor inserido para o gráfico e muito grande para ser calculado"},
                        {16, "      devido a formula usada ter um limite de 99999 ciclos."},
                        {23, "                   <<< PRESSIONE ESPACO PARA CONTINUAR >>>"},
                    });
}

// The author, the contact address and the maker in bright white; paragraphs open with five
// spaces and go on with three.
Listing creditsPage() {
  // Here the prompt is in row 20, so the cursor is expected in row 21. The color strings mark
  // whole words and not keys, because the space is the one key that ends this page.
  return framedPage("  │▓▓▓▓▓▓▓▓▓▓▓│               CREDITOS DO PROGRAMA               │▓▓▓▓▓▓▓▓▓▓▓│  ",
                    {
                        {9, "     Este programa foi escrito por Rodrigo Teixeira, em junho de 1997,",
                            "                                   FFFFFFFFFFFFFFFF"},
                        {10, "   para o ensino de eletricidade básica. Envie suas perguntas, sugestões"},
                        {11, "   e avisos de problemas para o endereço rteixeira@example.com",
                             "                                         FFFFFFFFFFFFFFFFFFFFF"},
                        {12, "     A VORTAMIR SOFTWARES é uma pequena empresa brasileira dedicada ao",
                             "       FFFFFFFFFFFFFFFFFF"},
                        {13, "   desenvolvimento de programas educativos, que tornam o estudo da"},
                        {14, "   eletricidade e de outras ciências exatas mais agradável para estudan-"},
                        {15, "   tes e professores."},
                        {16, "     O nome VORTAMIR SOFTWARES vem de vórtice, o giro que não para, como"},
                        {17, "   a curiosidade de quem aprende."},
                        {20, "                   <<< PRESSIONE ESPACO PARA CONTINUAR >>>"},
                    });
}

Listing noticePage() {
  // The prompt stands in row 22, one row higher than on the error page, and the cursor is expected
  // in row 23.
  return framedPage("  │▓▓▓▓▓▓▓▓▓▓▓│               REGISTRO DO PROGRAMA               │▓▓▓▓▓▓▓▓▓▓▓│  ",
                    {
                        {9, "     Este programa é Freeware, não tem limite de uso e nem necessidade"},
                        {10, "   de registro. Pode ser distribuido livremente e usado por qualquer "},
                        {11, "   pessoa. So é vetado qualquer alteração no conteudo deste software."},
                        {22, "                   <<< PRESSIONE ESPACO PARA CONTINUAR >>>"},
                    });
}

// One page as it looks while it waits for a key. The listing is written for a black first clear,
// and the tests derive the blue form from it, so a page needs one entry for both.
struct ShownPage {
  Listing listing;      // on a first clear in light grey on black
  std::string ignored;  // keys that the page ignores, beside those that no page accepts
  int cursorRow;        // where the cursor waits, at column 1
};

// One way out of a screen. A letter is stored once as a capital, and the test derives the small
// letter from it.
struct Ending {
  char key;  // a choice key's capital letter, or the space
  ScreenId next;
};

// A screen as the pages it shows in turn and the keys that end the last one. The list of pages
// must not be empty, because the tests take its last element and subtract one from its size.
struct FixedScreen {
  const char* name;
  ScreenId id;
  std::vector<ShownPage> pages;  // each after the space on the one before
  std::vector<Ending> endings;   // the keys of the last page
};

// GoogleTest finds this function through the namespace of its argument and prints the screen's
// name in messages. It has to stay in the same namespace as FixedScreen, or a failure would show
// the raw bytes of the object.
void PrintTo(const FixedScreen& screen, std::ostream* out) { *out << screen.name; }

// An ignored string must hold no key that ends its page, or the run would go on to another page or
// return instead of running out of keys. On the first page of the two-page lessons it holds the
// second page's choice keys, which must not act too early. Pages that end by a letter have a space
// in the string; pages that a space ends or turns have none.
const std::vector<FixedScreen> kFixedScreens = {
    {"MainMenu", ScreenId::Menu, {{menuPage(), " 9xz", 24}},
     {{'I', ScreenId::Intro}, {'C', ScreenId::DcTheory}, {'A', ScreenId::AcTheory}, {'F', ScreenId::FrequencyCalc},
      {'P', ScreenId::PeriodCalc}, {'G', ScreenId::SinePlot}, {'D', ScreenId::Shell}, {'T', ScreenId::Credits},
      {'O', ScreenId::Notice}, {'S', ScreenId::Exit}}},
    {"IntroScreen", ScreenId::Intro, {{introPage(), " eG", 16}},
     {{'C', ScreenId::DcTheory}, {'A', ScreenId::AcTheory}, {'P', ScreenId::Menu}}},
    {"DcTheory", ScreenId::DcTheory, {{dcFirstPage(), "FEPfep", 24}, {dcSecondPage(), " gA", 23}},
     {{'F', ScreenId::FrequencyCalc}, {'E', ScreenId::PeriodCalc}, {'P', ScreenId::Menu}}},
    {"AcTheory", ScreenId::AcTheory, {{acFirstPage(), "GPgp", 24}, {acSecondPage(), " fE", 23}},
     {{'G', ScreenId::SinePlot}, {'P', ScreenId::Menu}}},
    {"ErrorScreen", ScreenId::Error, {{errorPage(), "P", 24}}, {{' ', ScreenId::Menu}}},
    {"CreditsScreen", ScreenId::Credits, {{creditsPage(), "SPT", 21}}, {{' ', ScreenId::Menu}}},
    {"FreewareNotice", ScreenId::Notice, {{noticePage(), "SPO", 23}}, {{' ', ScreenId::Menu}}},
};

// The two first clears that a page meets: light grey on black (the start-up colors, and
// those after the graphics mode) and light grey on blue (after any other page).
struct FirstClear {
  const char* name;
  int background;
  char color;  // the listing's letter for it
};
// The letters follow colorLetter: grey on black is attribute 0x07, which gives '.', and grey on
// blue is 0x17, whose background bits are 0x10 and whose foreground gives '7'. Background and
// letter have to agree, or the cells outside the written text would be compared with the wrong
// color.
constexpr FirstClear kFirstClears[] = {{"first clear black", 0, '.'}, {"first clear blue", 1, '7'}};

// Takes the listing by value, so the entry in the shared table keeps its own clear color for the
// next pass. The text and the color letters of the rows are the same for both clears.
Listing onFirstClear(Listing listing, const FirstClear& clear) {
  listing.clear = clear.color;
  return listing;
}

// Needs no members of its own: the base class hands each test its screen through GetParam().
class FixedPages : public ::testing::TestWithParam<FixedScreen> {};

TEST_P(FixedPages, EachPageShowsCellByCellAndStaysWhateverKeysItIgnores) {
  const FixedScreen& screen = GetParam();
  for (const FirstClear& clear : kFirstClears) {
    // Every page gets a run of its own from the start of the screen, because the cells can be
    // compared only once the script has run out, and by then just the last page reached is
    // showing.
    for (std::size_t shown = 0; shown < screen.pages.size(); ++shown) {
      SCOPED_TRACE(std::string(clear.name) + ", page " + std::to_string(shown + 1));
      const ShownPage& page = screen.pages[shown];
      // A new console for each page starts with an empty key queue and a beep count of zero, so
      // the checks below see this run alone.
      ConsoleFixture fix;
      firstClearsIn(fix, clear.background);
      // Leads through the earlier pages, giving each its ignored keys and then the space that
      // turns it. For the second page of DcTheory the queue begins with "FEPfep "; for a first
      // page the loop adds nothing.
      for (std::size_t before = 0; before < shown; ++before) fix.fake.keyboard.type(screen.pages[before].ignored + " ");
      pressKeysNoPageAccepts(fix.fake.keyboard);
      fix.fake.keyboard.type(page.ignored);
      // The exception is the expected end: the page has read each queued key, none has ended it,
      // and the next read finds the queue empty. A normal return would mean that one of the keys
      // was accepted.
      EXPECT_THROW(screenFor(screen.id)(fix.console), KeysExhausted);
      expectScreenShows(fix.console.screen(), onFirstClear(page.listing, clear));
      EXPECT_EQ(fix.console.cursorRow(), page.cursorRow);
      EXPECT_EQ(fix.console.cursorColumn(), 1);
      // What the display was shown while the page waited.
      EXPECT_EQ(fix.fake.display.last.cells, fix.console.screen().cells);
      // The console's own cursor was checked above; this is the cursor in the last state handed to
      // the display, which would differ if the page waited without presenting its final position.
      EXPECT_EQ(fix.fake.display.last.cursorRow, page.cursorRow);
      EXPECT_EQ(fix.fake.display.last.cursorColumn, 1);
      // Ignored keys are passed over in silence.
      EXPECT_EQ(fix.fake.display.beeps, 0);
    }
  }
}

// A choice key clears the screen blue; the space leaves the page on the display. Either way
// the key after it stays waiting.
TEST_P(FixedPages, EachKeyThatEndsTheScreenLeadsWhereItSaysInEitherCase) {
  const FixedScreen& screen = GetParam();
  for (const FirstClear& clear : kFirstClears) {
    for (const Ending& ending : screen.endings) {
      // The space has no second case, so it is tried once. The braces build a string of two
      // characters, "Ff" for F; parentheses would select the constructor that takes a count and a
      // character. The cast is needed because tolower returns an int, which braces do not narrow
      // to a char.
      const std::string keys =
          ending.key == ' ' ? " " : std::string{ending.key, static_cast<char>(std::tolower(ending.key))};
      for (const char key : keys) {
        SCOPED_TRACE(std::string(clear.name) + ", key '" + key + "'");
        // Traced for F in DcTheory, the queue is a space, x, Enter, F and i: the space turns the
        // first page, the second ignores x and Enter, F ends the screen and i is left. A screen of
        // one page gets no leading space, since its page count less one is zero.
        ConsoleFixture fix;
        // Sets the colors before the screen runs, so that its first clear happens in the
        // background under test.
        fix.console.setColor(7, clear.background);
        // Typed ahead: each space ends its page at once.
        fix.fake.keyboard.type(std::string(screen.pages.size() - 1, ' ') + "x\r" + key + "i");
        EXPECT_EQ(screenFor(screen.id)(fix.console), ending.next);
        if (ending.key == ' ') {
          // The comparison is with the last page, the one on which the space was pressed, in the
          // colors of this pass.
          expectScreenShows(fix.console.screen(), onFirstClear(screen.pages.back().listing, clear));
        } else {
          expectClearedBlue(fix.console);
        }
        // An assertion, because calling front() on an empty deque is undefined; the test must stop
        // here if the screen has read too far.
        ASSERT_EQ(fix.fake.keyboard.keys.size(), 1u) << "the key after it stays waiting";
        // The count alone would not show which key is left. The i is also a choice key of the
        // menu, so a key read too early there would matter to the screen that follows.
        EXPECT_EQ(fix.fake.keyboard.keys.front().code, 'i');
      }
    }
  }
}

// The empty first argument leaves the suite without a prefix. Every entry of the table becomes a
// separate instance of both tests, so a new screen is covered as soon as it has an entry.
INSTANTIATE_TEST_SUITE_P(, FixedPages, ::testing::ValuesIn(kFixedScreens),
                         [](const ::testing::TestParamInfo<FixedScreen>& info) {
                           // GoogleTest requires these names to be unique and made of letters,
                           // digits or underscores, so the name field of a table entry may hold no
                           // blanks or hyphens.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace meridante::testing
