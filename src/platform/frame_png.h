// The frame as a PNG picture with the 16 colours as its palette.
#pragma once

#include <cstdio>

#include "platform/graphics_frame.h"

namespace platform {

// False when the picture could not be written whole.
bool WriteFramePng(const GraphicsFrame& frame, std::FILE* file);

}  // namespace platform
