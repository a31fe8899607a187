/*
 * Lays the glyphs of a text side by side along u and turns each set bit into a square of size by
 * size pixels, which TextPlot places in the frame.
 */
#include "graphics/bitmap_font.h"

namespace graphics {
namespace {

void DrawGlyph(const TextPlot& plot, const BitmapGlyph& glyph, int at, int size) {
  for (int row = 0; row < kBitmapCell; ++row)
    for (int column = 0; column < kBitmapCell; ++column) {
      // Clear bits plot nothing, so the picture behind the letters stays.
      if (!(glyph[row] & (0x80 >> column))) continue;
      for (int dv = 0; dv < size; ++dv)
        for (int du = 0; du < size; ++du) plot.Plot(at + column * size + du, row * size + dv);
    }
}

}  // namespace

void DrawBitmapText(const TextPlot& plot, std::string_view text, int size) {
  int at = 0;
  for (char ch : text) {
    DrawGlyph(plot, kBitmapGlyphs[static_cast<unsigned char>(ch)], at, size);
    at += kBitmapCell * size;
  }
}

}  // namespace graphics
