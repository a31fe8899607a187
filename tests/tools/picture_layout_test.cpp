/*
 * Checks where PlacePicture puts a picture in a window of character cells, for windows with known
 * and unknown cell sizes and with or without the vga area. Each case runs through one loop that
 * compares the four numbers of the placement.
 */
#include "picture_viewer/picture_layout.h"

#include <gtest/gtest.h>

namespace {

using picture_viewer::Placement;
using picture_viewer::PlacePicture;
using picture_viewer::Window;

struct LayoutCase {
  const char* what;
  Window window;
  int width, height;
  bool vga;
  Placement expected;
};

TEST(PictureLayout, FillsItsAreaKeepsTheShapeAndCentres) {
  // Positions count from 1 and the last row stays free. Portrait in 80x25: 24 rows are 384 pixels,
  // 320x400 then needs 307 in width, or 38 columns, and (80 - 38) / 2 + 1 = 22.
  const LayoutCase cases[] = {
      // Unknown cells count as 8x16 pixels: 640x480 fills 80 columns and 30 rows, cut to 24.
      {"title in 80x25", {80, 25, 0, 0}, 640, 480, false, {9, 1, 64, 24}},
      {"title, vga area in 80x25", {80, 25, 0, 0}, 640, 480, true, {9, 1, 64, 24}},
      {"portrait, vga area in 80x25", {80, 25, 0, 0}, 320, 400, true, {22, 1, 38, 24}},
      {"portrait in 80x25", {80, 25, 0, 0}, 320, 400, false, {22, 1, 38, 24}},
      // A big window: the vga area stays 640x480 pixels, the window alone grows the picture.
      {"title, vga area, 10x20 cells", {200, 60, 10, 20}, 640, 480, true, {69, 18, 64, 24}},
      {"title, window, 10x20 cells", {200, 60, 10, 20}, 640, 480, false, {22, 1, 157, 59}},
      {"portrait, vga area, 10x20 cells", {200, 60, 10, 20}, 320, 400, true, {82, 18, 38, 24}},
      {"wide picture in 80x25", {80, 25, 0, 0}, 800, 100, false, {1, 10, 80, 5}},
      {"tiny window", {3, 2, 0, 0}, 640, 480, false, {1, 1, 3, 1}},
      {"one pixel picture", {80, 25, 0, 0}, 1, 1, false, {17, 1, 48, 24}},
  };
  for (const LayoutCase& c : cases) {
    Placement p = PlacePicture(c.window, c.width, c.height, c.vga);
    EXPECT_EQ(p.column, c.expected.column) << c.what;
    EXPECT_EQ(p.row, c.expected.row) << c.what;
    EXPECT_EQ(p.columns, c.expected.columns) << c.what;
    EXPECT_EQ(p.rows, c.expected.rows) << c.what;
  }
}

}  // namespace
