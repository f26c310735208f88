// The soak: many random keys typed into the program, a page of it on the screen after every one.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "LessonScreens.h"
#include "PtyHarness.h"

namespace meridante::e2e {
namespace {

// How many keys: MERIDANTE_SOAK_KEYS, else a count that keeps the test command quick (the
// README has the long run). MERIDANTE_SOAK_SEED picks another sequence of keys.
constexpr long kDefaultKeys = 20'000;
constexpr unsigned kDefaultSeed = 19970601;
// Peak memory is first taken after this many keys, when every screen has been shown.
constexpr long kWarmKeys = 1'000;
constexpr long kFlatMemoryKiB = 64;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

long fromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

enum class Page {
  Menu,
  Intro,
  DcTheory1,
  DcTheory2,
  AcTheory1,
  AcTheory2,
  Frequency,
  Period,
  Sine,
  Error,
  Credits,
  Notice
};

constexpr std::array kPageNames = {"menu",      "introduction", "direct voltage 1", "direct voltage 2",
                                   "alternating voltage 1", "alternating voltage 2", "frequency calculator",
                                   "period calculator", "sine plot", "error page", "credits", "notice"};
static_assert(kPageNames.size() == static_cast<std::size_t>(Page::Notice) + 1, "one name per page, in order");

std::string_view nameOf(Page page) { return kPageNames[static_cast<std::size_t>(page)]; }

// The pages with fixed content: their screens are compared with the first sightings.
bool isFixed(Page page) { return page != Page::Frequency && page != Page::Period && page != Page::Sine; }

// A page is recognised by its title row and, where two pages share a title, a row of its body.
struct Signature {
  Page page;
  int row;
  std::string_view text;
  int bodyRow = 0;
  std::string_view body = {};
};

constexpr std::array<Signature, 11> kSignatures = {{
    {Page::Menu, 6, "MENU PRINCIPAL:"},
    {Page::Intro, 4, "INTRODUÇÃO AO PROGRAMA"},
    {Page::DcTheory1, 4, "TEORIA DA TENSÃO CONTINUA", 21, "TENSÃO CONTINUA CONSTANTE"},
    {Page::DcTheory2, 4, "TEORIA DA TENSÃO CONTINUA", 15, "A relação entre freqüência e período"},
    {Page::AcTheory1, 4, "TEORIA DA TENSÃO ALTERNADA", 14, "v(t) = Vmax.sen(wt+Θ)"},
    {Page::AcTheory2, 4, "TEORIA DA TENSÃO ALTERNADA", 17, "Vef = ────"},
    {Page::Frequency, 4, "CALCULO DE FRQUENCIA"},
    {Page::Period, 4, "CALCULO DE PERIODO"},
    {Page::Error, 4, "ERRO!"},
    {Page::Credits, 4, "CREDITOS DO PROGRAMA"},
    {Page::Notice, 4, "REGISTRO DO PROGRAMA"},
}};

constexpr std::string_view kFrequencyPrompt = "     Insira o período: ";
constexpr std::string_view kPeriodPrompt = "     Insira a freqüência: ";
constexpr std::string_view kCyclesPrompt = "                   Numero de ciclos (0 para sair): ";

bool contains(const std::string& row, std::string_view text) { return row.find(text) != std::string::npos; }

// Rows 1-22 of the plot hold the picture: blanks, braille dots or block elements, no text.
bool showsOnlyAPicture(const PtySession& session) {
  for (int r = 1; r <= 22; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const char32_t g = session.cell(r, c).glyph;
      if (g != U' ' && !(g >= 0x2800 && g <= 0x28FF) && !(g >= 0x2580 && g <= 0x259F)) return false;
    }
  }
  return true;
}

std::optional<Page> identify(const PtySession& session) {
  for (const Signature& s : kSignatures) {
    if (contains(session.row(s.row), s.text) && (s.bodyRow == 0 || contains(session.row(s.bodyRow), s.body))) {
      return s.page;
    }
  }
  // A calculator whose refused lines have scrolled its header away still shows its last prompt;
  // the plot's two-row band shows its prompt, or only a long entry once that has scrolled it away.
  for (int r = 1; r <= 24; ++r) {
    const std::string row = session.row(r);
    if (row.starts_with(kFrequencyPrompt)) return Page::Frequency;
    if (row.starts_with(kPeriodPrompt)) return Page::Period;
  }
  if (showsOnlyAPicture(session) && session.row(25) == std::string(80, ' ') &&
      (session.row(23).starts_with(kCyclesPrompt) || session.row(24).starts_with(kCyclesPrompt) ||
       (session.cursorVisible() && session.cursor().first >= 23 && session.cursor().first <= 24))) {
    return Page::Sine;
  }
  return std::nullopt;
}

struct Key {
  std::string_view bytes;
  double weight;
};

// Keys as a terminal sends them. Choice letters and the space come often, so that every
// screen is reached; every kind of key without a character comes too. A lone Esc is rare: the
// program tells it from the start of a sequence by a 50 ms pause.
constexpr std::array kPageKeys = std::to_array<Key>({
    {"i", 3}, {"I", 3}, {"c", 3}, {"C", 3}, {"a", 3}, {"A", 3}, {"f", 3}, {"F", 3}, {"p", 6}, {"P", 6},
    {"g", 3}, {"G", 3}, {"t", 3}, {"T", 3}, {"o", 3}, {"O", 3}, {"e", 3}, {"E", 3}, {"d", 1}, {"D", 1},
    {"s", 1}, {"S", 1}, {" ", 20}, {"\r", 2}, {"x", 1}, {"z", 1}, {"Q", 1}, {"9", 1}, {"0", 1}, {"ç", 1},
    {"Ç", 1}, {"é", 1}, {"€", 1}, {"\x7f", 1}, {"\t", 1}, {"\x03", 1}, {"\x1a", 1}, {"\x01", 1}, {"\x1c", 1},
    {"\x1b[A", 1}, {"\x1b[B", 1}, {"\x1b[C", 1}, {"\x1b[D", 1}, {"\x1bOP", 1}, {"\x1b[15~", 1},
    {"\x1b[24~", 1}, {"\x1b[5~", 1}, {"\x1b[1;5C", 1}, {"\x1bi", 1}, {"\x1bs", 1}, {"\x1b[200~", 1},
    {"\xff", 1}, {"\x1b", 0.2},
});

// In a number entry: digits and Enter above all, so that lines are accepted as often as
// refused, and every editing key.
constexpr std::array kEntryKeys = std::to_array<Key>({
    {"0", 6}, {"1", 6}, {"2", 5}, {"3", 5}, {"4", 4}, {"5", 4}, {"6", 3}, {"7", 3}, {"8", 3}, {"9", 3},
    {"\r", 14}, {".", 3}, {"-", 2}, {"+", 1}, {"E", 2}, {"d", 1}, {"&", 1}, {"H", 1}, {"%", 1}, {"!", 1},
    {",", 1}, {" ", 2}, {"p", 1}, {"s", 1}, {"é", 1}, {"€", 1}, {"\x7f", 3}, {"\b", 1}, {"\t", 1},
    {"\x1b[3~", 2}, {"\x1b[D", 2}, {"\x1b[C", 2}, {"\x1b[H", 1}, {"\x1b[F", 1}, {"\x1b[2~", 2},
    {"\x1b[1;5D", 1}, {"\x1b[1;5C", 1}, {"\x1b[1;5F", 1}, {"\x1b[A", 1}, {"\x1b[6~", 1}, {"\x1bOQ", 1},
    {"\x01", 1}, {"\x02", 1}, {"\x05", 1}, {"\x06", 1}, {"\x07", 1}, {"\x0a", 1}, {"\x0b", 1}, {"\x0e", 1},
    {"\x12", 1}, {"\x14", 1}, {"\x15", 2}, {"\x1d", 1}, {"\x1e", 1}, {"\x1f", 1}, {"\x1b", 0.3},
});

// Keys that would leave the program or its screens: the shell escape and the exit on the
// menu, Ctrl+C in a number entry.
bool excluded(std::string_view key, Page page, bool entry) {
  if (page == Page::Menu) return key == "d" || key == "D" || key == "s" || key == "S";
  return entry && key == "\x03";
}

// The first keys: every screen and every path that may use memory for the first time, so
// that the peak taken after them is the program's working size.
const std::vector<std::string> kTour = [] {
  std::vector<std::string> keys;
  auto add = [&](std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::size_t length = text[i] == '\x1b' ? text.find_first_of("~ABCDHF", i) - i + 1 : 1;
      keys.emplace_back(text.substr(i, length));
      i += length - 1;
    }
  };
  add("ic f");
  keys.insert(keys.end(), 260, "7");  // a full entry, then refused keys
  add("\r1E39\r1.5%\r1E-39\r ");      // Overflow, Type mismatch, then too small: the error page
  add("g99999\r3\r\x1b[2~12\x1b[D\x1b[D9\r");
  keys.insert(keys.end(), 120, "1");  // an entry that scrolls the band
  add("\r1e5\r ");                    // the error page from the plot
  add("pabc\r60\re0\r a g-1\rtx o ");
  return keys;
}();

std::string describeKey(std::string_view key) {
  std::string out;
  for (const char c : key) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xF];
    }
  }
  return out;
}

// The screen as the student sees it: glyphs and colors of every cell (a blank looks the same
// in any foreground).
std::vector<ScreenCell> snapshot(const PtySession& session) {
  std::vector<ScreenCell> cells;
  cells.reserve(25 * 80);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) cells.push_back(session.cell(r, c));
  }
  return cells;
}

bool sameCells(const std::vector<ScreenCell>& a, const std::vector<ScreenCell>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].glyph != b[i].glyph || a[i].background != b[i].background || a[i].blink != b[i].blink ||
        (a[i].glyph != U' ' && a[i].foreground != b[i].foreground)) {
      return false;
    }
  }
  return true;
}

TEST(SoakInATerminal, RandomKeysAlwaysLeaveAPageOfTheProgramInConstantMemory) {
  const long total = fromEnvironment("MERIDANTE_SOAK_KEYS", kDefaultKeys);
  const auto seed = static_cast<unsigned>(fromEnvironment("MERIDANTE_SOAK_SEED", kDefaultSeed));
  ASSERT_GE(total, kWarmKeys) << "the soak needs at least " << kWarmKeys << " keys";
  std::mt19937 random(seed);
  auto distributionOf = [](const auto& keys) {
    std::vector<double> weights;
    for (const Key& k : keys) weights.push_back(k.weight);
    return std::discrete_distribution<std::size_t>(weights.begin(), weights.end());
  };
  auto pageKey = distributionOf(kPageKeys);
  auto entryKey = distributionOf(kEntryKeys);

  PtySession session;
  ASSERT_TRUE(reachMenu(session) && session.settle()) << session.dump();
  Page page = Page::Menu;
  std::map<Page, std::vector<std::vector<ScreenCell>>> looks;  // each fixed page as seen
  std::map<Page, long> visits;
  std::vector<std::string> recent;  // the last keys, for the failure message
  long peakAfterWarmUp = 0;

  for (long n = 0; n < total; ++n) {
    const bool entry =
        (page == Page::Frequency || page == Page::Period || page == Page::Sine) && session.cursorVisible();
    std::string_view key;
    if (n < static_cast<long>(kTour.size())) {
      key = kTour[static_cast<std::size_t>(n)];
    } else {
      do {
        key = entry ? kEntryKeys[entryKey(random)].bytes : kPageKeys[pageKey(random)].bytes;
      } while (excluded(key, page, entry));
    }
    recent.emplace_back(describeKey(key));
    if (recent.size() > 24) recent.erase(recent.begin());
    auto context = [&] {
      std::string keys;
      for (const std::string& k : recent) keys += "[" + k + "]";
      return "key " + std::to_string(n + 1) + " of " + std::to_string(total) + " (seed " + std::to_string(seed) +
             "), on the " + std::string(nameOf(page)) + "; the last keys: " + keys + "\n" + session.dump();
    };

    const std::size_t bytesBefore = session.bytesReceived();
    if (!session.typeAndSettle(key)) {
      if (const auto status = session.waitForExit(0ms)) {
        FAIL() << "the program ended, " << describe(*status) << ", " << context();
      }
      FAIL() << "the program did not come back to a key wait, " << context();
    }
    // Nothing written, nothing changed: the page is the one checked after the last key.
    if (session.bytesReceived() == bytesBefore && n > 0) {
      if (n + 1 == kWarmKeys) peakAfterWarmUp = session.peakResidentKiB();
      continue;
    }
    const std::optional<Page> now = identify(session);
    ASSERT_TRUE(now.has_value()) << "no page of the program on the screen after " << context();
    if (*now != page && n >= static_cast<long>(kTour.size())) ++visits[*now];
    page = *now;
    if (isFixed(page)) {
      ASSERT_FALSE(session.cursorVisible()) << context();
      // A fixed page looks the same every time, but for the color of its first clear (black
      // after the plot, blue otherwise): at most two looks.
      auto& seen = looks[page];
      const std::vector<ScreenCell> cells = snapshot(session);
      bool known = false;
      for (const auto& look : seen) known = known || sameCells(look, cells);
      if (!known) {
        ASSERT_LT(seen.size(), 2u) << "a third look of the " << nameOf(page) << ", " << context();
        seen.push_back(cells);
      }
    }
    if (n + 1 == kWarmKeys) peakAfterWarmUp = session.peakResidentKiB();
  }

  const long peakAtEnd = session.peakResidentKiB();
  std::string visited;
  for (const auto& [p, count] : visits) visited += std::string(nameOf(p)) + " " + std::to_string(count) + ", ";
  RecordProperty("keys", std::to_string(total));
  RecordProperty("peakAfterWarmUpKiB", std::to_string(peakAfterWarmUp));
  RecordProperty("peakAtEndKiB", std::to_string(peakAtEnd));
  std::printf("%ld keys; peak memory %ld KiB after %ld keys, %ld KiB at the end; entries: %s\n", total, peakAfterWarmUp,
              kWarmKeys, peakAtEnd, visited.c_str());
  for (std::size_t p = 0; p < kPageNames.size(); ++p) {
    EXPECT_GT(visits[static_cast<Page>(p)], 0) << "the random keys never reached the " << kPageNames[p];
  }
  EXPECT_TRUE(session.running());
  if (kSanitized) {
    std::printf("memory not judged: the address sanitizer keeps freed memory in quarantine\n");
  } else {
    EXPECT_LT(peakAtEnd - peakAfterWarmUp, kFlatMemoryKiB)
        << "peak memory grew by " << peakAtEnd - peakAfterWarmUp << " KiB";
  }
}

}  // namespace
}  // namespace meridante::e2e
