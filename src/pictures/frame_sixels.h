// The frame as a sixel picture: its own colours only, each defined once.
#pragma once

#include <string>
#include <vector>

#include "machine/graphics_frame.h"

namespace pictures {

// Scaled to width x height pixels by taking the nearest frame pixel, so no colour is made up.
// Black pixels are left to the background, which the caller has made black.
std::string FrameSixels(const machine::GraphicsFrame& frame, int width, int height);

// The art alone (the frame without its texts), width pixels wide; each cell row of cellHeight
// pixels shows the frame rows from rowTops[r] to rowTops[r + 1], as a cell layout gave them.
std::string ArtSixels(const machine::GraphicsFrame& frame, int width, const std::vector<int>& rowTops,
                      int cellHeight);

}  // namespace pictures
