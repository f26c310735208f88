// The transitions table walked: reachability, the way back to the menu, and each screen held to its keys.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FakePlatform.h"
#include "console/ProgramExit.h"
#include "pages/PageColor.h"
#include "pages/Transitions.h"
#include "screens/ScreenTable.h"

namespace meridante {

// Failure messages name the states.
void PrintTo(ScreenId id, std::ostream* out) {
  switch (id) {
    case ScreenId::Title: *out << "Title"; return;
    case ScreenId::Menu: *out << "Menu"; return;
    case ScreenId::Intro: *out << "Intro"; return;
    case ScreenId::DcTheory: *out << "DcTheory"; return;
    case ScreenId::AcTheory: *out << "AcTheory"; return;
    case ScreenId::FrequencyCalc: *out << "FrequencyCalc"; return;
    case ScreenId::PeriodCalc: *out << "PeriodCalc"; return;
    case ScreenId::SinePlot: *out << "SinePlot"; return;
    case ScreenId::Error: *out << "Error"; return;
    case ScreenId::Shell: *out << "Shell"; return;
    case ScreenId::Credits: *out << "Credits"; return;
    case ScreenId::Notice: *out << "Notice"; return;
    case ScreenId::Exit: *out << "Exit"; return;
  }
  *out << "state " << static_cast<int>(id);
}

namespace {

std::string nameOf(ScreenId id) { return ::testing::PrintToString(id); }

using testing::ConsoleFixture;
using testing::KeysExhausted;

std::set<ScreenId> reachableFrom(ScreenId start) {
  std::set<ScreenId> seen{start};
  std::vector<ScreenId> todo{start};
  while (!todo.empty()) {
    const ScreenId from = todo.back();
    todo.pop_back();
    for (const Transition& t : kTransitions) {
      if (t.from == from && seen.insert(t.to).second) todo.push_back(t.to);
    }
  }
  return seen;
}

std::vector<ScreenId> everyState() {
  std::vector<ScreenId> states;
  for (int i = 0; i < kScreenCount; ++i) states.push_back(static_cast<ScreenId>(i));
  return states;
}

TEST(Transitions, EveryStateIsReachedFromTheTitle) {
  const std::set<ScreenId> reached = reachableFrom(ScreenId::Title);
  for (const ScreenId id : everyState()) EXPECT_TRUE(reached.contains(id)) << nameOf(id);
}

TEST(Transitions, EveryStateButTheExitLeadsBackToTheMenuAndOnlyTheMenuLeadsToTheExit) {
  for (const ScreenId id : everyState()) {
    if (id == ScreenId::Exit) continue;
    EXPECT_TRUE(reachableFrom(id).contains(ScreenId::Menu)) << nameOf(id);
  }
  for (const Transition& t : kTransitions) {
    EXPECT_NE(t.from, ScreenId::Exit) << "the exit is final";
    EXPECT_NE(t.to, ScreenId::Title) << "the title is entered once";
    if (t.to == ScreenId::Exit) {
      EXPECT_EQ(t.from, ScreenId::Menu);
    }
  }
}

// What a screen, run on its own, does with one key after the input that brings it to its
// last wait: the state it returns, or none when it goes on waiting.
struct KeyRun {
  ScreenId screen;
  std::string before;  // the space of a first page, a number for a calculator
};

std::optional<ScreenId> endsOn(const KeyRun& run, KeyEvent key) {
  ConsoleFixture f;
  f.fake.keyboard.type(run.before);
  f.fake.keyboard.press(key);
  try {
    return screenFor(run.screen)(f.console);
  } catch (const KeysExhausted&) {
    return std::nullopt;
  }
}

// Every character code, and keys without a character: cursor, function, Alt and Shift+Tab keys.
std::vector<KeyEvent> everyKey() {
  std::vector<KeyEvent> keys;
  for (int code = 1; code < 256; ++code) keys.push_back(KeyEvent::character(static_cast<std::uint8_t>(code)));
  for (const std::uint8_t scanCode : {scan::kUp, scan::kLeft, scan::kF1, scan::kF11, scan::kAltA, scan::kAltZ}) {
    keys.push_back(KeyEvent::extended(scanCode));
  }
  return keys;
}

// The screens that end on keys. The calculators' keys come after a result, the theories'
// after the space of their first page.
const KeyRun kKeyRuns[] = {
    {ScreenId::Title, ""},         {ScreenId::Menu, ""},        {ScreenId::Intro, ""},
    {ScreenId::DcTheory, " "},     {ScreenId::AcTheory, " "},   {ScreenId::FrequencyCalc, "4\r"},
    {ScreenId::PeriodCalc, "4\r"}, {ScreenId::Error, ""},       {ScreenId::Credits, ""},
    {ScreenId::Notice, ""},
};

TEST(Transitions, EachScreenEndsOnExactlyItsKeysInTheTableAndWhereTheTableSays) {
  for (const KeyRun& run : kKeyRuns) {
    SCOPED_TRACE(nameOf(run.screen));
    std::map<int, ScreenId> expected;  // character code: next state
    for (const Transition& t : kTransitions) {
      if (t.from != run.screen) continue;
      if (t.key.kind == TransitionKey::Kind::Space) expected[' '] = t.to;
      if (t.key.kind == TransitionKey::Kind::Choice) {
        expected[t.key.letter] = t.to;
        expected[t.key.letter - 'A' + 'a'] = t.to;
      }
    }
    ASSERT_FALSE(expected.empty());
    for (const KeyEvent key : everyKey()) {
      const auto found = key.isExtended() ? expected.end() : expected.find(key.code);
      const std::optional<ScreenId> next = endsOn(run, key);
      if (found == expected.end()) {
        EXPECT_FALSE(next.has_value()) << "key " << +key.code << (key.isExtended() ? " (extended)" : "")
                                       << " ends the screen, to " << nameOf(*next);
      } else {
        EXPECT_EQ(next, std::optional(found->second)) << "key " << +key.code;
      }
    }
  }
}

// A page offers its choices as key letters, bright white in their words: those letters,
// in capitals, are the screen's choice keys in the table.
TEST(Transitions, EachChoiceScreenShowsExactlyItsKeysAsKeyLetters) {
  for (const KeyRun& run : kKeyRuns) {
    std::set<char> keys;
    for (const Transition& t : kTransitions) {
      if (t.from == run.screen && t.key.kind == TransitionKey::Kind::Choice) keys.insert(t.key.letter);
    }
    if (keys.empty()) continue;
    SCOPED_TRACE(nameOf(run.screen));
    ConsoleFixture f;
    f.fake.keyboard.type(run.before);
    EXPECT_THROW(screenFor(run.screen)(f.console), KeysExhausted);
    std::set<char> shown;
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        const Cell& cell = f.console.screen().cell(row, column);
        if (cell.attr != (kPageBackground << 4 | foregroundOf(kKeyLetter))) continue;
        const char letter = static_cast<char>(cell.glyph);
        shown.insert(letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter);
      }
    }
    EXPECT_EQ(shown, keys);
  }
}

TEST(Transitions, TheEndingsWithoutAKeyAreTheTablesToo) {
  struct Case {
    ScreenId screen;
    const char* typed;
    ScreenId next;
  };
  const Case cases[] = {
      {ScreenId::FrequencyCalc, "0\r", ScreenId::Error},
      {ScreenId::PeriodCalc, "0\r", ScreenId::Error},
      {ScreenId::SinePlot, "1E5\r", ScreenId::Error},
      {ScreenId::SinePlot, "0\r", ScreenId::Menu},
      {ScreenId::SinePlot, "-3\r", ScreenId::Menu},
  };
  std::set<std::pair<ScreenId, ScreenId>> shown;
  for (const Case& c : cases) {
    ConsoleFixture f;
    f.fake.keyboard.type(c.typed);
    EXPECT_EQ(screenFor(c.screen)(f.console), c.next) << c.typed;
    shown.insert({c.screen, c.next});
  }
  ConsoleFixture f;
  EXPECT_EQ(screenFor(ScreenId::Shell)(f.console), ScreenId::Menu);
  shown.insert({ScreenId::Shell, ScreenId::Menu});

  std::set<std::pair<ScreenId, ScreenId>> listed;
  for (const Transition& t : kTransitions) {
    if (t.key == kTypedNumber || t.key == kInterpreterEnds) listed.insert({t.from, t.to});
  }
  EXPECT_EQ(shown, listed);
  // Neither the sine plot nor the shell escape ends on a key of its own.
  for (const Transition& t : kTransitions) {
    if (t.from == ScreenId::SinePlot || t.from == ScreenId::Shell) {
      EXPECT_TRUE(t.key == kTypedNumber || t.key == kInterpreterEnds) << nameOf(t.from);
    }
  }
}

}  // namespace
}  // namespace meridante
