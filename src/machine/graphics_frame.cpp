/*
 * Draws into two buffers of colour indices of the same size, one for the whole picture and one for
 * the art without its texts. Art goes into both, text pixels only into the picture, and reading
 * picks a buffer by layer. Lines are built from single plots, and Clear is a filled rectangle that
 * also empties the text list. Each drawing call raises the version, even where it changes no
 * pixel.
 */
#include "machine/graphics_frame.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace machine {
namespace {

bool Inside(int x, int y) { return x >= 0 && x < kFrameWidth && y >= 0 && y < kFrameHeight; }

}  // namespace

std::uint8_t GraphicsFrame::At(int x, int y, Layer layer) const {
  if (!Inside(x, y)) return 0;
  return (layer == Layer::Art ? art_ : pixels_)[y * kFrameWidth + x];
}

void GraphicsFrame::Plot(int x, int y, std::uint8_t colour, Layer layer) {
  ++version_;
  if (!Inside(x, y)) return;
  pixels_[y * kFrameWidth + x] = colour & 0x0F;
  // A text pixel leaves the art as it was, so the art still has what lies beneath the text.
  if (layer == Layer::Art) art_[y * kFrameWidth + x] = colour & 0x0F;
}

void GraphicsFrame::FillRect(int left, int top, int right, int bottom, std::uint8_t colour) {
  ++version_;
  // Sorting the corners comes before clipping; a rectangle wholly outside ends up with its start
  // past its end, and the loops do nothing.
  int x0 = std::max(std::min(left, right), 0), x1 = std::min(std::max(left, right), kFrameWidth - 1);
  int y0 = std::max(std::min(top, bottom), 0), y1 = std::min(std::max(top, bottom), kFrameHeight - 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) pixels_[y * kFrameWidth + x] = art_[y * kFrameWidth + x] = colour & 0x0F;
}

void GraphicsFrame::Clear() {
  FillRect(0, 0, kFrameWidth - 1, kFrameHeight - 1, 0);
  texts_.clear();
}

void GraphicsFrame::AddText(FrameText text) {
  ++version_;
  texts_.push_back(std::move(text));
}

void GraphicsFrame::Line(int x0, int y0, int x1, int y1, std::uint8_t colour, Layer layer) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Bresenham's line, for every direction; both steps may happen in one round, which gives a
  // diagonal move. From (0,0) to (2,1) the error starts at 2 - 1 = 1, and the points are (0,0),
  // (1,1) and (2,1).
  for (int error = dx + dy;;) {
    Plot(x0, y0, colour, layer);
    if (x0 == x1 && y0 == y1) return;
    int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

std::vector<std::uint8_t> GraphicsFrame::RgbPixels(Layer layer) const {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(pixels_.size() * 3);
  for (std::uint8_t index : layer == Layer::Art ? art_ : pixels_) {
    const Rgb& c = kVgaPalette[index];
    rgb.insert(rgb.end(), {c.r, c.g, c.b});
  }
  return rgb;
}

}  // namespace machine
