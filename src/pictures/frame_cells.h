// Where the texts of a frame stand when a terminal shows the frame as character art: each in
// cells of its own, as near to its place in the frame as the cells allow.
#pragma once

#include <string>
#include <vector>

#include "machine/graphics_frame.h"

namespace pictures {

struct CellText {
  std::string text;  // CP437
  int column = 0;    // of its first cell, from 0
  int row = 0;       // of its top cell; a vertical text's first letter is its lowest
  bool vertical = false;
  std::uint8_t colour = 15;
  bool operator==(const CellText&) const = default;
};

struct FrameCells {
  // The frame row where each cell row starts, and kFrameHeight after the last. Rows are even
  // but for the room vertical texts need below their top.
  std::vector<int> rowTops;
  std::vector<CellText> texts;
};

// Lays the frame's texts out over a grid of the given size. Texts keep their places where they
// do not meet; a line that would cover another goes below it, and a run of lines that reaches
// the bottom or another text goes on in a column beside it.
FrameCells LayOutFrameCells(const std::vector<machine::FrameText>& texts, int columns, int rows);

}  // namespace pictures
