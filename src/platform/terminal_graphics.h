// The graphics frame on the terminal: kitty or sixel graphics where the terminal has them,
// character art otherwise (always inside tmux), as large as the window allows.
#pragma once

#include <string>

#include "platform/graphics_frame.h"

namespace platform {

enum class PictureKind { CharacterArt, Sixels, Kitty };

struct TerminalWindow {
  int columns = 80;
  int rows = 25;
  int cellWidth = 0;  // pixels of one cell; 0 when the terminal does not say
  int cellHeight = 0;
};

// The window of standard output as the terminal reports it.
TerminalWindow MeasureTerminal();

// What the terminal can show, judged from its environment (TERM, TMUX and the like).
PictureKind DetectPictureKind(char** environment);

// The bytes that clear the window and draw the frame in it, centred.
std::string FramePicture(const GraphicsFrame& frame, const TerminalWindow& window, char** environment);

// The bytes to send before text is drawn again where a picture was.
std::string PictureRemoval(char** environment);

}  // namespace platform
