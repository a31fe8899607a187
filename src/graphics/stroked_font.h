// A stroked font in the Hershey format (.jhf): one glyph per line for the characters from the
// blank on, each a left and right edge and strokes of points, coordinates as letters around 'R'.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/text_plot.h"

namespace graphics {

class StrokedFont {
 public:
  // Empty when the file cannot be read or is not such a font.
  static std::optional<StrokedFont> Load(const std::string& hostPath);
  static std::optional<StrokedFont> Parse(std::string_view text);

  int Length(std::string_view text, int size) const;
  int Height(int size) const;
  void Draw(const TextPlot& plot, std::string_view text, int size) const;

 private:
  struct Glyph {
    int left = 0;
    int right = 0;
    std::vector<std::vector<std::pair<int, int>>> strokes;
  };
  static constexpr int kFirst = ' ';
  static constexpr int kLast = '~';

  // Characters the font lacks take the place of a blank.
  const Glyph& GlyphOf(char ch) const;

  std::array<Glyph, kLast - kFirst + 1> glyphs_{};
  std::size_t count_ = 0;  // glyphs the file holds, from the blank on
};

}  // namespace graphics
