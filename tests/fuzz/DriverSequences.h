// The bytes the terminal driver may send, by its setup: a reader that names the first other, and what a terminal shows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/Cell.h"
#include "console/Utf8.h"
#include "console/terminal/CgaPalette.h"
#include "console/terminal/Charset.h"
#include "console/terminal/ColorMode.h"
#include "console/terminal/FoundModes.h"
#include "console/terminal/ProgramOptions.h"
#include "console/terminal/TerminalDriver.h"
#include "console/terminal/TerminalTraits.h"

namespace meridante::fuzz {

struct DriverSetup {
  ColorMode colors = ColorMode::Ansi16;
  Charset charset = Charset::Utf8;
  PictureProtocol protocol = PictureProtocol::Braille;
  bool backColorErase = true;
  // The dialect, keypad transmit, the console's cursor forms, the cursor's color.
  TerminalTraits traits{};
  // What the terminal told of its modes at the start, given back at the end and the hand-over.
  FoundModes found{};
};

// Where bytes come from: a frame; the driver's bytes that also set and give back the terminal's
// modes (the start and the end, a hand-over and a take-back, a stop); or another program, whose
// bytes are not checked.
enum class Sender { Frame, Modes, Other };

// Bytes read: what a terminal is to be given, in order, and the picture strings between them.
struct ReadBytes {
  struct Piece {
    std::string terminal;  // for the terminal emulator
    std::string picture;   // a picture string (ESC P ... ESC \ or ESC _ G ... ESC \), or none
  };
  std::vector<Piece> pieces;
  std::string fault;  // the first thing the driver may not send; empty when none
};

// Reads the bytes sent to one terminal, keeping its pen (SGR) across calls. A libvterm erase copies
// the whole pen into the cells it erases; a terminal gives them the pen's background and nothing
// else, or with no back-color erase the default background: the erases go to the emulator in
// that pen, the pen restored after them.
class DriverSequences {
 public:
  DriverSequences(DriverSetup setup, int columns, int rows) : setup_(setup), columns_(columns), rows_(rows) {}
  void resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
  }

  ReadBytes read(std::string_view bytes, Sender sender) {
    ReadBytes out;
    out.pieces.emplace_back();
    sender_ = sender;
    for (std::size_t i = 0; i < bytes.size() && out.fault.empty();) {
      const std::size_t start = i;
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      std::string& terminal = out.pieces.back().terminal;
      if (c == 0x1B) {
        if (i + 1 >= bytes.size()) {
          out.fault = "an ESC at the end";
          break;
        }
        const char next = bytes[i + 1];
        if (next == '[') {
          i = readCsi(bytes, i, terminal, out.fault);
          continue;
        }
        if (next == ']') {
          // OSC: only the cursor's color, set or reset, with the modes.
          const std::size_t bell = bytes.find('\a', i);
          const std::size_t st = bytes.find("\x1b\\", i);
          const std::size_t end =
              std::min(bell == std::string_view::npos ? bell : bell + 1, st == std::string_view::npos ? st : st + 2);
          if (end == std::string_view::npos) {
            out.fault = "a string without its end";
            break;
          }
          const std::string_view string = bytes.substr(i, end - i);
          if (sender_ != Sender::Other && !cursorColorAllowed(string)) out.fault = "the string " + std::string(string);
          terminal.append(string);
          i = end;
          continue;
        }
        if (next == 'P' || next == '_') {
          const std::size_t end = bytes.find("\x1b\\", i);
          if (end == std::string_view::npos) {
            out.fault = "a string without its end";
            break;
          }
          const std::string_view string = bytes.substr(i, end + 2 - i);
          checkPicture(string, out.fault);
          out.pieces.push_back({{}, std::string(string)});
          out.pieces.emplace_back();
          i = end + 2;
          continue;
        }
        i += 2;
        if (next == '(' && i < bytes.size()) ++i;
        const std::string_view escape = bytes.substr(start + 1, i - start - 1);
        if (!escapeAllowed(escape)) out.fault = "ESC " + std::string(escape);
        terminal.append(bytes.substr(start, i - start));
        continue;
      }
      if (c < 0x20 || c == 0x7F) {
        const bool allowed = c == '\r' || c == '\n' || c == '\b' || (c == 0x0F && sender_ != Sender::Frame);
        if (!allowed && sender_ != Sender::Other) out.fault = "control character " + std::to_string(c);
        terminal += static_cast<char>(c);
        ++i;
        continue;
      }
      // Text: each character as the terminal's set has it.
      if (setup_.charset == Charset::Utf8) {
        const std::optional<char32_t> decoded = decodeUtf8(bytes, i);
        if (!decoded) {
          if (sender_ != Sender::Other) out.fault = "malformed UTF-8";
          i = std::max(i, start + 1);
        } else if (sender_ != Sender::Other && ((*decoded >= 0x7F && *decoded <= 0xA0) || *decoded > 0x10FFFF)) {
          out.fault = "a control character of UTF-8";
        }
      } else {
        ++i;
        const bool ascii = c < 0x7F;
        if (sender_ != Sender::Other && !ascii && (setup_.charset == Charset::Ascii || c <= 0xA0)) {
          out.fault = "byte " + std::to_string(c) + " in this set";
        }
      }
      terminal.append(bytes.substr(start, i - start));
    }
    return out;
  }

 private:
  bool images() const { return setup_.protocol != PictureProtocol::Braille; }

  bool escapeAllowed(std::string_view escape) const {
    if (sender_ == Sender::Other) return true;
    if (escape == "7" || escape == "8") return images();
    if (escape == "(B") return setup_.charset != Charset::Utf8 || sender_ == Sender::Modes;
    if (escape == "(0") return setup_.charset == Charset::Latin1;
    if (escape == ">" || escape == "=") return sender_ == Sender::Modes;
    return false;
  }

  // The cursor's color: the program's own while it runs, where it sets one; at the end, the color
  // found, or the terminal's own where none was found.
  bool cursorColorAllowed(std::string_view string) const {
    if (sender_ != Sender::Modes || !setup_.traits.setsCursorColor) return false;
    if (string == TerminalDriver::cursorColorSequence()) return true;
    if (!setup_.found.cursorColor) return string == "\x1b]112\a";
    return string == "\x1b]12;" + *setup_.found.cursorColor + "\x1b\\";
  }

  void checkPicture(std::string_view string, std::string& fault) const {
    if (sender_ == Sender::Other) return;
    if (string[1] == 'P') {
      if (setup_.protocol != PictureProtocol::Sixel || sender_ != Sender::Frame) fault = "a device control string";
      if (!string.starts_with("\x1bP0;0;0q")) fault = "a device control string other than the sixel image";
      return;
    }
    // Kitty: an image transmitted and shown, or deleted, and no reply asked for (q=2).
    if (setup_.protocol != PictureProtocol::Kitty || !string.starts_with("\x1b_G")) {
      fault = "an application program command";
      return;
    }
    const std::string_view keys = string.substr(3, string.find(';') - 3);
    const bool first = keys.find("a=") != std::string_view::npos;
    const bool quiet = keys.find("q=2") != std::string_view::npos;
    const bool chunk = keys == "m=0" || keys == "m=1";
    if ((first && !quiet) || (!first && !chunk)) fault = "a kitty command that the terminal answers";
    if (sender_ == Sender::Modes && keys.find("a=d") == std::string_view::npos) fault = "an image sent with the modes";
  }

  // CSI: an optional private marker, parameters, intermediate bytes, the final byte.
  std::size_t readCsi(std::string_view bytes, std::size_t at, std::string& terminal, std::string& fault) {
    std::size_t i = at + 2;
    std::string marker;
    if (i < bytes.size() && bytes[i] >= '<' && bytes[i] <= '?') marker = bytes[i++];
    const std::size_t paramsStart = i;
    while (i < bytes.size() && ((bytes[i] >= '0' && bytes[i] <= '9') || bytes[i] == ';' || bytes[i] == ':')) ++i;
    const std::string params(bytes.substr(paramsStart, i - paramsStart));
    const std::size_t intermediatesStart = i;
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
    const std::string intermediates(bytes.substr(intermediatesStart, i - intermediatesStart));
    if (i >= bytes.size() || bytes[i] < 0x40 || bytes[i] > 0x7E) {
      if (sender_ != Sender::Other) fault = "a control sequence cut short";
      terminal.append(bytes.substr(at, i - at));
      return i;
    }
    const char final = bytes[i++];
    const std::string_view sequence = bytes.substr(at, i - at);
    const std::string body = marker + params + intermediates + final;
    if (marker.empty() && intermediates.empty() && final == 'm') {
      readSgr(params, fault);
      terminal.append(sequence);
      return i;
    }
    if (sender_ != Sender::Other) {
      if (!csiAllowed(marker, params, intermediates, final)) fault = "CSI " + body;
    }
    // The Linux console's cursor types as the emulator knows them: its default, an underline, and
    // its block, both steady.
    if (marker == "?" && final == 'c' && setup_.traits.dialect == TerminalDialect::LinuxConsole) {
      terminal += params == "8" ? "\x1b[2 q" : "\x1b[4 q";
      return i;
    }
    const bool erase = marker.empty() && intermediates.empty() && (final == 'J' || final == 'K' || final == 'X');
    if (!erase) {
      terminal.append(sequence);
      return i;
    }
    if (sender_ != Sender::Other && !penKnown_) fault = "an erase in the pen another program left";
    // The erase as a terminal makes it: the background alone, or the default one.
    terminal += "\x1b[0";
    if (setup_.backColorErase && !pen_.background.empty()) terminal += ";" + pen_.background;
    terminal += "m";
    terminal.append(sequence);
    terminal += "\x1b[" + pen_.parameters() + "m";
    return i;
  }

  // The parameters as numbers: kEmpty for an empty one, -1 for one that is not a plain number.
  static constexpr int kEmpty = -2;
  static std::vector<int> numbers(const std::string& params) {
    std::vector<int> out;
    if (params.empty()) return out;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = params.find(';', start);
      const std::string field = params.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (field.empty()) {
        out.push_back(kEmpty);
      } else {
        out.push_back(field.size() > 6 || field.find(':') != std::string::npos ? -1 : std::stoi(field));
      }
      if (end == std::string::npos) return out;
      start = end + 1;
    }
  }

  bool csiAllowed(const std::string& marker, const std::string& params, const std::string& intermediates,
                  char final) const {
    const std::vector<int> n = numbers(params);
    auto within = [&](std::size_t k, int limit) {
      return k >= n.size() || n[k] == kEmpty || (n[k] >= 1 && n[k] <= limit);
    };
    if (marker.empty() && intermediates.empty()) {
      switch (final) {
        case 'H':
          // Frames within the terminal; the fixed bytes of a stop within the screen, whatever size
          // the terminal has by then.
          if (sender_ == Sender::Modes) return n.size() <= 2 && within(0, kRows) && within(1, kColumns);
          return n.size() <= 2 && within(0, rows_) && within(1, columns_);
        case 'C':
        case 'D':
          return n.size() <= 1 && within(0, columns_);
        case 'X':
          return setup_.backColorErase && n.size() <= 1 && within(0, columns_);
        case 'K':
          return params.empty();
        case 'J':
          return params.empty() || params == "2" || (params == "1" && sender_ == Sender::Modes);
        case 'r':
          return params.empty();
        case 'l':
          return params == "4" && sender_ == Sender::Modes;
        default:
          return false;
      }
    }
    if (intermediates == " " && final == 'q' && marker.empty()) {
      if (sender_ == Sender::Modes) return n.size() == 1 && n[0] >= 0 && n[0] <= 6;
      return params == "2" || params == "4";
    }
    if (!intermediates.empty()) return false;
    if (marker == "?" && params == "25" && (final == 'h' || final == 'l')) return true;
    // The Linux console's cursor types, in frames too: its underline and its block.
    if (marker == "?" && final == 'c' && (params == "0" || params == "8")) {
      return setup_.traits.dialect == TerminalDialect::LinuxConsole;
    }
    if (sender_ != Sender::Modes) return false;
    // The start, the end and the hand-over: modes set and given back.
    static constexpr std::string_view kModes[] = {"?6l",    "?69l",   "?5l",    "?5h",    "?1036h", "?1036l", "?7l",
                                                  "?7h",    "?9l",    "?1000l", "?1001l", "?1002l", "?1003l", "?1005l",
                                                  "?1006l", "?1015l", ">0u",    "<u",     "?1049l", "?1l",    "?1004l",
                                                  "?1004h", "?2004l", "?2004h", "?12l",   "?12h",   "?1h"};
    const std::string body = marker + params + final;
    return std::find(std::begin(kModes), std::end(kModes), body) != std::end(kModes);
  }

  // The colors this setup sends: the sixteen foregrounds, the eight backgrounds.
  bool colorAllowed(const std::vector<int>& n, std::size_t& k, bool background) const {
    const std::size_t colors = background ? 8 : 16;
    if (setup_.colors == ColorMode::Ansi256 && k + 2 < n.size() && n[k + 1] == 5) {
      for (std::size_t i = 0; i < colors; ++i) {
        if (n[k + 2] == kXterm256OfPc[i]) {
          k += 2;
          return true;
        }
      }
      return false;
    }
    if (setup_.colors == ColorMode::TrueColor && k + 4 < n.size() && n[k + 1] == 2) {
      for (std::size_t i = 0; i < colors; ++i) {
        const Rgb rgb = kCgaRgb[i];
        if (n[k + 2] == rgb.r && n[k + 3] == rgb.g && n[k + 4] == rgb.b) {
          k += 4;
          return true;
        }
      }
    }
    return false;
  }

  // SGR: the parameters this color mode sends; the pen follows them.
  void readSgr(const std::string& params, std::string& fault) {
    std::vector<int> n = numbers(params);
    if (n.empty()) n.push_back(0);
    const bool narrow = setup_.charset != Charset::Utf8;
    for (std::size_t k = 0; k < n.size(); ++k) {
      const int p = n[k] == kEmpty ? 0 : n[k];
      const std::size_t first = k;
      bool allowed = p == 0;
      switch (setup_.colors) {
        case ColorMode::Mono:
          allowed = allowed || p == 1 || p == 5 || p == 7;
          break;
        case ColorMode::Ansi16:
          allowed = allowed || p == 1 || p == 22 || p == 5 || p == 25 || (p >= 30 && p <= 37) || (p >= 90 && p <= 97) ||
                    (p >= 40 && p <= 47) || (narrow && (p == 7 || p == 27));
          break;
        case ColorMode::Ansi256:
        case ColorMode::TrueColor:
          allowed = allowed || p == 5 || p == 25 || (narrow && (p == 7 || p == 27)) ||
                    ((p == 38 || p == 48) && colorAllowed(n, k, p == 48));
          break;
      }
      if (!allowed && sender_ != Sender::Other) {
        fault = "SGR " + params;
        return;
      }
      std::string field;
      for (std::size_t i = first; i <= k; ++i) field += (i > first ? ";" : "") + std::to_string(n[i]);
      if (p == 0) {
        pen_ = Pen{};
        penKnown_ = sender_ != Sender::Other;
      } else if (p == 1 || p == 22) {
        pen_.bold = p == 1 ? field : "";
      } else if (p == 5 || p == 25) {
        pen_.blink = p == 5 ? field : "";
      } else if (p == 7 || p == 27) {
        pen_.reverse = p == 7 ? field : "";
      } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97) || p == 38 || p == 39) {
        pen_.foreground = p == 39 ? "" : field;
      } else if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107) || p == 48 || p == 49) {
        pen_.background = p == 49 ? "" : field;
      }
    }
    // Another program's pen is the driver's to reset before it relies on it.
    if (sender_ == Sender::Other) penKnown_ = false;
  }

  // The pen, by its parts, each as the SGR parameters that set it (empty: as reset).
  struct Pen {
    std::string foreground, background, bold, blink, reverse;
    std::string parameters() const {
      std::string out = "0";
      for (const std::string* part : {&foreground, &background, &bold, &blink, &reverse}) {
        if (!part->empty()) out += ";" + *part;
      }
      return out;
    }
  };

  DriverSetup setup_;
  int columns_;
  int rows_;
  Sender sender_ = Sender::Frame;
  // The terminal's pen; known to the driver from its first reset until another program writes.
  Pen pen_;
  bool penKnown_ = false;
};

}  // namespace meridante::fuzz
