// Turning a picture into the bytes that draw it on the terminal, through libchafa.
#pragma once

#include <string>

#include "gif_picture.h"
#include "output_mode.h"
#include "picture_layout.h"

namespace picture_viewer {

// Draws at the placement; the cursor is left after the picture and the colours are reset.
std::string RenderPicture(const Picture& picture, const Placement& place, const Window& window, Output output,
                          char** environment);

}  // namespace picture_viewer
