// Fuzzes the answers to the start-up queries through the key decoder, the graphics decision and the color decision.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "console/ScreenState.h"
#include "console/terminal/ColorMode.h"
#include "console/terminal/ControlSequences.h"
#include "console/terminal/FoundModes.h"
#include "console/terminal/GraphicsDecision.h"
#include "console/terminal/KeyDecoder.h"
#include "console/terminal/PictureEncoders.h"
#include "console/terminal/TerminalDriver.h"

// Whatever the terminal answers, and however its answer comes apart (each byte within the
// second that a reply waits): the answers are read the same, and no key comes of well-formed
// answers (the replies a terminal gives to the queries sent, numbers of any length included); the
// cell size is plausible; kitty graphics only when forced or after the kitty query's OK, and never
// inside a multiplexer unless forced; braille inside a multiplexer; the colors raised to 24-bit
// only when the probe was sent and came back, never lowered; the cursor style found is one that
// DECSCUSR takes; and the frames of the lesson's screens in the mode decided are bounded.
namespace {

using namespace meridante;

class Choices {
 public:
  Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  unsigned next() { return at_ < size_ ? data_[at_++] : 0; }
  unsigned word() {
    unsigned w = 0;
    for (int i = 0; i < 4; ++i) w = w << 8 | next();
    return w;
  }
  // A parameter as a terminal may write it: small mostly, some large, some beyond every limit,
  // some of more than 20 digits.
  std::string number() {
    switch (next() % 5) {
      case 0:
        return std::to_string(next() % 10);
      case 1:
        return std::to_string(next());
      case 2:
        return std::to_string(next() * 256 + next());
      case 3:
        return std::to_string(word());
      default: {
        std::string digits(21 + next() % 20, '0');
        for (char& digit : digits) digit = static_cast<char>('0' + next() % 10);
        return digits;
      }
    }
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

struct Answer {
  std::string bytes;
  // A reply that a terminal gives to one of the queries sent.
  bool wellFormed = true;
};

// One answer a terminal may give, or bytes of no answer at all. A cursor position report is an
// answer only while one is expected: once.
Answer nextAnswer(Choices& in, bool& cursorReported) {
  std::string out;
  switch (in.next() % 9) {
    case 0:
      out = "\x1b[?";
      for (unsigned i = 0, n = in.next() % 6; i < n; ++i) out += (i ? ";" : "") + in.number();
      return {out + "c"};
    case 1:
      return {"\x1b[" + std::to_string(in.next() % 2 ? 6 : 4) + ";" + in.number() + ";" + in.number() + "t"};
    case 2: {
      // DECRQSS: the color probe's SGR, the cursor style, or anything of their characters.
      // clang-format off
      static constexpr std::string_view kSettings[] = {"0;48:2::1:2:3m", "48:2:1:2:3m", "48;2;1;2;3m", "0m",
                                                       "48:2::1:2m",     "38;2;1;2;3m", "2 q",         "0 q",
                                                       "6 q",            "7 q",         " q",          ""};
      // clang-format on
      out = in.next() % 4 ? "\x1bP1$r" : "\x1bP0$r";
      if (in.next() % 2) {
        out += kSettings[in.next() % std::size(kSettings)];
      } else {
        for (unsigned i = 0, n = in.next() % 12; i < n; ++i) out += ";:0123456789 mq"[in.next() % 15];
      }
      return {out + (in.next() % 2 ? "\x1b\\" : "\x07")};
    }
    case 3:
      out = "\x1b_Gi=31";
      out += in.next() % 2 ? ";OK" : ";ENOENT:no";
      return {out + "\x1b\\"};
    case 4: {
      const bool expected = !cursorReported;
      cursorReported = true;
      return {"\x1b[" + in.number() + ";" + in.number() + "R", expected};
    }
    case 5:
      return {"\x1b]11;rgb:0000/0000/0000\x1b\\"};
    case 6: {
      // DECRQM: a mode asked at start, or any; its state.
      static constexpr int kModes[] = {25, 1036, 7, 5, 1, 66, 1049};
      const std::string mode = in.next() % 2 ? std::to_string(kModes[in.next() % std::size(kModes)]) : in.number();
      return {"\x1b[?" + mode + ";" + (in.next() % 2 ? std::to_string(in.next() % 5) : in.number()) + "$y"};
    }
    default:
      for (unsigned i = 0, n = in.next() % 6; i < n; ++i) out += static_cast<char>(in.next());
      return {out, false};
  }
}

// The reports that the answers make; `keys` counts the keys that come of them.
std::vector<TerminalReport> readAnswers(std::string_view bytes, Choices* split, std::size_t& keys) {
  KeyDecoder decoder;
  decoder.expectReplies(true);
  decoder.expectCursorReport();
  std::int64_t now = 0;
  if (split == nullptr) {
    decoder.feed(bytes, now);
  } else {
    for (std::size_t i = 0; i < bytes.size();) {
      const std::size_t length = 1 + split->next() % 4;
      decoder.feed(bytes.substr(i, length), now);
      i += length;
      now += split->next() % 4 * 333;  // 0 to 999 ms
      if (const auto due = decoder.deadline(); due && *due <= now) decoder.tick(*due);
    }
  }
  decoder.tick(now + KeyDecoder::kSequenceTimeoutMs);
  std::vector<TerminalReport> reports;
  while (auto report = decoder.nextReport()) reports.push_back(std::move(*report));
  while (decoder.nextKey()) ++keys;
  return reports;
}

ScreenState plotScreen() {
  ScreenState screen;
  screen.mode = ScreenMode::Graphics;
  for (int x = 0; x < kPixelWidth; ++x) screen.pixels.set(x, (x * 7) % kPicturePixelRows, 1);
  for (int column = 1; column <= kColumns; ++column) screen.cell(23, column) = Cell{'8', 0x0F};
  return screen;
}

ScreenState textScreen() {
  ScreenState screen;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      screen.cell(row, column) = Cell{static_cast<std::uint8_t>(0xB0 + (row + column) % 40),
                                      static_cast<std::uint8_t>((row * 16 + column) & 0xFF)};
    }
  }
  return screen;
}

// Generous bounds, far below what a cell size taken from a hostile answer would give.
constexpr std::size_t kMaxTextFrame = 400'000;
constexpr std::size_t kMaxPictureFrame = 8'000'000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  Choices in(data, size);
  const unsigned setup = in.next();
  static constexpr std::optional<PictureProtocol> kForced[] = {std::nullopt, PictureProtocol::Kitty,
                                                               PictureProtocol::Sixel, PictureProtocol::Braille};
  const std::optional<PictureProtocol> forced = kForced[setup % 4];
  const bool inMultiplexer = setup & 4;
  const std::optional<ColorMode> given =
      setup & 8 ? std::optional<ColorMode>(static_cast<ColorMode>(setup >> 4 & 3)) : std::nullopt;
  static constexpr std::optional<std::string_view> kTerms[] = {"xterm-256color", "xterm", "vt100", "screen",
                                                               "", std::nullopt, "linux-m", "kitty"};
  static constexpr std::optional<std::string_view> kColorTerms[] = {std::nullopt, "truecolor", "24bit", "yes"};
  const unsigned env = in.next();
  const ColorMode chosen =
      given.value_or(chooseColorMode(kTerms[env % 8], kColorTerms[env >> 3 & 3],
                                     env & 0x20 ? std::optional<std::string_view>("1") : std::nullopt,
                                     env & 0x40 ? std::optional<int>(static_cast<int>(in.next())) : std::nullopt));
  const bool askTrueColor = asksForTrueColor(given.has_value(), chosen);
  const std::string queries = startupQueries(forced, inMultiplexer, askTrueColor);
  const bool probed = queries.find(control::kTrueColorProbe) != std::string::npos;
  const bool kittyAsked = queries.find(control::kKittyGraphicsQuery) != std::string::npos;
  WindowSize window;
  window.columns = static_cast<int>(in.next());
  window.rows = static_cast<int>(in.next());
  window.pixelWidth = static_cast<int>(in.word() & 0x7FFFFFFF);
  window.pixelHeight = static_cast<int>(in.word() & 0x7FFFFFFF);

  std::string answers;
  bool wellFormed = true;
  bool cursorReported = false;
  for (int i = 0; i < 16 && !in.empty(); ++i) {
    const Answer answer = nextAnswer(in, cursorReported);
    answers += answer.bytes;
    wellFormed = wellFormed && answer.wellFormed;
  }
  std::size_t keys = 0;
  const std::vector<TerminalReport> reports = readAnswers(answers, nullptr, keys);
  std::size_t splitKeys = 0;
  if (reports != readAnswers(answers, &in, splitKeys)) std::abort();
  if (wellFormed && (keys > 0 || splitKeys > 0)) std::abort();
  const FoundModes found = foundModesFrom(reports);
  if (found.cursorStyle && (*found.cursorStyle < 0 || *found.cursorStyle > 6)) std::abort();

  const TerminalAnswers told = answersFrom(reports);
  const GraphicsSetup graphics = decideGraphics(forced, inMultiplexer, told, window);
  if (!plausibleCellSize(graphics.cell.width, graphics.cell.height)) std::abort();
  if (forced && graphics.protocol != *forced) std::abort();
  if (!forced && inMultiplexer && graphics.protocol != PictureProtocol::Braille) std::abort();
  if (!forced && graphics.protocol == PictureProtocol::Kitty) {
    bool ok = false;
    for (const TerminalReport& r : reports) {
      const auto* kitty = std::get_if<KittyGraphicsAnswer>(&r);
      ok = ok || (kitty != nullptr && kitty->ok);
    }
    if (!ok || !kittyAsked) std::abort();
  }

  const ColorMode colors = colorModeAfterAnswer(chosen, probed, told.trueColor);
  if (colors != chosen && (colors != ColorMode::TrueColor || !probed || told.trueColor != true)) std::abort();
  if (given && colors != *given) std::abort();

  TerminalDriver driver(colors, makePictureLayer(graphics));
  const TerminalSize terminal{};
  if (driver.present(textScreen(), terminal).size() > kMaxTextFrame) std::abort();
  // The picture costs the most to encode at a large cell: shown in some runs only.
  if (setup & 0x40 && driver.present(plotScreen(), terminal).size() > kMaxPictureFrame) std::abort();
  return 0;
}
