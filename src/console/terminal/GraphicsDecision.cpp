// The start-up queries and the choice of the picture's protocol and cell size.
#include "console/terminal/GraphicsDecision.h"

#include <algorithm>
#include <variant>

#include "console/terminal/ControlSequences.h"
#include "console/terminal/TrueColorProbe.h"

namespace meridante {

namespace {

// The device attribute that announces sixel graphics.
constexpr int kSixelAttribute = 4;
constexpr CellSize kDefaultCell{8, 16};

bool listsSixel(const std::vector<int>& attributes) {
  // The first parameter is the terminal's class, the features follow.
  return attributes.size() > 1 && std::find(attributes.begin() + 1, attributes.end(), kSixelAttribute) != attributes.end();
}

CellSize cellSizeOf(const TerminalAnswers& answers, const WindowSize& window) {
  if (const auto& reported = answers.reportedCell; reported && plausibleCellSize(reported->width, reported->height)) {
    return *reported;
  }
  if (window.columns > 0 && window.rows > 0) {
    const CellSize divided{window.pixelWidth / window.columns, window.pixelHeight / window.rows};
    if (plausibleCellSize(divided.width, divided.height)) return divided;
  }
  return kDefaultCell;
}

bool asksGraphics(std::optional<PictureProtocol> forced, bool inMultiplexer) {
  return forced == PictureProtocol::Sixel || (!forced && !inMultiplexer);
}

}  // namespace

std::string startupQueries(std::optional<PictureProtocol> forced, bool inMultiplexer, bool askTrueColor,
                           bool askStrings) {
  std::string out;
  if (asksGraphics(forced, inMultiplexer)) out += control::kCellSizeQuery;
  if (!inMultiplexer) out += control::kSecondaryAttributesQuery;
  if (askStrings) out += startupStringQueries(forced, inMultiplexer, askTrueColor);
  if (!out.empty()) out += control::kDeviceAttributesQuery;
  return out;
}

std::string startupStringQueries(std::optional<PictureProtocol> forced, bool inMultiplexer, bool askTrueColor) {
  std::string out;
  if (askTrueColor && !inMultiplexer) out += control::kTrueColorProbe;
  if (asksGraphics(forced, inMultiplexer) && !forced) out += control::kKittyGraphicsQuery;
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
      answers.trueColor = answers.trueColor.value_or(false) || carriesTrueColorBack(status->text);
      answers.paletteColor = answers.paletteColor.value_or(false) || carriesPaletteColorBack(status->text);
    }
  }
  return answers;
}

GraphicsSetup decideGraphics(std::optional<PictureProtocol> forced, bool inMultiplexer, const TerminalAnswers& answers,
                             const WindowSize& window) {
  GraphicsSetup setup;
  setup.cell = cellSizeOf(answers, window);
  if (forced) {
    setup.protocol = *forced;
  } else if (inMultiplexer) {
    setup.protocol = PictureProtocol::Braille;
  } else if (answers.kittyGraphics == true) {
    setup.protocol = PictureProtocol::Kitty;
  } else if (answers.deviceAttributes && listsSixel(*answers.deviceAttributes)) {
    setup.protocol = PictureProtocol::Sixel;
  }
  return setup;
}

}  // namespace meridante
