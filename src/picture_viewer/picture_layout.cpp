#include "picture_viewer/picture_layout.h"

#include <algorithm>
#include <cmath>

namespace picture_viewer {
namespace {

int AtLeastOne(double cells) { return std::max(1, static_cast<int>(std::lround(cells))); }

}  // namespace

Placement PlacePicture(const Window& window, int pictureWidth, int pictureHeight, bool vgaArea) {
  // Without a size from the terminal, cells count as character art counts them.
  bool known = window.cellWidth > 0 && window.cellHeight > 0;
  Window cells = known ? window : pictures::CountedWindow(pictures::PictureKind::CharacterArt, window);
  double cellWidth = cells.cellWidth;
  double cellHeight = cells.cellHeight;
  int areaColumns = std::max(1, window.columns);
  int areaRows = std::max(1, window.rows - 1);  // the last row stays free, so nothing scrolls
  if (vgaArea) {
    areaColumns = std::min(areaColumns, AtLeastOne(640 / cellWidth));
    areaRows = std::min(areaRows, AtLeastOne(480 / cellHeight));
  }
  // Picture pixels per cell, so that the picture keeps its shape on cells of any shape.
  double shape = (static_cast<double>(pictureHeight) / pictureWidth) * (cellWidth / cellHeight);
  Placement place;
  place.columns = areaColumns;
  place.rows = AtLeastOne(areaColumns * shape);
  if (place.rows > areaRows) {
    place.rows = areaRows;
    place.columns = std::min(areaColumns, AtLeastOne(areaRows / shape));
  }
  place.column = 1 + std::max(0, window.columns - place.columns) / 2;
  place.row = 1 + std::max(0, window.rows - 1 - place.rows) / 2;
  return place;
}

}  // namespace picture_viewer
