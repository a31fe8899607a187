// Where the pixels of a text go. A text is laid out along u (its writing direction, from its
// first letter) and v (across it, from the top of its letters); its box in the frame has the
// given top left corner. Vertical text reads upwards: its first letter stands at the bottom.
#pragma once

#include <cmath>
#include <cstdint>

#include "machine/graphics_frame.h"

namespace graphics {

struct TextPlot {
  machine::GraphicsFrame* frame = nullptr;
  int left = 0;
  int top = 0;
  int length = 0;  // of the text along u, in pixels
  bool vertical = false;
  std::uint8_t colour = 15;

  int X(double u, double v) const { return left + static_cast<int>(std::lround(vertical ? v : u)); }
  int Y(double u, double v) const {
    return top + static_cast<int>(std::lround(vertical ? length - 1 - u : v));
  }
  void Plot(int u, int v) const { frame->Plot(X(u, v), Y(u, v), colour, machine::Layer::Text); }
  void Line(double u0, double v0, double u1, double v1) const {
    frame->Line(X(u0, v0), Y(u0, v0), X(u1, v1), Y(u1, v1), colour, machine::Layer::Text);
  }
};

}  // namespace graphics
