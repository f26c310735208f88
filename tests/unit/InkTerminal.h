// A terminal whose glyphs' ink reaches into the cells beside them: what a repaint leaves at the cells' edges.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/Utf8.h"

namespace meridante {

// Follows the bytes a renderer sends the way a terminal draws them: each stretch of text written
// without a control sequence in between is one run, drawn as its cells' background and then its
// glyphs; an erase fills its cells. A glyph's ink lands on the edge pixels of its own cell and on
// the near edges of the cells on either side. Each edge pixel is kept as the background last
// filled there and the inks drawn over it since (the same ink twice shows as once); redrawn() is
// what the terminal shows after it redraws the whole screen itself (an expose): each row from the
// left, in runs of cells that were given the same colors. A repaint leaves no marks when the two
// are the same.
class InkTerminal {
 public:
  InkTerminal(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

  void write(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      const unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (c == 0x1B) {
        endRun();
        i = control(bytes, i);
      } else if (c < 0x20) {
        endRun();
        if (c == '\r') column_ = 1;
        if (c == '\n' && row_ < rows_) ++row_;
        if (c == '\b' && column_ > 1) --column_;
        ++i;
      } else {
        put(decodeUtf8(bytes, i).value_or(U'?'));
      }
    }
    endRun();
  }

  // The first cell whose edges differ from those of the screen redrawn from what the terminal
  // holds, as "(row,column) what it shows instead of what it would", or "".
  std::string firstMark() const {
    InkTerminal again(rows_, columns_);
    again.pens_ = pens_;
    for (int row = 1; row <= rows_; ++row) {
      for (int column = 1; column <= columns_;) {
        const int pen = at(row, column).pen;
        int end = column;
        while (end < columns_ && at(row, end + 1).pen == pen) ++end;
        std::vector<char32_t> glyphs;
        for (int c = column; c <= end; ++c) glyphs.push_back(at(row, c).glyph);
        again.draw(row, column, glyphs, pen);
        column = end + 1;
      }
    }
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      const Cell& now = cells_[i];
      const Cell& want = again.cells_[i];
      if (now.left == want.left && now.right == want.right) continue;
      return "(" + std::to_string(i / static_cast<std::size_t>(columns_) + 1) + "," +
             std::to_string(i % static_cast<std::size_t>(columns_) + 1) + ") " + describe(now) + " instead of " +
             describe(want);
    }
    return {};
  }

 private:
  // The background filled there last (a pen, as an index into pens_) and the inks drawn over it
  // since, sorted, each once.
  struct Edge {
    int background = 0;
    std::vector<char32_t> inks;
    bool operator==(const Edge&) const = default;
  };
  struct Cell {
    char32_t glyph = U' ';
    int pen = 0;
    Edge left, right;
  };

  std::string describe(const Edge& edge) const {
    std::string out = pens_[static_cast<std::size_t>(edge.background)];
    for (char32_t ink : edge.inks) appendUtf8(out += '/', ink);
    return out;
  }
  std::string describe(const Cell& cell) const { return describe(cell.left) + " | " + describe(cell.right); }
  static void addInk(Edge& edge, char32_t ink) {
    const auto at = std::lower_bound(edge.inks.begin(), edge.inks.end(), ink);
    if (at == edge.inks.end() || *at != ink) edge.inks.insert(at, ink);
  }
  Cell& at(int row, int column) { return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)]; }
  const Cell& at(int row, int column) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
  }

  void put(char32_t glyph) {
    if (run_.empty()) runColumn_ = column_;
    if (runColumn_ + static_cast<int>(run_.size()) > columns_) {
      // Past the last column the cursor stays there: the glyph replaces the last one written.
      if (!run_.empty()) run_.back() = glyph;
      return;
    }
    run_.push_back(glyph);
    if (column_ < columns_) ++column_;
  }
  void endRun() {
    if (run_.empty()) return;
    draw(row_, runColumn_, run_, pen());
    run_.clear();
  }
  // A run: the background of all its cells, then each glyph's ink over them and their neighbours.
  void draw(int row, int column, const std::vector<char32_t>& glyphs, int pen) {
    const int end = column + static_cast<int>(glyphs.size()) - 1;
    fill(row, column, end, pen);
    for (int c = column; c <= end; ++c) {
      Cell& cell = at(row, c);
      cell.glyph = glyphs[static_cast<std::size_t>(c - column)];
      const char32_t ink = cell.glyph;
      if (ink == U' ') continue;
      addInk(cell.left, ink);
      addInk(cell.right, ink);
      if (c > 1) addInk(at(row, c - 1).right, ink);
      if (c < columns_) addInk(at(row, c + 1).left, ink);
    }
  }
  void fill(int row, int first, int last, int pen) {
    for (int c = std::max(first, 1); c <= std::min(last, columns_); ++c) {
      Cell& cell = at(row, c);
      cell.glyph = U' ';
      cell.pen = pen;
      cell.left = cell.right = Edge{pen, {}};
    }
  }

  // The current pen's index in pens_, added there when new.
  int pen() {
    std::string name;
    for (const auto& [slot, value] : pen_) name += slot + "=" + value + " ";
    if (name.empty()) name = "default";
    const auto known = std::find(pens_.begin(), pens_.end(), name);
    if (known != pens_.end()) return static_cast<int>(known - pens_.begin());
    pens_.push_back(name);
    return static_cast<int>(pens_.size()) - 1;
  }
  void select(const std::vector<std::string>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
      const std::string& p = params[i];
      const int n = p.empty() ? 0 : std::stoi(p);
      if (n == 0) {
        pen_.clear();
      } else if ((n == 38 || n == 48) && i + 1 < params.size()) {
        const std::size_t count = params[i + 1] == "5" ? 2 : 4;
        std::string value;
        for (std::size_t k = i + 1; k <= i + count && k < params.size(); ++k) value += params[k] + ":";
        pen_[n == 38 ? "fg" : "bg"] = value;
        i += count;
      } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
        pen_["fg"] = p;
      } else if (n >= 40 && n <= 47) {
        pen_["bg"] = p;
      } else if (n == 22 || n == 25 || n == 27) {
        pen_.erase(n == 22 ? "bold" : n == 25 ? "blink" : "reverse");
      } else if (n == 1 || n == 5 || n == 7) {
        pen_[n == 1 ? "bold" : n == 5 ? "blink" : "reverse"] = "on";
      }
    }
  }

  // Reads the escape or control sequence at bytes[i]; returns the index after it.
  std::size_t control(std::string_view bytes, std::size_t i) {
    if (i + 1 >= bytes.size()) return bytes.size();
    if (bytes[i + 1] != '[') {
      std::size_t end = i + 1;
      while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F) ++end;
      return end + 1;
    }
    std::size_t end = i + 2;
    while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
    if (end >= bytes.size()) return bytes.size();
    const std::string_view body = bytes.substr(i + 2, end - i - 2);
    const char final = bytes[end];
    if (!body.empty() && (body[0] == '?' || body.find(' ') != std::string_view::npos)) return end + 1;
    std::vector<std::string> params(1);
    for (char c : body) {
      if (c == ';' || c == ':') {
        params.emplace_back();
      } else {
        params.back() += c;
      }
    }
    auto number = [&](std::size_t k, int otherwise) {
      return k < params.size() && !params[k].empty() ? std::stoi(params[k]) : otherwise;
    };
    switch (final) {
      case 'm':
        select(params);
        break;
      case 'H':
        row_ = std::clamp(number(0, 1), 1, rows_);
        column_ = std::clamp(number(1, 1), 1, columns_);
        break;
      case 'C':
        column_ = std::min(columns_, column_ + number(0, 1));
        break;
      case 'D':
        column_ = std::max(1, column_ - number(0, 1));
        break;
      case 'X':
        fill(row_, column_, column_ + number(0, 1) - 1, pen());
        break;
      case 'K':
        fill(row_, column_, columns_, pen());
        break;
      case 'J':
        if (number(0, 0) == 2) {
          for (int row = 1; row <= rows_; ++row) fill(row, 1, columns_, pen());
        } else {
          fill(row_, column_, columns_, pen());
          for (int row = row_ + 1; row <= rows_; ++row) fill(row, 1, columns_, pen());
        }
        break;
      case 'r':
        row_ = 1;
        column_ = 1;
        break;
      default:
        break;
    }
    return end + 1;
  }

  int rows_;
  int columns_;
  std::vector<Cell> cells_;
  int row_ = 1;
  int column_ = 1;
  std::map<std::string, std::string> pen_;
  // Every pen met, by index; 0 the default.
  std::vector<std::string> pens_{"default"};
  std::vector<char32_t> run_;
  int runColumn_ = 1;
};

}  // namespace meridante
