// A port whose display is a terminal: every frame through the one terminal driver, written as bytes.
#pragma once

#include <memory>
#include <string_view>

#include "console/backend/BackendPort.h"
#include "console/terminal/Charset.h"
#include "console/terminal/ColorMode.h"
#include "console/terminal/PictureLayers.h"
#include "console/terminal/TerminalDriver.h"

namespace meridante {

// The display half of a terminal's port; the platform adds its input, its waits and its writes.
class TerminalPort : public BackendPort {
 public:
  TerminalPort(ColorMode colors, std::unique_ptr<PictureLayer> picture, bool backColorErase,
               TerminalDialect dialect = TerminalDialect::Terminal);

  bool show(const ScreenState& frame, const FrameChange& change) override;
  bool beep() override;
  // Sends bytes to the terminal at once (a query, a clear after a child); false when it is gone.
  bool send(std::string_view bytes) { return write(bytes); }
  // The driver's hand-over bytes, then the keyboard's settings given to the child.
  bool handOver(int row, int column) override;
  bool takeBackDisplay() override;

  // The layer that shows the picture, the colors and the character set, from now on: before the
  // first frame.
  virtual void setPictureLayer(std::unique_ptr<PictureLayer> layer);
  void setColorMode(ColorMode colors) { driver_.setColorMode(colors); }
  virtual void setCharset(Charset charset) { driver_.setCharset(charset); }
  // The terminal's output processing turns a line feed into a carriage return and a line feed.
  void setLineFeedReturns(bool returns) { driver_.setLineFeedReturns(returns); }
  // The terminal's modes as it told them at start: given back at the end and to a child.
  virtual void setFoundModes(const FoundModes& found) { driver_.setFoundModes(found); }
  // How the terminal is driven from now on (see TerminalTraits).
  virtual void setTraits(const TerminalTraits& traits) { driver_.setTraits(traits); }

 protected:
  // Writes all of bytes to the terminal; false when it is gone.
  virtual bool write(std::string_view bytes) = 0;
  // Writes the bytes of a frame; a platform may note what they leave on the terminal.
  virtual bool writeFrame(std::string_view bytes) { return write(bytes); }
  // Gives the keyboard's own settings to a child program.
  virtual void handOverInput() {}

  const TerminalDriver& driver() const { return driver_; }

 private:
  TerminalDriver driver_;
};

}  // namespace meridante
