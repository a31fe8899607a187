// The frame as a sixel picture: its own colours only, each defined once.
#pragma once

#include <string>

#include "platform/graphics_frame.h"

namespace platform {

// Scaled to width x height pixels by taking the nearest frame pixel, so no colour is made up.
// Black pixels are left to the background, which the caller has made black.
std::string FrameSixels(const GraphicsFrame& frame, int width, int height);

}  // namespace platform
