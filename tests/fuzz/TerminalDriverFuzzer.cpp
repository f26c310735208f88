// Fuzzes the terminal driver with any screen states, each frame read back through a terminal and held to the model.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "CellLook.h"
#include "ControlForms.h"
#include "DriverSequences.h"
#include "EmulatedTerminal.h"
#include "ExpectedPicture.h"
#include "ShownPicture.h"
#include "console/CodePage860.h"
#include "console/ScreenState.h"
#include "console/Utf8.h"
#include "console/terminal/GraphicsDecision.h"
#include "console/terminal/SizeNotice.h"
#include "console/terminal/TerminalDriver.h"

// A first frame and a run of changed ones, in every color mode, character set and picture
// protocol, with and without back-color erase, on terminals of several sizes: any byte in any
// cell, any attribute, any cursor, any pixels, clears of the whole screen and of part of it, the
// mode changed, the terminal resized, stopped and continued (another program writing meanwhile)
// or handed to a child program and taken back. After every frame the terminal shows the model's
// screen: each cell its glyph as the terminal's set shows it, in its colors, bold, blink and
// reverse video; in the graphics mode the picture over rows 1-22 (the image, read back from the
// sixel or kitty bytes and compared pixel for pixel with the model's, placed at the first cell
// and not drawn over since; or braille dots; or a character in every cell with a lit pixel and
// only there); the cells a child left as they were; the area around the screen in the clear
// colors; the cursor mark where and as it is; in a terminal too small, the notice alone; and the
// terminal never scrolls. The bytes hold only the sequences the driver may send, and a frame
// presented again unchanged sends nothing. In each dialect too: a terminal with or without keypad
// transmit and the program's cursor color, and with any modes found at the start, given back at
// the stop and the hand-over; the Linux console with its own cursor forms and the Windows
// console, each sent only the forms its code or documentation lists.
namespace {

using namespace meridante;
using fuzz::DriverSequences;
using fuzz::DriverSetup;
using fuzz::ReadBytes;
using fuzz::Sender;

// The bytes last sent, shown with a finding; with MERIDANTE_DRIVER_TRACE set, every byte sent
// since the start, each call's bytes after <<0>> (a frame), <<1>> (modes) or <<2>> (another
// program).
std::string lastSent;
const bool kTraceAll = std::getenv("MERIDANTE_DRIVER_TRACE") != nullptr;

[[noreturn]] void fail(const std::string& what) {
  std::string shown;
  for (const char c : lastSent.substr(0, kTraceAll ? std::string::npos : 4000)) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      shown += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", b);
      shown += hex;
    }
  }
  std::fprintf(stderr, "terminal driver fuzzer: %s\nthe bytes last sent: %s\n", what.c_str(), shown.c_str());
  std::abort();
}

class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  unsigned next() { return at_ < size_ ? data_[at_++] : 0; }
  int below(int n) { return static_cast<int>(next() % static_cast<unsigned>(n)); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A small generator for many cells or pixels from one byte.
class Scatter {
 public:
  explicit Scatter(unsigned seed) : state_(seed * 2654435761u + 1) {}
  unsigned next() {
    state_ = state_ * 1103515245u + 12345u;
    return state_ >> 16;
  }

 private:
  std::uint32_t state_;
};

struct Size {
  int columns;
  int rows;
};
constexpr Size kTerminalSizes[] = {{80, 25}, {80, 24}, {100, 30}, {81, 26}, {132, 43}, {79, 25}, {80, 23}, {40, 12}};
// The sixel image's cells; a large one, the costliest, now and then.
constexpr CellSize kCellSizes[] = {{8, 16}, {8, 8},  {10, 20}, {7, 13}, {1, 1},  {3, 5}, {9, 18},  {8, 16},
                                   {8, 17}, {6, 12}, {11, 22}, {2, 3},  {8, 16}, {5, 9}, {12, 25}, {16, 32}};
constexpr PictureProtocol kProtocols[] = {PictureProtocol::Braille, PictureProtocol::Kitty, PictureProtocol::Sixel};
constexpr ColorMode kColorModes[] = {ColorMode::Mono, ColorMode::Ansi16, ColorMode::Ansi256, ColorMode::TrueColor};
constexpr Charset kCharsets[] = {Charset::Utf8, Charset::Latin1, Charset::Ascii};
constexpr TerminalDialect kDialects[] = {TerminalDialect::Terminal, TerminalDialect::LinuxConsole,
                                         TerminalDialect::WindowsConsole};
// Keypad transmit mode as terminfo entries name it (smkx, rmkx): none, xterm's and st's, rxvt's.
struct KeypadForms {
  std::string_view transmit, local;
};
constexpr KeypadForms kKeypadForms[] = {{"", ""}, {"\x1b[?1h\x1b=", "\x1b[?1l\x1b>"}, {"\x1b=", "\x1b>"}};

// What another program may leave on the terminal: text, colors, moves, erases, scroll margins,
// origin and insert mode, the line-drawing set, the cursor's look, wrapping, the other screen.
// clang-format off
constexpr std::string_view kOtherBytes[] = {
    "$ ls\r\n", "\x1b[1;4;31;43m", "\x1b[0m", "\x1b[2J", "\x1b[5;10r", "\x1b[?6h", "\x1b[4h", "\x1b(0lqk", "\x0e",
    "\x1b)0\x0eq", "\x1b[5 q", "\x1b[?25h", "\x1b[?7h", "\x1b[H", "\x1b[12;70H", "\x1b[K", "\x1b[?5h", "\x1b[7m",
    "\x1b[38;5;200;48;2;1;2;3m", "\x1b[?1049h", "\x1b[?1049l", "\x1b[3S", "\x1b[L", "\r\n\r\n\r\n", "x\by",
};
// clang-format on

// What a console takes: every form in its table; the terminals', everything.
bool consoleTakes(TerminalDialect dialect, std::string_view bytes) {
  switch (dialect) {
    case TerminalDialect::Terminal:
      return true;
    case TerminalDialect::LinuxConsole:
      return test::unknownForms(test::kLinuxConsoleForms, bytes).empty();
    case TerminalDialect::WindowsConsole:
      return test::unknownForms(test::kWindowsConsoleForms, bytes).empty();
  }
  return true;
}

// Another program's bytes, of those a console knows: what it does not know, it does nothing with.
std::string otherProgramsBytes(Choices& in, TerminalDialect dialect) {
  std::string out;
  for (int i = 0, n = in.below(6); i < n; ++i) {
    if (in.next() % 3 == 0) {
      for (int k = 0, length = 1 + in.below(40); k < length; ++k) out += static_cast<char>(0x20 + in.below(95));
    } else if (const std::string_view bytes = kOtherBytes[in.next() % std::size(kOtherBytes)];
               consoleTakes(dialect, bytes)) {
      out += bytes;
    }
  }
  return out;
}

class Run {
 public:
  explicit Run(Choices& in)
      : in_(in),
        setup_(readSetup(in)),
        size_(kTerminalSizes[in.next() % std::size(kTerminalSizes)]),
        cell_(kCellSizes[in.next() % std::size(kCellSizes)]),
        terminal_(std::make_unique<EmulatedTerminal>(size_.rows, size_.columns, setup_.charset != Charset::Utf8)),
        sequences_(setup_, size_.columns, size_.rows),
        driver_(setup_.colors, makePictureLayer(GraphicsSetup{setup_.protocol, cell_}, setup_.charset),
                setup_.backColorErase, setup_.traits.dialect) {
    driver_.setCharset(setup_.charset);
    driver_.setTraits(setup_.traits);
    driver_.setFoundModes(setup_.found);
    terminal_->damaged = [this](const VTermRect& rect) { picture_.cover(rect); };
    send(TerminalDriver::startSequence(setup_.traits), Sender::Modes);
  }

  void go() {
    for (int frame = 0; frame < 40 && !in_.empty(); ++frame) {
      change();
      present();
    }
  }

 private:
  static DriverSetup readSetup(Choices& in) {
    const unsigned b = in.next();
    DriverSetup setup;
    setup.colors = kColorModes[b & 3];
    setup.charset = kCharsets[(b >> 2 & 3) % 3];
    setup.protocol = kProtocols[(b >> 4 & 3) % 3];
    setup.backColorErase = (b & 0x40) == 0;
    const unsigned d = in.next();
    setup.traits = traitsOf(kDialects[d % 3], std::nullopt);
    switch (setup.traits.dialect) {
      case TerminalDialect::Terminal: {
        const KeypadForms& keypad = kKeypadForms[(d >> 2) % 3];
        setup.traits.keypadTransmit = keypad.transmit;
        setup.traits.keypadLocal = keypad.local;
        setup.traits.setsCursorColor = (d & 0x10) != 0;
        setup.found = readFoundModes(in);
        break;
      }
      case TerminalDialect::LinuxConsole:
        // Its own cursor forms; no pictures; it answers no mode query.
        setup.protocol = PictureProtocol::Braille;
        break;
      case TerminalDialect::WindowsConsole:
        setup.protocol = PictureProtocol::Braille;
        setup.charset = Charset::Utf8;
        break;
    }
    return setup;
  }

  // A terminal's answers to the mode queries: each mode found on, off, or not told.
  static FoundModes readFoundModes(Choices& in) {
    const unsigned a = in.next();
    const unsigned b = in.next();
    auto told = [](unsigned bits) -> std::optional<bool> {
      if (bits % 3 == 0) return std::nullopt;
      return bits % 3 == 2;
    };
    FoundModes found;
    if (a % 8 < 7) found.cursorStyle = static_cast<int>(a % 8);
    found.cursorBlink = told(a >> 3);
    found.focusReports = told(a >> 5);
    found.bracketedPaste = told(b);
    found.cursorKeysApplication = told(b >> 2);
    found.keypadApplication = told(b >> 4);
    found.autowrap = (b & 0x40) != 0 ? std::optional(false) : std::nullopt;
    found.altSendsEscape = (b & 0x80) != 0 ? std::optional(true) : std::nullopt;
    const unsigned c = in.next();
    found.cursorShown = told(c);
    found.screenReverse = told(c >> 2);
    if ((c & 0x10) != 0) found.cursorColor = "rgb:ffff/0000/0000";
    return found;
  }

  // --- the model's changes ---

  Cell& cellAt(int index) { return screen_.cells[static_cast<std::size_t>(index % (kRows * kColumns))]; }
  void write(int index, std::uint8_t glyph, std::uint8_t attr) { cellAt(index) = Cell{glyph, attr, false}; }
  int anyCell() { return in_.below(kRows) * kColumns + in_.below(kColumns); }

  void change() {
    switch (in_.next() % 13) {
      case 0: {  // a run of cells, each its own
        const int at = anyCell();
        for (int i = 0, n = 1 + in_.below(64); i < n; ++i) {
          const auto glyph = static_cast<std::uint8_t>(in_.next());
          write(at + i, glyph, static_cast<std::uint8_t>(in_.next()));
        }
        break;
      }
      case 1: {  // a run of one glyph in one attribute, as text is printed
        const int at = anyCell();
        const auto glyph = static_cast<std::uint8_t>(in_.next());
        const auto attr = static_cast<std::uint8_t>(in_.next());
        for (int i = 0, n = 1 + in_.below(160); i < n; ++i) write(at + i, glyph, attr);
        break;
      }
      case 2: {  // a block of any cells
        Scatter scatter(in_.next());
        const int top = 1 + in_.below(kRows);
        const int bottom = top + in_.below(kRows - top + 1);
        const int left = 1 + in_.below(kColumns);
        const int right = left + in_.below(kColumns - left + 1);
        const unsigned attrs = in_.next();
        for (int row = top; row <= bottom; ++row) {
          for (int column = left; column <= right; ++column) {
            const unsigned r = scatter.next();
            // A few attributes mostly, as pages have them; any now and then.
            const auto attr = static_cast<std::uint8_t>(r % 5 == 0 ? r >> 8 : (attrs + (r >> 8) % 3 * 0x11) & 0xFF);
            screen_.cell(row, column) = Cell{static_cast<std::uint8_t>(r % 3 == 0 ? ' ' : r >> 4), attr, false};
          }
        }
        break;
      }
      case 3:  // the cursor
        screen_.cursorRow = 1 + in_.below(kRows);
        screen_.cursorColumn = 1 + in_.below(kColumns + 1);
        screen_.cursorShape = static_cast<CursorShape>(in_.below(3));
        break;
      case 4: {  // the whole screen cleared
        const auto attr = static_cast<std::uint8_t>(in_.next());
        clearRows(1, kRows, attr);
        ++screen_.wholeClears;
        if (screen_.mode == ScreenMode::Graphics) screen_.pixels.clear();
        break;
      }
      case 5: {  // a band of rows cleared, as a text viewport is
        const int top = 1 + in_.below(kRows);
        clearRows(top, top + in_.below(kRows - top + 1), static_cast<std::uint8_t>(in_.next()));
        break;
      }
      case 6:  // the other mode, as setScreenMode leaves it
        screen_.mode = screen_.mode == ScreenMode::Text ? ScreenMode::Graphics : ScreenMode::Text;
        clearRows(1, kRows, screen_.mode == ScreenMode::Text ? 0x07 : kGraphicsAttr);
        screen_.clearAttr = 0x07;
        ++screen_.wholeClears;
        screen_.pixels.clear();
        break;
      case 7:
      case 8:
        changePixels();
        break;
      case 9: {  // the rows of a band scrolled up by one
        const int top = 1 + in_.below(kRows);
        const int bottom = top + in_.below(kRows - top + 1);
        const auto attr = static_cast<std::uint8_t>(in_.next());
        for (int row = top; row < bottom; ++row) {
          for (int column = 1; column <= kColumns; ++column) screen_.cell(row, column) = screen_.cell(row + 1, column);
        }
        for (int column = 1; column <= kColumns; ++column) screen_.cell(bottom, column) = Cell{' ', attr, false};
        break;
      }
      case 10:
        resize(kTerminalSizes[in_.next() % std::size(kTerminalSizes)]);
        break;
      case 11:
        stopAndContinue();
        break;
      default:
        if (screen_.mode == ScreenMode::Text && shownMode_ == ScreenMode::Text) runChild();
        break;
    }
  }

  void clearRows(int top, int bottom, std::uint8_t attr) {
    for (int row = top; row <= bottom; ++row) {
      for (int column = 1; column <= kColumns; ++column) screen_.cell(row, column) = Cell{' ', attr, false};
    }
    screen_.clearAttr = attr;
    screen_.surroundLeftByChild = false;
    screen_.cursorRow = top;
    screen_.cursorColumn = 1;
  }

  void changePixels() {
    const int x = in_.below(kPixelWidth);
    const int y = in_.below(kPixelHeight);
    switch (in_.below(4)) {
      case 0:  // a horizontal line
        for (int i = x, end = std::min(kPixelWidth, x + 1 + in_.below(kPixelWidth)); i < end; ++i) {
          screen_.pixels.set(i, y, 1);
        }
        break;
      case 1:  // a vertical line
        for (int i = y, end = std::min(kPixelHeight, y + 1 + in_.below(kPixelHeight)); i < end; ++i) {
          screen_.pixels.set(x, i, 1);
        }
        break;
      case 2: {  // a block of any pixels, lit or not
        Scatter scatter(in_.next());
        const int width = 1 + in_.below(64);
        const int height = 1 + in_.below(64);
        for (int j = y; j < std::min(kPixelHeight, y + height); ++j) {
          for (int i = x; i < std::min(kPixelWidth, x + width); ++i) {
            screen_.pixels.set(i, j, static_cast<std::uint8_t>(scatter.next() >> 7 & 1));
          }
        }
        break;
      }
      default:
        screen_.pixels.set(x, y, static_cast<std::uint8_t>(screen_.pixels.at(x, y) ^ 1));
        break;
    }
  }

  void resize(Size size) {
    size_ = size;
    terminal_->resize(size.rows, size.columns);
    sequences_.resize(size.columns, size.rows);
    // The backend repaints all after a resize.
    driver_.invalidate();
  }

  // A stop as the terminal guard makes it: the picture removed, the terminal given back; another
  // program writes; then the start sequence again, and the whole screen drawn anew.
  void stopAndContinue() {
    if (driver_.showsPicture()) send(driver_.pictureRemovalBytes(), Sender::Modes);
    send(TerminalDriver::endSequence(setup_.found, setup_.traits), Sender::Modes);
    send(otherProgramsBytes(in_, setup_.traits.dialect), Sender::Other);
    send(TerminalDriver::startSequence(setup_.traits), Sender::Modes);
    driver_.invalidate();
  }

  // The shell escape: the terminal handed over, a child writes, the terminal taken back; every
  // cell and the area around the screen are then the child's until the program writes them.
  void runChild() {
    const int row = 1 + in_.below(kRows);
    const int column = 1 + in_.below(kColumns);
    send(driver_.handOver(row, column), Sender::Modes);
    send(otherProgramsBytes(in_, setup_.traits.dialect), Sender::Other);
    send(driver_.takeBack(), Sender::Modes);
    screen_.cells.fill(Cell{' ', 0x07, true});
    screen_.surroundLeftByChild = true;
    screen_.cursorRow = 1 + in_.below(kRows);
    screen_.cursorColumn = 1;
  }

  // --- frames ---

  void present() {
    const bool samePicture =
        screen_.mode == ScreenMode::Graphics && shownMode_ == ScreenMode::Graphics &&
        std::equal(screen_.pixels.row(0), screen_.pixels.row(fuzz::kPictureHeight), shownPixels_.row(0));
    const TerminalSize size{size_.columns, size_.rows, 1};
    const std::string bytes = driver_.present(screen_, size, !samePicture || first_);
    first_ = false;
    scrolled_ = terminal_->scrolledLines();
    // What the terminal shows where the child's cells are, before the frame.
    cellsBefore_.clear();
    if (std::any_of(screen_.cells.begin(), screen_.cells.end(), [](const Cell& c) { return c.leftByChild; })) {
      for (int r = 1; r <= size_.rows; ++r) {
        for (int c = 1; c <= size_.columns; ++c) cellsBefore_.push_back(terminal_->cell(r, c));
      }
    }
    send(bytes, Sender::Frame);
    shownMode_ = screen_.mode;
    shownPixels_ = screen_.pixels;
    check();
    const std::string again = driver_.present(screen_, size, false);
    if (!again.empty()) fail("the same frame again sent " + std::to_string(again.size()) + " bytes");
  }

  void send(std::string_view bytes, Sender sender) {
    if (!kTraceAll) lastSent.clear();
    lastSent += (kTraceAll ? "<<" + std::to_string(static_cast<int>(sender)) + ">>" : "") + std::string(bytes);
    const ReadBytes read = sequences_.read(bytes, sender);
    if (!read.fault.empty()) fail("sent " + read.fault);
    // A console acts only on the forms its code or documentation lists.
    if (sender != Sender::Other && !consoleTakes(setup_.traits.dialect, bytes)) {
      const bool linuxConsole = setup_.traits.dialect == TerminalDialect::LinuxConsole;
      fail("sent " +
           test::unknownForms(linuxConsole ? test::kLinuxConsoleForms : test::kWindowsConsoleForms, bytes).front() +
           ", which the console does not know");
    }
    for (const ReadBytes::Piece& piece : read.pieces) {
      terminal_->write(piece.terminal);
      if (piece.picture.empty()) continue;
      const std::string why =
          picture_.take(piece.picture, VTermPos{terminal_->cursorRow() - 1, terminal_->cursorColumn() - 1});
      if (!why.empty()) fail(why);
    }
  }

  // --- checks ---

  int firstShownRow() const {
    if (size_.rows >= kRows) return 1;
    if (screen_.cursorShape != CursorShape::Hidden && screen_.cursorRow == kRows) return 2;
    for (int column = 1; column <= kColumns; ++column) {
      if (!screen_.cell(kRows, column).leftByChild &&
          test::shownGlyph(kCodePage860[screen_.cell(kRows, column).glyph]) != U' ') {
        return 2;
      }
    }
    return 1;
  }

  void check() {
    if (terminal_->scrolledLines() != scrolled_) fail("the terminal scrolled");
    if (tooSmallForScreen(size_.columns, size_.rows)) {
      checkNotice();
      return;
    }
    const int firstRow = firstShownRow();
    const int lastRow = std::min(kRows, firstRow + size_.rows - 1);
    for (int row = firstRow; row <= lastRow; ++row) {
      for (int column = 1; column <= kColumns; ++column) checkCell(row, column, row - firstRow + 1);
    }
    checkSurround(lastRow - firstRow + 1);
    checkCursor(firstRow);
    checkPicture(screen_.mode == ScreenMode::Graphics && firstRow == 1);
  }

  std::string where(int row, int column) const {
    return "(" + std::to_string(row) + "," + std::to_string(column) + ") in mode " +
           std::to_string(static_cast<int>(setup_.colors)) + ", set " +
           std::to_string(static_cast<int>(setup_.charset)) + ", protocol " +
           std::to_string(static_cast<int>(setup_.protocol)) +
           (setup_.backColorErase ? "" : ", without back-color erase") + ", dialect " +
           std::to_string(static_cast<int>(setup_.traits.dialect)) + ", terminal " + std::to_string(size_.columns) +
           " x " + std::to_string(size_.rows);
  }

  void checkCell(int row, int column, int terminalRow) {
    const Cell& cell = screen_.cell(row, column);
    const VTermScreenCell got = terminal_->cell(terminalRow, column);
    if (cell.leftByChild) {
      // Nothing the program knows is there: the frame leaves it as it was.
      const VTermScreenCell& left =
          cellsBefore_[static_cast<std::size_t>((terminalRow - 1) * size_.columns + column - 1)];
      const bool same = got.chars[0] == left.chars[0] && got.attrs.bold == left.attrs.bold &&
                        got.attrs.blink == left.attrs.blink && got.attrs.reverse == left.attrs.reverse &&
                        vterm_color_is_equal(&got.fg, &left.fg) && vterm_color_is_equal(&got.bg, &left.bg);
      if (!same) fail("the frame wrote the child's cell " + where(row, column));
      return;
    }
    std::string why;
    if (screen_.mode == ScreenMode::Graphics && row <= fuzz::kPictureTextRows) {
      why = pictureCellMismatch(got, row, column);
    } else {
      why = test::mismatch(got, TerminalCell{kCodePage860[cell.glyph], cell.attr}, setup_.colors, setup_.charset);
    }
    if (!why.empty()) {
      fail("cell " + where(row, column) + ", glyph " + std::to_string(cell.glyph) + " attr " +
           std::to_string(cell.attr) + ": " + why);
    }
  }

  // The picture's cells: blank under an image; braille; or a character exactly where a pixel is lit.
  std::string pictureCellMismatch(const VTermScreenCell& got, int row, int column) const {
    if (setup_.protocol != PictureProtocol::Braille) {
      return test::mismatch(got, TerminalCell{U' ', kGraphicsAttr}, setup_.colors, setup_.charset);
    }
    if (setup_.charset == Charset::Utf8) {
      return test::mismatch(got, TerminalCell{fuzz::brailleOf(screen_.pixels, row, column), kGraphicsAttr},
                            setup_.colors);
    }
    const bool lit = fuzz::cellLit(screen_.pixels, row, column);
    const char32_t shown = got.chars[0] == 0 ? U' ' : got.chars[0];
    if ((shown != U' ') != lit) return lit ? "a lit cell shows nothing" : "a dark cell shows a character";
    return test::mismatch(got, TerminalCell{shown, kGraphicsAttr}, setup_.colors);
  }

  // Around the screen in a larger terminal: blank in the clear colors, unless a child left it.
  void checkSurround(int screenRows) {
    if (screen_.surroundLeftByChild) return;
    const int background = backgroundOf(screen_.clearAttr);
    for (int row = 1; row <= size_.rows; ++row) {
      for (int column = row <= screenRows ? kColumns + 1 : 1; column <= size_.columns; ++column) {
        const VTermScreenCell got = terminal_->cell(row, column);
        bool right = (got.chars[0] == 0 || got.chars[0] == U' ') && (got.attrs.blink != 0) == blinks(screen_.clearAttr);
        if (setup_.colors == ColorMode::Mono) {
          right = right && VTERM_COLOR_IS_DEFAULT_BG(&got.bg) && (got.attrs.reverse != 0) == (background == 7);
        } else {
          right = right && got.attrs.reverse == 0 && test::colorIs(got.bg, background, setup_.colors);
        }
        if (!right)
          fail("around the screen " + where(row, column) + ", clear attr " + std::to_string(screen_.clearAttr));
      }
    }
  }

  void checkCursor(int firstRow) {
    if (screen_.cursorShape == CursorShape::Hidden) {
      if (terminal_->cursorVisible()) fail("a hidden cursor shows");
      return;
    }
    const int wantShape =
        screen_.cursorShape == CursorShape::Block ? VTERM_PROP_CURSORSHAPE_BLOCK : VTERM_PROP_CURSORSHAPE_UNDERLINE;
    const int row = std::max(screen_.cursorRow, firstRow) - firstRow + 1;
    const int column = std::min(screen_.cursorColumn, kColumns);
    if (!terminal_->cursorVisible() || terminal_->cursorShape() != wantShape || terminal_->cursorBlinks() ||
        terminal_->cursorRow() != row || terminal_->cursorColumn() != column) {
      fail("the cursor at (" + std::to_string(terminal_->cursorRow()) + "," +
           std::to_string(terminal_->cursorColumn()) + ") instead of " + where(row, column));
    }
  }

  void checkNotice() {
    const std::vector<std::string> lines = sizeNoticeLines(size_.columns, size_.rows);
    for (int row = 1; row <= size_.rows; ++row) {
      std::string want;
      if (row <= static_cast<int>(lines.size())) {
        const std::string encoded = encodeText(lines[static_cast<std::size_t>(row - 1)], setup_.charset);
        if (setup_.charset == Charset::Utf8) {
          want = encoded;
        } else {
          for (const char c : encoded) appendUtf8(want, static_cast<unsigned char>(c));
        }
      }
      if (terminal_->rowText(row, size_.columns) != want) fail("the notice's row " + std::to_string(row) + " wrong");
    }
    if (terminal_->cursorVisible()) fail("a cursor shows with the notice");
    checkPicture(false);
  }

  void checkPicture(bool wanted) {
    const std::string why =
        picture_.mismatch(wanted, setup_.protocol, cell_, screen_.pixels, size_.columns, size_.rows);
    if (!why.empty()) fail(why);
  }

  Choices& in_;
  DriverSetup setup_;
  Size size_;
  CellSize cell_;
  std::unique_ptr<EmulatedTerminal> terminal_;
  DriverSequences sequences_;
  TerminalDriver driver_;
  ScreenState screen_;
  ScreenMode shownMode_ = ScreenMode::Text;
  PixelBuffer shownPixels_;
  bool first_ = true;
  fuzz::ShownPicture picture_;
  // What the terminal showed before the frame, by its rows and columns, while the child's cells
  // are on the screen.
  std::vector<VTermScreenCell> cellsBefore_;
  int scrolled_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Choices in(data, size);
  Run run(in);
  run.go();
  return 0;
}
