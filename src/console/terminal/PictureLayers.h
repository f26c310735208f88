// The picture of the graphics mode over the text frame: the layer of every protocol, as text cells or an image.
#pragma once

#include <cstdint>
#include <string>

#include "console/PixelBuffer.h"
#include "console/ScreenState.h"
#include "console/terminal/TerminalFrame.h"
#include "console/terminal/TerminalSize.h"

namespace meridante {

// A picture's life on the terminal: shown at every frame of the graphics mode, removed when the
// mode ends, before a child program gets the terminal, and by a signal that ends the program.
class PictureLayer {
 public:
  virtual ~PictureLayer() = default;
  // Called at every frame in the graphics mode, after the cells were made into the frame and
  // before the frame is rendered. May change the cells that the picture covers, and returns the
  // bytes that show the picture, written right after the frame's bytes. changed: the picture
  // differs from the one last shown, or what the terminal shows is unknown (first frame, resize,
  // return from a child program or a stop), so nothing may be taken as already shown.
  virtual std::string show(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool changed) = 0;
  // The graphics mode has ended: the bytes that remove the picture from the terminal.
  virtual std::string remove() = 0;
  // Whether the bytes of remove() erase text cells too, so that the frame is drawn in full after
  // them.
  virtual bool removalErasesText() const { return false; }
  // Whether a picture shown by this layer is on the terminal now.
  virtual bool shown() const { return false; }
  // The bytes that remove a picture wherever the program stands, the text and the cursor left
  // as they are: what a stop or an end by a signal sends first. The same bytes every time, so
  // that they can be kept in fixed storage.
  virtual std::string removalBytes() const { return {}; }
  // A child program gets the terminal with the screen as it is: the bytes that remove a picture
  // that the child's text would not cover. The first frame after the program takes the terminal
  // back shows the picture anew.
  virtual std::string removeForChild() { return {}; }
};

// --- as text cells ---

// Rows 1-22 of the frame become the braille cells of the picture, white on black; the renderer
// then sends only the cells that changed, so the layer itself sends nothing.
class BraillePictureLayer final : public PictureLayer {
 public:
  std::string show(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool changed) override;
  std::string remove() override { return {}; }
};

// Rows 1-22 of the frame become the picture's characters (see characterCells), white on black;
// the renderer then sends only the cells that changed, so the layer itself sends nothing.
class CharacterPictureLayer final : public PictureLayer {
 public:
  // decGraphics: with the DEC set's lines (a Latin-1 terminal); else ASCII alone.
  explicit CharacterPictureLayer(bool decGraphics) : decGraphics_(decGraphics) {}

  std::string show(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool changed) override;
  std::string remove() override { return {}; }

 private:
  bool decGraphics_;
};

// --- as an image ---

// Blanks rows 1-22 of the frame and shows the picture's pixel rows 0-175 as an image with its
// top-left corner at row 1, column 1, as one piece however much changed; an unchanged picture
// sends nothing. The cursor is saved before the image and restored after it, so the renderer's
// next moves start from where it left the cursor.
class ImagePictureLayer : public PictureLayer {
 public:
  std::string show(const ScreenState& screen, TerminalFrame& frame, TerminalSize size, bool changed) final;
  std::string remove() final;
  bool shown() const final { return shown_; }
  std::string removeForChild() final;

 protected:
  // The picture as an image placed at the cursor's cell.
  virtual std::string encode(const PixelBuffer& pixels) const = 0;
  // The bytes that remove the image when the graphics mode ends.
  virtual std::string removeImage() const = 0;
  // The bytes that remove an image that text written over it would not hide: when the terminal
  // became too small and shows the size notice instead of the screen (the notice has cleared the
  // text), when it shows the frame from its second row (repainted in full), and when a child
  // program gets the terminal.
  virtual std::string removeUncoveredImage() const = 0;

 private:
  bool shown_ = false;
};

// The picture as a kitty graphics image placed over the 80 x 22 cells.
class KittyPictureLayer final : public ImagePictureLayer {
 public:
  // The one image's id: a new picture replaces the image of this id, and leaving deletes it.
  static constexpr std::uint32_t kImageId = 6102;

  std::string removalBytes() const override;

 protected:
  std::string encode(const PixelBuffer& pixels) const override;
  std::string removeImage() const override { return removalBytes(); }
  // Text drawn over an image leaves it in place: neither the size notice nor a child program's
  // output would hide it.
  std::string removeUncoveredImage() const override { return removalBytes(); }
};

// The picture as a sixel image of 80 x 22 cells of the terminal's cell size: from row 1 it ends
// above row 23, and the terminal never scrolls for it. A sixel image stays until the text under it
// is erased: leaving erases the screen, and the frame is then drawn in full again.
class SixelPictureLayer final : public ImagePictureLayer {
 public:
  explicit SixelPictureLayer(CellSize cell) : cell_(cell) {}
  bool removalErasesText() const override { return true; }
  // The picture's rows erased, the cursor kept.
  std::string removalBytes() const override;

 protected:
  std::string encode(const PixelBuffer& pixels) const override;
  std::string removeImage() const override;
  // Text written over a sixel image hides it.
  std::string removeUncoveredImage() const override { return {}; }

 private:
  CellSize cell_;
};

}  // namespace meridante
