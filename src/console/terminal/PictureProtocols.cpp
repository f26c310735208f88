// The table of picture protocols, checked as it is built.
#include "console/terminal/PictureProtocols.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "console/terminal/ControlSequences.h"
#include "console/terminal/PictureLayers.h"
#include "console/terminal/TerminalReport.h"

namespace meridante {

namespace {

// The device attribute that announces sixel graphics.
constexpr int kSixelAttribute = 4;

using P = PictureProtocol;

// The order of the rows is the order of preference, so moving a row changes which protocol wins
// when a terminal offers several. The table is constexpr so that the assertions below can check it
// while compiling; the lambdas capture nothing, which lets them convert to the row's plain
// function pointers.
constexpr std::array kProtocols = {
    PictureProtocolRow{
        .protocol = P::Kitty,
        .name = "kitty",
        .offered = [](const TerminalAnswers& answers) { return answers.kittyGraphics == true; },
        .query = control::kKittyGraphicsQuery,
        .inCellSize = false,
        .make = [](CellSize, Charset) -> std::unique_ptr<PictureLayer> {
          return std::make_unique<KittyPictureLayer>();
        },
        .helpNote = {},
        .onWindows = false,
    },
    PictureProtocolRow{
        .protocol = P::Sixel,
        .name = "sixel",
        // The first parameter is the terminal's class, the features follow.
        .offered =
            [](const TerminalAnswers& answers) {
              // Absent attributes offer nothing. The size test comes before begin() + 1, which
              // would step past the end of an empty list. Answers 62, 4 offer sixel; a lone 4 is
              // the class and does not.
              const auto& attributes = answers.deviceAttributes;
              return attributes && attributes->size() > 1 &&
                     std::find(attributes->begin() + 1, attributes->end(), kSixelAttribute) != attributes->end();
            },
        .query = {},
        .inCellSize = true,
        .make = [](CellSize cell, Charset) -> std::unique_ptr<PictureLayer> {
          return std::make_unique<SixelPictureLayer>(cell);
        },
        .helpNote = {},
        .onWindows = false,
    },
    // Braille needs Unicode: outside UTF-8 a picture of characters instead, with the DEC set's
    // lines in Latin1, of ASCII alone in Ascii.
    PictureProtocolRow{
        .protocol = P::Braille,
        .name = "braille",
        .offered = nullptr,
        .query = {},
        .inCellSize = false,
        .make = [](CellSize, Charset charset) -> std::unique_ptr<PictureLayer> {
          if (charset != Charset::Utf8) return std::make_unique<CharacterPictureLayer>(charset == Charset::Latin1);
          return std::make_unique<BraillePictureLayer>();
        },
        .helpNote = "fora do UTF-8, caracteres no lugar do braille",
        .onWindows = true,
    },
};

// Compares each row only with those before it, which covers every pair once: three rows make three
// pairs.
constexpr bool eachProtocolOnce() {
  for (std::size_t i = 0; i < kProtocols.size(); ++i) {
    for (std::size_t k = 0; k < i; ++k) {
      if (kProtocols[k].protocol == kProtocols[i].protocol || kProtocols[k].name == kProtocols[i].name) return false;
    }
  }
  return true;
}
static_assert(eachProtocolOnce(), "a protocol or a name in two rows");
// The count of one leaves no other null, so the test of every earlier row can be called.
static_assert(kProtocols.back().offered == nullptr && std::count_if(kProtocols.begin(), kProtocols.end(),
                                                                    [](const auto& row) { return !row.offered; }) == 1,
              "the one protocol that every terminal shows comes last, after every one that must be offered");
static_assert(kProtocols.back().onWindows, "the Windows console shows the protocol of every terminal");

}  // namespace

// The span views static storage, so it stays valid after the call.
std::span<const PictureProtocolRow> pictureProtocols() { return kProtocols; }

// The reference points into the static table; callers may keep it.
const PictureProtocolRow& pictureProtocolRow(PictureProtocol protocol) {
  const auto* row = std::find_if(kProtocols.begin(), kProtocols.end(),
                                 [&](const PictureProtocolRow& r) { return r.protocol == protocol; });
  // The assertions above reject duplicates but not an enumerator left out, so a missing row shows
  // only here, before the end pointer would be dereferenced.
  if (row == kProtocols.end()) std::abort();  // a protocol without its row
  return *row;
}

}  // namespace meridante
