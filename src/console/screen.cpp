/*
 * Keeps a one-based cursor and a current attribute in file-level variables and writes characters
 * straight into the machine's cell array. Text output and line breaks share NextRow, which scrolls
 * when the bottom row is left. The public routines that move the cursor end in SyncCursor, so the
 * hardware cursor follows.
 */
#include "console/screen.h"

#include <algorithm>

#include "machine/machine.h"

namespace console {
namespace {

using machine::Cell;
using machine::kColumns;
using machine::kRows;

int column = 1;
int row = 1;
std::uint8_t attribute = Attribute(kLightGray, kBlack);

Cell& At(int col, int r) { return machine::Screen()[(r - 1) * kColumns + col - 1]; }

void FillRow(int r, int fromColumn) {
  for (int col = fromColumn; col <= kColumns; ++col) At(col, r) = {' ', attribute};
}

void SyncCursor() { machine::SetHardwareCursor(column, row); }

void ScrollUp() {
  auto& screen = machine::Screen();
  std::copy(screen.begin() + kColumns, screen.end(), screen.begin());
  FillRow(kRows, 1);
}

void NextRow() {
  column = 1;
  if (row == kRows)
    ScrollUp();
  else
    ++row;
}

}  // namespace

void InitConsole() {
  column = 1;
  row = 1;
  attribute = 0x07;
  SyncCursor();
}

void ClearScreen() {
  for (int r = 1; r <= kRows; ++r) FillRow(r, 1);
  column = 1;
  row = 1;
  SyncCursor();
}

void MoveCursor(int col, int r) {
  // A position off the screen is ignored as a whole, which keeps column and row valid for At.
  if (col < 1 || col > kColumns || r < 1 || r > kRows) return;
  column = col;
  row = r;
  SyncCursor();
}

int CursorColumn() { return column; }
int CursorRow() { return row; }

void WriteText(std::string_view text) {
  for (char ch : text) {
    At(column, row) = {static_cast<std::uint8_t>(ch), attribute};
    // The wrap comes as soon as the last column is filled, so filling the last cell of the bottom
    // row scrolls at once.
    if (++column > kColumns) NextRow();
  }
  SyncCursor();
}

void WriteLineBreak() {
  NextRow();
  SyncCursor();
}

void InsertRow() {
  auto& screen = machine::Screen();
  auto rowStart = screen.begin() + (row - 1) * kColumns;
  // The rows move down within one array and overlap, so the copy runs from the end; the old bottom
  // row is lost.
  std::copy_backward(rowStart, screen.end() - kColumns, screen.end());
  FillRow(row, 1);
}

void ClearToRowEnd() { FillRow(row, column); }

// From 16 up, the low four bits are the colour and bit 7 is set: 20 on background 1 gives 0x10 |
// 0x04 | 0x80 = 0x94.
void SetForeground(int color) {
  if (color < 16)
    attribute = static_cast<std::uint8_t>((attribute & 0x70) | color);
  else
    attribute = static_cast<std::uint8_t>((attribute & 0x70) | (color & 0x0F) | 0x80);
}

void SetBackground(int color) {
  attribute = static_cast<std::uint8_t>((attribute & 0x8F) | ((color & 0x07) << 4));
}

void CursorOn() { machine::SetCursorShape(0x0E, 0x0D); }
void CursorOff() { machine::SetCursorShape(0xFF, 0xFF); }

}  // namespace console
