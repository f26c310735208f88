// The sine plot's picture as the model draws it, for the browser tests to compare the page with.
// Usage: meridante_plot_reference N: pixel rows 0-175 of the plot of N, one line of 640 '0'/'1'
// characters per row. With --sixel W H after N: the same picture as the sixel image for cells of
// W x H pixels, as the terminal program would send it (for measuring the page's two ways).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "FakePlatform.h"
#include "calc/SinePlot.h"
#include "console/terminal/PictureEncoders.h"

int main(int argc, char** argv) {
  using namespace meridante;
  const bool sixel = argc == 5 && std::string_view(argv[2]) == "--sixel";
  if (argc != 2 && !sixel) {
    std::fputs("uso: meridante_plot_reference N [--sixel LARGURA ALTURA]\n", stderr);
    return 2;
  }
  testing::ConsoleFixture f;
  f.fake.keyboard.type(std::string(argv[1]) + "\r");
  try {
    runSinePlot(f.console);
  } catch (const testing::KeysExhausted&) {
    // Waiting for the next value, with the plot of this one on the screen.
  }
  const PixelBuffer& pixels = f.fake.display.last.pixels;
  if (sixel) {
    std::fputs(encodeSixel(pixels, std::atoi(argv[3]), std::atoi(argv[4])).c_str(), stdout);
    return 0;
  }
  std::string line(kPixelWidth, '0');
  for (int y = 0; y < kPicturePixelRows; ++y) {
    for (int x = 0; x < kPixelWidth; ++x) line[static_cast<std::size_t>(x)] = pixels.at(x, y) ? '1' : '0';
    std::puts(line.c_str());
  }
  return 0;
}
