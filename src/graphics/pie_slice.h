// A filled sector of an ellipse: angles in whole degrees, 0 at the right, counter-clockwise.
#pragma once

#include <cstdint>

#include "machine/graphics_frame.h"

namespace graphics {

struct PieShape {
  int centreX = 0;
  int centreY = 0;
  int startAngle = 0;
  int endAngle = 0;
  int radiusX = 0;
  int radiusY = 0;
};

// Fills the sector and outlines its arc and, unless it is the whole ellipse, its two radii.
void DrawPieSlice(machine::GraphicsFrame& frame, const PieShape& pie, std::uint8_t fill,
                  std::uint8_t outline);

}  // namespace graphics
