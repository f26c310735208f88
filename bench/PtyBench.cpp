// End-to-end figures through a pseudo-terminal: bytes, latency and processor time of the program.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "EmulatedTerminal.h"
#include "LessonScreens.h"
#include "NcursesPeer.h"
#include "PageSteps.h"
#include "PtyHarness.h"
#include "Spread.h"
#include "console/terminal/TerminalFrame.h"

// Measured: the bytes sent for each page and key against the least that could show the change,
// start-up and key latency, processor time per transition and while a page waits, and how fast a
// flood of input is taken in.
namespace {

using namespace meridante::e2e;
using Clock = std::chrono::steady_clock;

// A floating-point duration keeps the fraction: 1500 ns comes back as 1.5, not 1.
double microseconds(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

using meridante::bench::Spread;
using meridante::bench::spreadOf;

// Copies the whole 25 by 80 screen row by row, so cell (r, c) lands at index (r - 1) * 80 + c - 1.
// That is also the order of a TerminalFrame, and both minimumBytes and showsGlyphsOf pair cells by
// index alone.
std::vector<ScreenCell> cellsOf(const PtySession& session) {
  std::vector<ScreenCell> cells;
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) cells.push_back(session.cell(r, c));
  }
  return cells;
}

// Bytes of one glyph in UTF-8: 'a' takes 1, 'ã' (U+00E3) 2, the box line '│' (U+2502) 3, and
// whatever lies above U+FFFF 4.
std::size_t utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// Decimal length of a color component, 0 to 255; 0 itself still takes one digit.
std::size_t digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

// "38;2;r;g;b" and its background twin, as a 24-bit terminal is told a color.
std::size_t colorParameterLength(const Rgb& c) { return 5 + digits(c.r) + 1 + digits(c.g) + 1 + digits(c.b); }

// The least a terminal must be sent to go from one screen to the next: the UTF-8 bytes of
// every changed cell, and the color changes between them in screen order, starting from the
// terminal's pen; no cursor moves. A blank cell needs only its background (and blink).
std::size_t minimumBytes(const std::vector<ScreenCell>& before, const std::vector<ScreenCell>& after, ScreenCell pen) {
  // The pen is a private copy that follows the colors this ideal output would have set. Each cell
  // therefore pays only for what differs from the last cell written, not from its neighbor on the
  // screen. Both lists must be of the same length and order.
  std::size_t total = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    const ScreenCell& a = before[i];
    const ScreenCell& b = after[i];
    const bool blank = b.glyph == U' ';
    // The foreground of a blank cannot be seen, so a space that differs only there counts as
    // unchanged and costs nothing.
    const bool changed = a.glyph != b.glyph || a.background != b.background || a.blink != b.blink ||
                         (!blank && a.foreground != b.foreground);
    if (!changed) continue;
    std::size_t parameters = 0;
    int count = 0;
    // For a blank the pen keeps its old foreground, so the next visible glyph is charged for a
    // foreground change only if it differs from the last one really set.
    if (!blank && pen.foreground != b.foreground) {
      parameters += colorParameterLength(b.foreground);
      ++count;
      pen.foreground = b.foreground;
    }
    if (pen.background != b.background) {
      parameters += colorParameterLength(b.background);
      ++count;
      pen.background = b.background;
    }
    // Turning blink on is the parameter "5", one byte; turning it off is "25", two.
    if (pen.blink != b.blink) {
      parameters += b.blink ? 1 : 2;
      ++count;
      pen.blink = b.blink;
    }
    // All changes for one cell share a single sequence. A background of 0, 0, 170 alone is
    // "48;2;0;0;170", 12 bytes, so 2 + 12 + 0 + 1 = 15; a second parameter would add its own
    // length and one semicolon.
    if (count > 0) total += 2 + parameters + static_cast<std::size_t>(count - 1) + 1;  // CSI, ';'s, 'm'
    total += utf8Length(b.glyph);
  }
  return total;
}

// Ends the whole run with status 1 after printing the screen as the session holds it. Because it
// never returns, callers go straight on after the check, without a branch for the failed case.
[[noreturn]] void fail(const std::string& what, const PtySession& session) {
  std::fprintf(stderr, "meridante_pty_bench: %s\n%s", what.c_str(), session.dump().c_str());
  std::exit(1);
}

// Every measured step goes through here: when it returns, the program has dealt with the keys and
// waits for the next one, so byte counts, screen and processor time can be read without a frame
// still on its way.
void settle(PtySession& session, std::string_view keys) {
  if (!session.typeAndSettle(keys)) fail("no key wait after \"" + std::string(keys) + "\"", session);
}

void startUp(int runs) {
  std::vector<double> firstByte, firstFrame;
  for (int i = 0; i < runs; ++i) {
    // The clock is read before the session is made, so launching the program is part of both
    // figures.
    const auto start = Clock::now();
    PtySession session;
    // The first frame is the maker's banner, written in one piece; the next comes two seconds later.
    if (!session.waitUntil([&] { return session.bytesReceived() > 0; })) fail("no output", session);
    firstByte.push_back(microseconds(session.lastOutputAt() - start));
    std::size_t seen = 0;
    // The frame counts as finished once a pump of 50 ms brings no more bytes. That silence is far
    // shorter than the two seconds to the next frame, and it does not enter the figure, which is
    // taken at the last output and not at the end of the loop.
    while (session.bytesReceived() != seen) {
      seen = session.bytesReceived();
      session.pump(50ms);
    }
    firstFrame.push_back(microseconds(session.lastOutputAt() - start));
  }
  const Spread b = spreadOf(firstByte), f = spreadOf(firstFrame);
  std::printf("Start to the first byte:           median %7.0f us  p95 %7.0f us  (%d runs)\n", b.median, b.p95, runs);
  std::printf("Start to the first finished frame: median %7.0f us  p95 %7.0f us\n\n", f.median, f.p95);
}

// One row of the byte table: the keys are typed together and the program is then left to settle
// once.
struct Step {
  const char* what;
  std::string_view keys;
  bool picture = false;  // the sine plot's picture drawn or taken away
};

void bytesPerStep() {
  const Step steps[] = {
      {"menu -> introduction", "i"},
      {"introduction -> direct voltage 1", "c"},
      {"direct voltage 1 -> 2 (space)", " "},
      {"direct voltage 2 -> frequency calculator", "f"},
      {"a digit typed", "5"},
      {"another digit", "0"},
      {"Left", "\x1b[D"},
      {"Ins (the cursor turns into a block)", "\x1b[2~"},
      {"a digit inserted before the last", "7"},
      {"Backspace inside the entry", "\x7f"},
      {"a refused editing key (Up: a beep)", "\x1b[A"},
      {"Enter: the result", "\r"},
      {"a refused key on the result", "x"},
      {"result -> menu", "p"},
      {"a refused key on the menu", "x"},
      {"an extended key on the menu (F5)", "\x1b[15~"},
      {"menu -> alternating voltage 1", "a"},
      {"alternating voltage 1 -> 2 (space)", " "},
      {"alternating voltage 2 -> sine plot", "g"},
      {"a digit in the band", "3"},
      {"Enter: the plot", "\r", true},
      {"0 typed", "0"},
      {"Enter: plot -> menu", "\r", true},
      {"menu -> period calculator", "p"},
      {"0 typed", "0"},
      {"Enter: the error page", "\r"},
      {"a refused key on the error page", "p"},
      {"error page -> menu (space)", " "},
      {"menu -> credits", "t"},
      {"credits -> menu", " "},
      {"menu -> notice", "o"},
      {"notice -> menu", " "},
  };
  PtySession session;
  if (!reachMenu(session)) fail("no menu", session);
  if (!session.settle()) fail("the menu never waits", session);
  std::printf("%-44s %8s %8s %8s\n", "Bytes sent (24-bit color)", "sent", "least", "over");
  std::size_t sentTotal = 0, leastTotal = 0;
  for (const Step& step : steps) {
    const std::vector<ScreenCell> before = cellsOf(session);
    const ScreenCell pen = session.pen();
    const std::size_t bytesBefore = session.bytesReceived();
    settle(session, step.keys);
    const std::size_t sent = session.bytesReceived() - bytesBefore;
    const std::size_t least = minimumBytes(before, cellsOf(session), pen);
    if (step.picture) {
      // libvterm shows no image protocol: the picture comes as braille cells, counted apart.
      std::printf("%-44s %8zu %8zu %7.1f%% braille\n", step.what, sent, least,
                  least == 0 ? 0.0 : 100.0 * (double(sent) - double(least)) / double(least));
      continue;
    }
    sentTotal += sent;
    leastTotal += least;
    if (least == 0) {
      std::printf("%-44s %8zu %8zu %8s\n", step.what, sent, least, sent == 0 ? "-" : "all");
    } else {
      std::printf("%-44s %8zu %8zu %7.1f%%\n", step.what, sent, least,
                  100.0 * (double(sent) - double(least)) / double(least));
    }
  }
  std::printf("%-44s %8zu %8zu %7.1f%%\n\n", "all text steps", sentTotal, leastTotal,
              100.0 * (double(sentTotal) - double(leastTotal)) / double(leastTotal));
}

// Whether the terminal shows the page's glyphs (colors are the color mode's business).
bool showsGlyphsOf(const std::vector<ScreenCell>& cells, const meridante::ScreenState& page) {
  // The cells must come in the frame's row by row order and be at least as many as the frame has.
  const meridante::TerminalFrame frame = meridante::frameFromCells(page);
  for (std::size_t i = 0; i < frame.size(); ++i) {
    if (cells[i].glyph != frame[i].glyph) return false;
  }
  return true;
}

// Fills in only the glyphs and leaves the other members of each cell at their defaults, which is
// enough because the comparison it hands over to looks at nothing else.
bool showsGlyphsOf(const meridante::EmulatedTerminal& terminal, const meridante::ScreenState& page) {
  std::vector<ScreenCell> cells;
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      ScreenCell cell;
      cell.glyph = terminal.glyph(r, c);
      cells.push_back(cell);
    }
  }
  return showsGlyphsOf(cells, page);
}

// The program and the ncurses peer on the same page steps and the same kind of terminal: the
// program in a pty (the 24-bit probe unanswered, so that TERM and COLORTERM decide), the peer
// drawing the same pages, taken from the model, through ncurses with a terminfo entry of the
// same colors.
void pageStepsAgainstNcurses() {
  struct Terminal {
    const char* label;
    const char* term;
    std::optional<std::string> colorterm;
    const char* peerTerm;
  };
  const Terminal terminals[] = {
      {"24-bit color", "xterm-256color", "truecolor", "xterm-direct"},
      {"256 colors", "xterm-256color", std::nullopt, "xterm-256color"},
      {"16 colors", "xterm", std::nullopt, "xterm"},
      {"no back-color erase", "screen", std::nullopt, "screen"},
      {"monochrome", "vt100", std::nullopt, "vt100"},
  };
  const std::vector<meridante::ScreenState> pages = meridante::bench::pagesOfSteps();
  if (pages.size() != std::size(meridante::bench::kPageSteps) + 1) {
    std::fprintf(stderr, "meridante_pty_bench: the model did not reach every page\n");
    std::exit(1);
  }
  std::printf("Page steps, the program and ncurses (bytes; * where the program sends more)\n");
  std::printf("%-40s", "");
  for (const Terminal& t : terminals) std::printf(" %19s", t.label);
  std::printf("\n%-40s", "");
  for (const Terminal& t : terminals) std::printf(" %19s", t.term);
  std::printf("\n");
  std::vector<std::vector<std::size_t>> sent(std::size(terminals)), peer(std::size(terminals));
  for (std::size_t t = 0; t < std::size(terminals); ++t) {
    const Terminal& terminal = terminals[t];
    LaunchOptions options;
    options.environment = {{"TERM", terminal.term}, {"COLORTERM", terminal.colorterm}};
    options.replies = {{"\x1bP$qm\x1b\\", ""}};
    PtySession session(options);
    if (!reachMenu(session) || !session.settle()) fail("no menu", session);
    if (!showsGlyphsOf(cellsOf(session), pages[0])) fail("the model's menu is not the program's", session);
    for (std::size_t i = 0; i < std::size(meridante::bench::kPageSteps); ++i) {
      const std::size_t before = session.bytesReceived();
      settle(session, meridante::bench::kPageSteps[i].keys);
      sent[t].push_back(session.bytesReceived() - before);
      if (!showsGlyphsOf(cellsOf(session), pages[i + 1])) fail("the model's page is not the program's", session);
    }
    const std::vector<std::string> drawn = meridante::bench::ncursesBytes(terminal.peerTerm, pages);
    meridante::EmulatedTerminal emulated(25, 80);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      emulated.write(drawn[i]);
      if (!showsGlyphsOf(emulated, pages[i])) {
        std::fprintf(stderr, "meridante_pty_bench: ncurses on %s does not show page %zu\n", terminal.peerTerm, i);
        std::exit(1);
      }
      if (i > 0) peer[t].push_back(drawn[i].size());
    }
  }
  auto line = [&](const char* what, auto value) {
    std::printf("%-40s", what);
    for (std::size_t t = 0; t < std::size(terminals); ++t) std::printf(" %19s", value(t).c_str());
    std::printf("\n");
  };
  // A step where the program sends more than the peer is marked with a star.
  auto pair = [](std::size_t a, std::size_t b) {
    return std::to_string(a) + " / " + std::to_string(b) + (a > b ? "*" : " ");
  };
  for (std::size_t i = 0; i < std::size(meridante::bench::kPageSteps); ++i) {
    line(meridante::bench::kPageSteps[i].what, [&](std::size_t t) { return pair(sent[t][i], peer[t][i]); });
  }
  std::vector<std::size_t> sentTotal(std::size(terminals)), peerTotal(std::size(terminals));
  for (std::size_t t = 0; t < std::size(terminals); ++t) {
    for (std::size_t i = 0; i < sent[t].size(); ++i) sentTotal[t] += sent[t][i], peerTotal[t] += peer[t][i];
  }
  line("all steps (program / ncurses)", [&](std::size_t t) { return pair(sentTotal[t], peerTotal[t]); });
  line("program : ncurses", [&](std::size_t t) {
    char ratio[16];
    std::snprintf(ratio, sizeof ratio, "%.3f", double(sentTotal[t]) / double(peerTotal[t]));
    return std::string(ratio);
  });
  std::printf("\n");
}

// Latency: from writing a key to the last byte of the frame it brings, over many keys.
void latency(int rounds) {
  PtySession session;
  if (!reachMenu(session)) fail("no menu", session);
  if (!session.settle()) fail("the menu never waits", session);
  std::vector<double> toPage, toMenu, echo;
  // The sample ends at the last output, so the time settle takes to notice the key wait afterwards
  // is not in it.
  auto timed = [&](std::string_view key, std::vector<double>& into) {
    const auto typedAt = Clock::now();
    settle(session, key);
    into.push_back(microseconds(session.lastOutputAt() - typedAt));
  };
  // The second key undoes the first, so every round starts from the menu.
  for (int i = 0; i < rounds; ++i) {
    timed("t", toPage);
    timed(" ", toMenu);
  }
  settle(session, "f");
  for (int i = 0; i < rounds; ++i) {
    // Backspace takes the digit away again, so each echo is measured on the same empty entry and
    // the number never grows.
    timed("1", echo);
    settle(session, "\x1b[3~");  // not timed: Del at the end changes nothing
    settle(session, "\x7f");
  }
  const Spread p = spreadOf(toPage), m = spreadOf(toMenu), e = spreadOf(echo);
  std::printf("Key to finished frame (%d each):  median      p95      max\n", rounds);
  std::printf("  menu -> credits                 %7.0f us %7.0f us %7.0f us\n", p.median, p.p95, p.max);
  std::printf("  credits -> menu                 %7.0f us %7.0f us %7.0f us\n", m.median, m.p95, m.max);
  std::printf("  a digit echoed                  %7.0f us %7.0f us %7.0f us\n\n", e.median, e.p95, e.max);
}

struct Round {
  const char* what;
  std::vector<std::string_view> keys;
};

// Processor time of the program per round trip from the menu through a page and back.
void cpuPerTransition(int rounds) {
  // Each trip must end on the menu, because the next round, and then the next trip, starts in the
  // same session from wherever this one stopped.
  const Round trips[] = {
      {"menu -> credits -> menu", {"t", " "}},
      {"menu -> introduction -> menu", {"i", "p"}},
      {"menu -> direct voltage 1, 2 -> menu", {"c", " ", "p"}},
      {"menu -> frequency, 4, result -> menu", {"f", "4", "\r", "p"}},
      {"menu -> sine plot, 3, plot, 0 -> menu", {"g", "3", "\r", "0", "\r"}},
  };
  PtySession session;
  if (!reachMenu(session)) fail("no menu", session);
  if (!session.settle()) fail("the menu never waits", session);
  std::printf("Processor time per round trip (%d each)\n", rounds);
  for (const Round& trip : trips) {
    const long long before = session.cpuNanoseconds();
    for (int i = 0; i < rounds; ++i) {
      // Keys go one at a time, each waiting for its page to finish; typed together, a page could
      // be left before it was drawn.
      for (std::string_view key : trip.keys) settle(session, key);
    }
    const long long used = session.cpuNanoseconds() - before;
    // Nanoseconds over all rounds become microseconds per round: 60,000,000 ns in 300 rounds is
    // 200.0 us.
    std::printf("  %-40s %8.1f us\n", trip.what, static_cast<double>(used) / rounds / 1000.0);
  }
  std::printf("\n");
}

// Processor time while pages wait for a key, all at once.
void cpuWhileWaiting(std::chrono::seconds span) {
  struct Waiting {
    const char* what;
    std::vector<std::string_view> keys;
  };
  // An empty key list leaves the session on the menu. The order matters: results are matched to
  // these names by index.
  const Waiting pages[] = {
      {"the menu", {}},
      {"a number entry (cursor shown)", {"f", "1"}},
      {"the space wait of the credits", {"t"}},
      {"the sine plot's entry after a plot", {"g", "7", "\r"}},
  };
  // Held by pointer, so a session stays where it is while the list grows.
  std::vector<std::unique_ptr<PtySession>> sessions;
  for (const Waiting& w : pages) {
    sessions.push_back(std::make_unique<PtySession>());
    PtySession& s = *sessions.back();
    if (!reachMenu(s)) fail("no menu", s);
    if (!s.settle()) fail("the menu never waits", s);
    for (std::string_view key : w.keys) settle(s, key);
  }
  // Read only when every session has reached its page and settled, so no drawing is counted. All
  // of them then wait through the same sleep, and four pages take one span instead of four.
  std::vector<long long> before;
  for (auto& s : sessions) before.push_back(s->cpuNanoseconds());
  std::this_thread::sleep_for(span);
  std::printf("Processor time while waiting %lld s\n", static_cast<long long>(span.count()));
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    std::printf("  %-40s %8lld ns\n", pages[i].what, sessions[i]->cpuNanoseconds() - before[i]);
  }
  std::printf("\n");
}

// What a flood of input is made of, 1 MiB of it typed at the menu, none of it a menu key (nor the
// ncurses peer's Ctrl+D).
struct Flood {
  const char* what;
  std::string bytes;
};

constexpr std::size_t kMiB = 1 << 20;

std::string repeatedTo(std::string bytes, std::string_view unit, std::size_t size) {
  while (bytes.size() < size) bytes += unit;
  bytes.resize(size);
  return bytes;
}

std::vector<Flood> floods() {
  constexpr std::string_view kPasteEnd = "\x1b[201~";
  return {
      {"plain keys", repeatedTo("", "bhjklmnqruvwxyz 0123456789", kMiB)},
      // Outside a query a string is no reply: Alt+P, then its body typed.
      {"an unended device control string", repeatedTo("\x1bP1$r", "0;1;2;3;4;5;6;7;8;9;", kMiB)},
      {"a bracketed paste",
       repeatedTo("\x1b[200~", "xyz 0123456789 bhjk\r", kMiB - kPasteEnd.size()) + std::string(kPasteEnd)},
  };
}

struct Intake {
  double mibPerSecond = 0;
  double cpuSecondsPerMiB = 0;
};

// Types bytes from a thread of its own while this one reads what the program writes, then waits
// until `done` holds: how fast the program took them in, and its processor time for them.
Intake takeIn(PtySession& session, std::string_view bytes, const std::function<bool()>& done) {
  const long long cpuBefore = session.cpuNanoseconds();
  const auto start = Clock::now();
  std::atomic<bool> written{false};
  std::thread writer([&] {
    session.type(bytes);
    written = true;
  });
  const auto giveUp = start + 120s;
  while (!written) session.pump(1ms);
  writer.join();
  while (!done()) {
    if (Clock::now() > giveUp) fail("the flood was never taken in", session);
    session.pump(1ms);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double mib = static_cast<double>(bytes.size()) / kMiB;
  return {mib / seconds, static_cast<double>(session.cpuNanoseconds() - cpuBefore) / 1e9 / mib};
}

// The program at the menu (after `keys`) takes in bytes until it waits again with nothing left in
// the terminal.
Intake programTakesIn(std::string_view keys, std::string_view bytes) {
  PtySession session;
  if (!reachMenu(session) || !session.settle()) fail("no menu", session);
  if (!keys.empty()) settle(session, keys);
  const Intake intake =
      takeIn(session, bytes, [&] { return session.pendingInput() == 0 && session.waitingForKeyWithoutDeadline(); });
  if (keys.empty() && !showsMenu(session)) fail("the flood left the menu", session);
  return intake;
}

// 1 MiB typed at the menu until the program waits again with nothing left in the terminal, and
// the same bytes read by the ncurses peer at the same page (which knows no paste or string: to it
// every byte is a key); then the paste into the frequency calculator's entry, which refuses every
// key beyond its 255 characters with a beep.
void inputFloods() {
  const std::vector<meridante::ScreenState> pages = meridante::bench::pagesOfSteps();
  const std::vector<Flood> all = floods();
  std::printf("1 MiB typed at the menu (program / ncurses)   taken in at, MiB/s     processor time per MiB, s\n");
  for (const Flood& flood : all) {
    const Intake program = programTakesIn("", flood.bytes);
    LaunchOptions options;
    options.command = {MERIDANTE_NCURSES_PEER, "--keys"};
    PtySession peerSession(options);
    if (!peerSession.waitUntil([&] { return showsGlyphsOf(cellsOf(peerSession), pages[0]); }))
      fail("the ncurses peer shows no menu", peerSession);
    const Intake peer =
        takeIn(peerSession, flood.bytes + "\x04", [&] { return showsGlyphsOf(cellsOf(peerSession), pages[1]); });
    std::printf("  %-42s %9.2f / %-9.2f %14.3f / %.3f\n", flood.what, program.mibPerSecond, peer.mibPerSecond,
                program.cpuSecondsPerMiB, peer.cpuSecondsPerMiB);
  }
  const Intake entry = programTakesIn("f", all.back().bytes);
  std::printf("  %-42s %9.2f / %-9s %14.3f / -\n\n", "the paste into the frequency entry", entry.mibPerSecond, "-",
              entry.cpuSecondsPerMiB);
}
}  // namespace

int main(int argc, char** argv) {
  // ncurses writes UTF-8 only in a UTF-8 locale.
  std::setlocale(LC_ALL, "C.UTF-8");
  // --quick: fewer repetitions and a one-second wait, to try the driver out.
  const bool quick = argc > 1 && std::string_view(argv[1]) == "--quick";
  if (!systemCallsShown()) {
    std::fputs(
        "meridante_pty_bench: this kernel does not show the system call a process is blocked in "
        "(/proc/PID/syscall), by which the driver tells that the program waits for a key\n",
        stderr);
    return 2;
  }
  // --pages: only the page steps against the ncurses peer.
  if (argc > 1 && std::string_view(argv[1]) == "--pages") {
    pageStepsAgainstNcurses();
    return 0;
  }
  // --input: only the floods of input.
  if (argc > 1 && std::string_view(argv[1]) == "--input") {
    inputFloods();
    return 0;
  }
  startUp(quick ? 3 : 20);
  bytesPerStep();
  pageStepsAgainstNcurses();
  latency(quick ? 20 : 300);
  cpuPerTransition(quick ? 20 : 300);
  cpuWhileWaiting(quick ? std::chrono::seconds(1) : std::chrono::seconds(10));
  inputFloods();
  return 0;
}
