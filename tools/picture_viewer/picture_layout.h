// Where on the terminal a picture goes, in character cells.
#pragma once

namespace picture_viewer {

struct Window {
  int columns = 80;
  int rows = 24;
  int cellWidth = 0;  // pixels of one cell; 0 when the terminal does not tell
  int cellHeight = 0;
};

struct Placement {
  int column = 1;  // top left cell, from 1
  int row = 1;
  int columns = 1;
  int rows = 1;
};

// Scales the picture to fill its area with its shape kept, and centres it in the window. The
// area is the window but for its last row, or 640x480 pixels within it for vgaArea.
Placement PlacePicture(const Window& window, int pictureWidth, int pictureHeight, bool vgaArea);

}  // namespace picture_viewer
