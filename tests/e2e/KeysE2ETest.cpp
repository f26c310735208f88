// Keys at the menu and in a number entry, whole and with their bytes apart; the terminal's key modes given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <thread>

#include "LessonScreens.h"
#include "PtyHarness.h"
#include "console/Utf8.h"

namespace meridante::e2e {
namespace {

constexpr std::string_view kFrequencyPrompt = "     Insira o período: ";
constexpr std::string_view kIntroText = "Este programa foi feito para auxiliar";
constexpr std::string_view kKeyboardFlagsPush = "\x1b[>0u";
constexpr std::string_view kKeyboardFlagsPop = "\x1b[<u";
// Between two bytes of one key on a slow line: more than the old 50 ms, less than the Esc pause.
constexpr auto kSlowGap = 60ms;

// Beyond the Esc pause: a link that sends each byte apart (a congested link, a proxy).
constexpr auto kSplitGap = 200ms;

// Types the bytes one at a time, a gap apart, as a slow serial line or SSH link delivers them.
void typeSlowly(PtySession& session, std::string_view bytes, std::chrono::milliseconds gap = kSlowGap) {
  for (char c : bytes) {
    session.type(std::string_view(&c, 1));
    const auto until = std::chrono::steady_clock::now() + gap;
    while (std::chrono::steady_clock::now() < until) session.pump(1ms);
  }
}

// Types a key's bytes, whole or slowly, and waits until the program has read them all, done what
// they ask and waits for the next key with nothing pending.
bool typeKey(PtySession& session, std::string_view bytes, bool slowly, std::chrono::milliseconds gap = kSlowGap) {
  if (slowly) {
    typeSlowly(session, bytes.substr(0, bytes.size() - 1), gap);
    bytes = bytes.substr(bytes.size() - 1);
  }
  return session.typeAndSettle(bytes);
}

// Brings a new session to the frequency calculator's entry, waiting for a key.
bool reachEntry(PtySession& session) {
  if (!reachMenu(session)) return false;
  session.type("f");
  return session.waitForText(kFrequencyPrompt) && session.settle();
}

std::size_t count(std::string_view text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

std::string padded(std::string_view utf8) {
  // The row as the harness gives it: 80 columns; the prompt has one two-byte character.
  const std::size_t columns = utf8CharacterCount(utf8);
  return std::string(utf8) + std::string(80 - columns, ' ');
}

struct MenuCase {
  const char* name;
  std::string bytes;
};

TEST(KeysInATerminal, KeysWithoutAMeaningAtTheMenuLeaveItWhetherTheyComeWholeOrApart) {
  // Read as Esc and letters, each of these would open a page ("D", "A", "I") or end the program ("S").
  const std::vector<MenuCase> cases = {
      {"Left", "\x1b[D"},
      {"Up", "\x1b[A"},
      {"Ctrl+Left, the older form", "\x1b[5D"},
      {"F1", "\x1bOP"},
      {"Alt+S", "\x1bs"},
      {"Alt+5", "\x1b" "5"},
      {"a mouse click, old-style report at column 51, row 9", "\x1b[M S)"},
      {"a mouse click and release, SGR reports", "\x1b[<0;19;9M\x1b[<0;19;9m"},
      {"a mouse click, urxvt report", "\x1b[32;19;9M"},
      {"kitty: Ctrl+S", "\x1b[115;5u"},
      {"kitty: the release of I", "\x1b[105;1:3u"},
      {"kitty: Shift alone", "\x1b[57441;2u"},
      {"a sequence no table knows, ending in a menu letter", "\x1b[1;2;3I"},
  };
  PtySession session;
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  for (const bool slowly : {false, true}) {
    for (const MenuCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (slowly ? ", bytes 60 ms apart" : ", whole"));
      ASSERT_TRUE(typeKey(session, c.bytes, slowly)) << session.dump();
      ASSERT_TRUE(showsMenu(session)) << session.dump();
    }
  }
  // A key of the kitty keyboard protocol is the key it names, also when it comes apart.
  typeSlowly(session, "\x1b[105u");
  EXPECT_TRUE(session.waitForText(kIntroText)) << session.dump();
}

struct EntryCase {
  const char* name;
  std::string bytes;
  std::string entry;  // the entry afterwards, typed over "12" with the insert position at its end
  std::size_t beeps;
};

TEST(KeysInATerminal, KeysInANumberEntryWholeOrApartEditAsTheKeysTheyName) {
  const std::vector<EntryCase> cases = {
      {"Left, Left, then 3 (overwrite)", "\x1b[D\x1b[D" "3", "32", 0},
      {"Home, then 9", "\x1b[H" "9", "92", 0},
      {"Ctrl+Left in its older form, then 3", "\x1b[5D" "3", "32", 0},
      {"Alt+5: an Alt combination, refused", "\x1b" "5", "12", 1},
      {"Alt+Enter: refused, nothing accepted", "\x1b\r", "12", 1},
      {"Alt+Backspace: refused", "\x1b\x7f", "12", 1},
      {"Alt+Space: a space", "\x1b ", "12 ", 0},
      {"a sequence no table knows: one refused key", "\x1b[99z", "12", 1},
      {"a mouse click on column 22, row 17: ignored", "\x1b[M 51", "12", 0},
      {"a lone Esc: the entry erased", "\x1b", "", 0},
      {"kitty: 3", "\x1b[51u", "123", 0},
      {"kitty: keypad 7", "\x1b[57406u", "127", 0},
      {"kitty: Shift+a", "\x1b[97;2u", "12A", 0},
      {"kitty: keypad Left, then 5", "\x1b[57417u" "5", "15", 0},
      {"kitty: Esc", "\x1b[27u", "", 0},
      {"kitty: Alt+1, refused", "\x1b[49;3u", "12", 1},
      {"typed glyphs of the control range: characters, not Ctrl+C, Ctrl+U, Esc, Enter, Backspace", "♥§←♪◘",
       "12♥§←♪◘", 0},
      {"a paste: its control bytes and key sequences are text", "\x1b[200~\x03\x1b[D\x1b[201~", "12♥←[D", 0},
  };
  PtySession session;
  ASSERT_TRUE(reachEntry(session)) << session.dump();
  for (const bool slowly : {false, true}) {
    for (const EntryCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (slowly ? ", bytes 60 ms apart" : ", whole"));
      ASSERT_TRUE(session.typeAndSettle("\x15" "12")) << session.dump();  // Ctrl+U erases the entry
      const std::size_t beepsBefore = count(session.output(), "\a");
      ASSERT_TRUE(typeKey(session, c.bytes, slowly)) << session.dump();
      EXPECT_EQ(session.row(9), padded(std::string(kFrequencyPrompt) + c.entry)) << session.dump();
      EXPECT_EQ(count(session.output(), "\a") - beepsBefore, c.beeps);
    }
  }
}

TEST(KeysInATerminal, ASequenceThatBreaksOffIsOneRefusedKeyAndWhatFollowsIsTyped) {
  PtySession session;
  ASSERT_TRUE(reachEntry(session)) << session.dump();
  ASSERT_TRUE(session.typeAndSettle("12"));
  const std::size_t beepsBefore = count(session.output(), "\a");
  typeSlowly(session, "\x1b[1;");
  // Well within its second the sequence still waits: nothing typed, nothing refused.
  session.pump(500ms);
  EXPECT_EQ(count(session.output(), "\a"), beepsBefore);
  ASSERT_TRUE(session.settle(3s)) << session.dump();
  EXPECT_EQ(count(session.output(), "\a") - beepsBefore, 1u);
  ASSERT_TRUE(session.typeAndSettle("5"));
  EXPECT_EQ(session.row(9), padded(std::string(kFrequencyPrompt) + "125")) << session.dump();
}

// Each byte 200 ms apart: the ESC has been taken as Esc when the rest comes, and the rest is still
// the key, never letters; once the link has shown that it splits keys, an ESC waits longer.
TEST(KeysInATerminal, AKeyWhoseBytesComeFurtherApartThanTheEscPauseIsStillThatKey) {
  PtySession session;
  ASSERT_TRUE(reachEntry(session)) << session.dump();
  ASSERT_TRUE(session.typeAndSettle("12"));
  ASSERT_TRUE(typeKey(session, "\x1b[D", true, kSplitGap)) << session.dump();
  ASSERT_TRUE(session.typeAndSettle("3"));
  EXPECT_EQ(session.row(9), padded(std::string(kFrequencyPrompt) + "13")) << "the Esc's erase taken back";
  ASSERT_TRUE(session.typeAndSettle("\r"));
  EXPECT_TRUE(session.showsText("A freqüência é de:  7.692308E-02 Hz.")) << session.dump();

  PtySession menu;
  ASSERT_TRUE(reachMenu(menu)) << menu.dump();
  for (const MenuCase& c : std::vector<MenuCase>{{"Left", "\x1b[D"}, {"Up", "\x1b[A"}, {"F1", "\x1bOP"},
                                                  {"End", "\x1b[F"}, {"Alt+S, on a link known to split", "\x1bs"}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(typeKey(menu, c.bytes, true, kSplitGap)) << menu.dump();
    ASSERT_TRUE(showsMenu(menu)) << menu.dump();
  }
}

// Through a link that sends each byte apart, the start-up replies show that it splits: an ESC
// then waits longer, so that a split Alt+S is Alt+S (read as Esc and "s", it would end the
// program), and a split reply after the shell escape stays a reply.
TEST(KeysInATerminal, OnALinkThatSplitsTheRepliesAnEscWaitsForTheRestOfItsKey) {
  LaunchOptions options;
  options.replyByteGap = 120ms;
  PtySession session(options);
  // The start-up queries go out before the title: once it shows, every reply is on its way, some
  // 140 bytes of them, 120 ms apart.
  ASSERT_TRUE(session.waitUntil([&] { return showsAnything(session) && session.repliesDue() == 0; }, 3 * kPatience))
      << session.dump();
  ASSERT_TRUE(session.settle()) << session.dump();
  session.type(" ");
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
  ASSERT_TRUE(typeKey(session, "\x1bs", true, 150ms)) << session.dump();
  ASSERT_TRUE(showsMenu(session)) << session.dump();

  session.type("d");
  ASSERT_TRUE(session.waitUntil([&] { return interpreterReads(session); })) << session.dump();
  session.type("exit\r");
  ASSERT_TRUE(session.waitUntil([&] { return showsMenu(session) && session.rawMode() && session.repliesDue() == 0; }))
      << session.dump();
  ASSERT_TRUE(session.settle()) << session.dump();
  session.type("s");
  ASSERT_TRUE(session.waitForExit().has_value()) << session.dump();
  EXPECT_EQ(session.takeUnreadInput(), "") << "nothing left for the shell";
}

// Alt+P, Alt+] and Alt+_ with a digit are keys: no reply is awaited, and what follows is typed.
TEST(KeysInATerminal, AltKeysThatOpenStringsAreKeysWhenNoReplyIsAwaited) {
  PtySession session;
  ASSERT_TRUE(reachMenu(session)) << session.dump();
  ASSERT_TRUE(session.typeAndSettle("\x1bP1\x1b]2\x1b_3i")) << session.dump();
  EXPECT_TRUE(session.showsText(kIntroText)) << session.dump();
}

// Replies that come after the program stopped waiting for them (here 2.5 s, past the longest round
// trip) are still replies: the space in the cursor style's answer (ESC P 1 $ r 2 SP q ESC \) does
// not pass the title.
TEST(KeysInATerminal, RepliesThatComeLateAreNeverTyped) {
  LaunchOptions options;
  options.replyDelay = 2500ms;
  PtySession session(options);
  ASSERT_TRUE(session.waitForText("PRESSIONE ESPACO PARA CONTINUAR")) << session.dump();
  ASSERT_TRUE(session.waitUntil([&] { return session.repliesDue() == 0; })) << session.dump();
  ASSERT_TRUE(session.settle()) << session.dump();
  EXPECT_TRUE(session.showsText("PRESSIONE ESPACO PARA CONTINUAR")) << session.dump();
  session.type(" ");
  EXPECT_TRUE(session.waitUntil([&] { return showsMenu(session); })) << session.dump();
}

struct WayOut {
  const char* name;
  std::function<void(PtySession&)> leave;
};

TEST(KeysInATerminal, MouseReportingIsSwitchedOffAndTheKeyboardFlagsArePoppedOnEveryWayOut) {
  const std::vector<WayOut> ways = {
      {"S at the menu", [](PtySession& s) { s.type("s"); }},
      {"SIGTERM", [](PtySession& s) { s.signal(SIGTERM); }},
      {"*Break* in a number entry",
       [](PtySession& s) {
         s.type("f");
         ASSERT_TRUE(s.waitForText(kFrequencyPrompt)) << s.dump();
         s.type("\x03");
         ASSERT_TRUE(s.waitForText("Hit any key")) << s.dump();
         ASSERT_TRUE(s.settle()) << s.dump();
         s.type(" ");
       }},
      {"the shell escape and back, then S",
       [](PtySession& s) {
         s.type("d");
         ASSERT_TRUE(s.waitUntil([&] { return interpreterReads(s); })) << s.dump();
         EXPECT_EQ(count(s.output(), kKeyboardFlagsPop), count(s.output(), kKeyboardFlagsPush))
             << "the interpreter gets the flags as they were found";
         s.type("exit\r");
         ASSERT_TRUE(s.waitUntil([&] { return showsMenu(s) && s.rawMode(); })) << s.dump();
         EXPECT_EQ(count(s.output(), kKeyboardFlagsPush), count(s.output(), kKeyboardFlagsPop) + 1);
         s.type("s");
       }},
      {"stopped by SIGSTOP, continued, then S",
       [](PtySession& s) {
         s.signal(SIGSTOP);
         ASSERT_TRUE(s.waitUntil([&] { return s.stopped(); }));
         s.signal(SIGCONT);
         ASSERT_TRUE(s.settle()) << s.dump();
         s.type("s");
       }},
  };
  for (const WayOut& way : ways) {
    SCOPED_TRACE(way.name);
    PtySession session;
    ASSERT_TRUE(reachMenu(session)) << session.dump();
    const std::string& out = session.output();
    ASSERT_NE(out.find("\x1b[?1000l"), std::string::npos);
    EXPECT_LT(out.find("\x1b[?1000l"), out.find("\x1b[H")) << "mouse reporting off before the first frame";
    EXPECT_NE(out.find("\x1b[?1006l"), std::string::npos);
    EXPECT_EQ(out.find("\x1b[?1000h"), std::string::npos);
    EXPECT_EQ(count(out, kKeyboardFlagsPush), 1u);
    way.leave(session);
    // Read to its end: everything the program wrote is in the output.
    ASSERT_TRUE(session.waitForExit().has_value()) << session.dump();
    EXPECT_GE(count(session.output(), kKeyboardFlagsPush), 1u);
    EXPECT_EQ(count(session.output(), kKeyboardFlagsPop), count(session.output(), kKeyboardFlagsPush));
    EXPECT_GT(session.output().rfind(kKeyboardFlagsPop), session.output().rfind(kKeyboardFlagsPush));
  }
}

}  // namespace
}  // namespace meridante::e2e
