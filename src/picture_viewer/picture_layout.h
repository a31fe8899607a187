// Where on the terminal a picture goes, in character cells.
#pragma once

#include "pictures/terminal_graphics.h"

namespace picture_viewer {

using Window = pictures::TerminalWindow;
using Placement = pictures::CellArea;

// Scales the picture to fill its area with its shape kept, and centres it in the window. The
// area is the window but for its last row, or 640x480 pixels within it for vgaArea.
Placement PlacePicture(const Window& window, int pictureWidth, int pictureHeight, bool vgaArea);

}  // namespace picture_viewer
