// The frame as a PNG picture with the 16 colours as its palette.
#pragma once

#include <cstdio>

#include "machine/graphics_frame.h"

namespace pictures {

// False when the picture could not be written whole.
bool WriteFramePng(const machine::GraphicsFrame& frame, std::FILE* file);

}  // namespace pictures
