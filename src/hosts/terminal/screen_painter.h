// Draws the machine's screen to the terminal through ncurses: the text screen with the mouse
// pointer, the graphics frame past ncurses, the notice of a window too small, the final screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/host.h"
#include "machine/machine.h"

namespace hosts {

class ScreenPainter {
 public:
  // Opens the ncurses screen; false where the terminal cannot be used (errno ENOMEM: no memory).
  bool Open();
  void SetUpColors();
  // Sends the machine's screen when it differs from what the terminal shows; ncurses diffs it.
  void Paint(const machine::Host& host);
  // Takes the window's size, and repaints all of it with the next Paint.
  void MeasureWindow();
  bool TooSmall(const machine::Host& host) const;
  // The screen the program left, then the lines of its report.
  void PrintFinalScreen(const machine::Host& host, const std::vector<std::string>& lines) const;

 private:
  int PairOf(int fg, int bg) const;
  void PaintFrame(const machine::Host& host);
  void LeavePicture();
  void DrawCell(int row, int col, machine::Cell cell);
  void ShowTooSmall();

  int rows_ = machine::kRows, columns_ = machine::kColumns;
  bool noticeShown_ = false;
  bool wideColors_ = false;
  bool vgaRgb_ = false;  // colours in the VGA's RGB values
  bool dirty_ = true;
  machine::TextScreen shown_{};
  int shownColumn_ = 0, shownRow_ = 0;
  bool shownCursor_ = false, shownPointer_ = false;
  machine::MouseState shownAt_;
  std::uint64_t shownFrame_ = 0;
  bool pictureShown_ = false;
};

}  // namespace hosts
