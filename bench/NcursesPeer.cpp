// The screen states through ncurses: every cell into the window, then one refresh per screen.
#include "NcursesPeer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include "console/terminal/CgaPalette.h"
#include "console/terminal/TerminalFrame.h"

// The library's header defines many short macros: nothing of this file's own after it but code.
#include <curses.h>

namespace meridante::bench {
namespace {

// From this many colors on, colorOf returns the packed RGB value itself as the color number.
constexpr int kDirectColors = 1 << 24;
constexpr int kFirstBright = 8;
constexpr int kLightBackground = 7;

}  // namespace

NcursesPeer::NcursesPeer(const std::string& term, std::FILE* out, std::FILE* in) {
  // A file has no size to ask: the screen's own, from the environment, as ncurses reads it.
  ::setenv("LINES", "25", 1);
  ::setenv("COLUMNS", "80", 1);
  screen_ = newterm(term.c_str(), out, in);
  ::unsetenv("LINES");
  ::unsetenv("COLUMNS");
  // Checked only after both variables are unset, so a failed start does not leave them behind; the
  // destructor does not run after this throw.
  if (screen_ == nullptr) throw std::runtime_error("ncurses has no terminal " + term);
  set_term(screen_);
  noecho();
  cbreak();
  leaveok(stdscr, TRUE);
  // Without color support colors_ stays 0, which lookOf takes as the monochrome case. COLORS has
  // its value only after start_color.
  if (has_colors()) {
    start_color();
    colors_ = COLORS;
  }
}

NcursesPeer::~NcursesPeer() {
  endwin();
  delscreen(screen_);
}

int NcursesPeer::colorOf(int pc) const {
  const auto i = static_cast<std::size_t>(pc);
  // Red goes in the top byte: 170, 85, 0 becomes 0xAA5500.
  if (colors_ >= kDirectColors) return kCgaRgb[i].r << 16 | kCgaRgb[i].g << 8 | kCgaRgb[i].b;
  if (colors_ >= 256) return kXterm256OfPc[i];
  // PC color 12 takes entry 4 of the table and adds 8.
  if (colors_ >= 16) return kAnsiOfPc[i % 8] + (pc >= kFirstBright ? 8 : 0);
  // Colors 4 and 12 give the same number here; lookOf tells them apart with bold.
  return kAnsiOfPc[i % 8];
}

std::pair<unsigned, int> NcursesPeer::lookOf(std::uint8_t attr) {
  const int foreground = foregroundOf(attr);
  const int background = backgroundOf(attr);
  unsigned attributes = blinks(attr) ? A_BLINK : A_NORMAL;
  if (colors_ == 0) {
    if (foreground >= kFirstBright) attributes |= A_BOLD;
    if (background == kLightBackground) attributes |= A_REVERSE;
    return {attributes, 0};
  }
  // Eight colors: the bright eight as bold, as curses programs show them.
  if (colors_ < 16 && foreground >= kFirstBright) attributes |= A_BOLD;
  const std::pair key{colorOf(foreground), colorOf(background)};
  // Each color combination asks ncurses for a pair once; later cells with the same colors find the
  // number in the map.
  auto [it, added] = pairs_.try_emplace(key, 0);
  if (added) it->second = alloc_pair(key.first, key.second);
  return {attributes, it->second};
}

void NcursesPeer::draw(const ScreenState& screen) {
  const TerminalFrame frame = frameFromCells(screen);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const TerminalCell& cell = frame[static_cast<std::size_t>(row) * kColumns + static_cast<std::size_t>(column)];
      const auto [attributes, pair] = lookOf(cell.attr);
      const wchar_t text[] = {static_cast<wchar_t>(cell.glyph), L'\0'};
      cchar_t c;
      setcchar(&c, text, attributes, static_cast<short>(pair), nullptr);
      // The last cell cannot move the cursor on: an error that still puts the cell.
      mvwadd_wch(stdscr, row, column, &c);
    }
  }
  if (screen.cursorShape == CursorShape::Hidden) {
    curs_set(0);
  } else {
    curs_set(screen.cursorShape == CursorShape::Block ? 2 : 1);
    // With leaveok off, the refresh must leave the cursor where wmove puts it.
    leaveok(stdscr, FALSE);
    // The state counts from 1 and ncurses from 0. A column past the last is held at the edge: 81
    // becomes 80, then 79.
    wmove(stdscr, screen.cursorRow - 1, std::min(screen.cursorColumn, kColumns) - 1);
  }
  wrefresh(stdscr);
  leaveok(stdscr, TRUE);
}

void NcursesPeer::waitForKey() { wgetch(stdscr); }

void NcursesPeer::readKeysUntil(int end) {
  keypad(stdscr, TRUE);
  // ERR ends the loop too, or the end of the input would keep it spinning.
  for (int key = wgetch(stdscr); key != end && key != ERR; key = wgetch(stdscr)) {
  }
}

std::vector<std::string> ncursesBytes(const std::string& term, const std::vector<ScreenState>& screens) {
  std::FILE* out = std::tmpfile();
  std::FILE* in = std::fopen("/dev/null", "r");
  if (out == nullptr || in == nullptr) throw std::runtime_error("no file for the ncurses peer");
  std::vector<std::string> bytes;
  {
    // The inner block destroys the peer before the files are closed, since endwin still writes to
    // out. Those closing bytes come after the last chunk and are not returned.
    NcursesPeer peer(term, out, in);
    off_t shown = 0;
    for (const ScreenState& screen : screens) {
      peer.draw(screen);
      std::fflush(out);
      struct stat status {};
      ::fstat(::fileno(out), &status);
      // Only the growth since the previous screen: sizes 5000 then 5600 give a chunk of 600 bytes.
      // A screen that sends nothing still adds an empty string, so results and screens keep the
      // same indexes.
      std::string chunk(static_cast<std::size_t>(status.st_size - shown), '\0');
      // pread leaves the file offset alone, so the next output is still appended at the end.
      if (::pread(::fileno(out), chunk.data(), chunk.size(), shown) != static_cast<ssize_t>(chunk.size())) {
        throw std::runtime_error("the ncurses peer's output could not be read back");
      }
      shown = status.st_size;
      bytes.push_back(std::move(chunk));
    }
  }
  std::fclose(out);
  std::fclose(in);
  return bytes;
}

}  // namespace meridante::bench
