// The start-up queries and the choice of the picture's protocol and cell size.
#include "console/terminal/GraphicsDecision.h"

#include <algorithm>
#include <variant>

#include "console/terminal/ColorMode.h"
#include "console/terminal/ControlSequences.h"

namespace meridante {

namespace {

// Works out which picture protocol and cell size to use from what the terminal says about itself.
// startupQueries builds the bytes to send, answersFrom folds the parsed reports into one
// TerminalAnswers, decideGraphics weighs that against the window size, and makePictureLayer builds
// the layer from the result. Nothing is remembered between these calls, so the caller carries the
// answers and the setup from one to the next.
constexpr CellSize kDefaultCell{8, 16};

CellSize cellSizeOf(const TerminalAnswers& answers, const WindowSize& window) {
  if (const auto& reported = answers.reportedCell; reported && plausibleCellSize(reported->width, reported->height)) {
    return *reported;
  }
  // Keeps zero from being a divisor. The division drops leftover pixels: 805 pixels over 80
  // columns give a width of 10.
  if (window.columns > 0 && window.rows > 0) {
    const CellSize divided{window.pixelWidth / window.columns, window.pixelHeight / window.rows};
    if (plausibleCellSize(divided.width, divided.height)) return divided;
  }
  return kDefaultCell;
}

// The cell size is asked for a forced protocol drawn in it, and, outside a multiplexer, where one
// that may be chosen is.
bool asksCellSize(std::optional<PictureProtocol> forced, bool inMultiplexer) {
  if (forced) return pictureProtocolRow(*forced).inCellSize;
  const auto protocols = pictureProtocols();
  return !inMultiplexer &&
         std::any_of(protocols.begin(), protocols.end(), [](const auto& row) { return row.inCellSize; });
}

}  // namespace

std::string startupQueries(std::optional<PictureProtocol> forced, bool inMultiplexer, bool askTrueColor,
                           bool askStrings) {
  std::string out;
  if (asksCellSize(forced, inMultiplexer)) out += control::kCellSizeQuery;
  if (!inMultiplexer) out += control::kSecondaryAttributesQuery;
  if (askStrings) out += startupStringQueries(forced, inMultiplexer, askTrueColor);
  // Inside a multiplexer with nothing forced, each part above adds nothing, so the closing query
  // is left out too and the result is empty.
  if (!out.empty()) out += control::kDeviceAttributesQuery;
  return out;
}

std::string startupStringQueries(std::optional<PictureProtocol> forced, bool inMultiplexer, bool askTrueColor) {
  std::string out;
  if (askTrueColor && !inMultiplexer) out += control::kTrueColorProbe;
  if (!forced && !inMultiplexer) {
    for (const PictureProtocolRow& row : pictureProtocols()) out += row.query;
  }
  return out;
}

TerminalAnswers answersFrom(std::span<const TerminalReport> reports) {
  TerminalAnswers answers;
  for (const TerminalReport& report : reports) {
    if (const auto* attributes = std::get_if<DeviceAttributes>(&report)) {
      answers.deviceAttributes = attributes->parameters;
    } else if (const auto* secondary = std::get_if<SecondaryAttributes>(&report)) {
      answers.secondaryAttributes = secondary->parameters;
    } else if (const auto* cell = std::get_if<CellSize>(&report)) {
      answers.reportedCell = *cell;
    } else if (const auto* kitty = std::get_if<KittyGraphicsAnswer>(&report)) {
      answers.kittyGraphics = kitty->ok;
    } else if (const auto* status = std::get_if<StatusString>(&report)) {
      // A later status string cannot undo an earlier match: no, yes, no ends as true. The other
      // answers keep the last report of their kind.
      answers.trueColor = answers.trueColor.value_or(false) || carriesTrueColorBack(status->text);
      answers.paletteColor = answers.paletteColor.value_or(false) || carriesPaletteColorBack(status->text);
    }
  }
  return answers;
}

GraphicsSetup decideGraphics(std::optional<PictureProtocol> forced, bool inMultiplexer, const TerminalAnswers& answers,
                             const WindowSize& window) {
  GraphicsSetup setup;
  // Set before the forced return, so a forced protocol gets its cell size too.
  setup.cell = cellSizeOf(answers, window);
  if (forced) {
    setup.protocol = *forced;
    return setup;
  }
  for (const PictureProtocolRow& row : pictureProtocols()) {
    // Table order is preference order. A row without an offered test matches unconditionally, even
    // inside a multiplexer, so rows after it are not reached.
    if (!row.offered || (!inMultiplexer && row.offered(answers))) {
      setup.protocol = row.protocol;
      break;
    }
  }
  return setup;
}

std::unique_ptr<PictureLayer> makePictureLayer(const GraphicsSetup& setup, Charset charset) {
  return pictureProtocolRow(setup.protocol).make(setup.cell, charset);
}

}  // namespace meridante
