// The 8x8 bitmap font: one glyph for each CP437 byte, magnified by a whole factor.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "graphics/text_plot.h"

namespace graphics {

inline constexpr int kBitmapCell = 8;

// Rows from the top; bit 7 is the left column.
using BitmapGlyph = std::array<std::uint8_t, kBitmapCell>;
extern const std::array<BitmapGlyph, 256> kBitmapGlyphs;

inline int BitmapTextLength(std::string_view text, int size) {
  return static_cast<int>(text.size()) * kBitmapCell * size;
}
inline int BitmapTextHeight(int size) { return kBitmapCell * size; }

void DrawBitmapText(const TextPlot& plot, std::string_view text, int size);

}  // namespace graphics
