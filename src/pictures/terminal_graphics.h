// Pictures on the terminal, for the charts and for the picture viewer alike: kitty or sixel
// graphics where the terminal shows them (inside tmux passed through to its client's terminal),
// character art otherwise.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/graphics_frame.h"
#include "pictures/png_encode.h"
#include "terminal/terminal_query.h"

namespace pictures {

enum class PictureKind { CharacterArt, Sixels, Kitty };
enum class ArtColours { Direct, Indexed240, Indexed16, None };

struct PictureTerminal {
  PictureKind kind = PictureKind::CharacterArt;
  ArtColours colours = ArtColours::None;
  bool throughTmux = false;  // graphics wrapped for tmux, which hands them to its client's terminal
  int paneTop = 0;           // where tmux's pane starts on that terminal, from 0
  int paneLeft = 0;
};

// Where the terminal's answer is kept for the rest of the run and for the programs it starts:
// "kitty", "sixel" or "art", after tmux's "kitty,tmux,<top>,<left>" and the like.
inline constexpr char kPicturesVariable[] = "VESKAR_PICTURES";

struct TerminalWindow {
  int columns = 80;
  int rows = 25;
  int cellWidth = 0;  // pixels of one cell; 0 when the terminal does not say
  int cellHeight = 0;
};

// A picture as the viewer decodes it: four bytes (red, green, blue, 255) a pixel, row by row.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

struct CellArea {
  int column = 1;  // top left cell, from 1
  int row = 1;
  int columns = 1;
  int rows = 1;
};

// The window of standard output (or input) as the terminal reports it; nothing without one.
std::optional<TerminalWindow> MeasureTerminal();

// What the terminal shows, from the environment alone: VESKAR_PICTURES where it is set, else
// TERM, TMUX and the like through libchafa's list of terminals; character art in a multiplexer.
PictureTerminal PictureTerminalOf(char** environment);

// Where the kernel knows no pixels, the cell size the terminal reported, as "<width>x<height>".
inline constexpr char kCellVariable[] = "VESKAR_CELL";

// Where the environment names no graphics, asks once, before the first picture: tmux about its
// client's terminal, any other terminal directly. The answer goes into VESKAR_PICTURES, a cell
// size the terminal reported into VESKAR_CELL. With `keyboard`, the terminal is asked about its
// keyboard modes too, also where its pictures are known. The input must be in raw mode without
// echo. The bytes that came meanwhile, replies and keys, are given back, for the key decoder.
std::string LearnPictureTerminal(terminal::KeyboardModes* keyboard = nullptr);

// Pixels need the cell size in pixels; without it the picture is character art.
PictureKind KindIn(const PictureTerminal& terminal, const TerminalWindow& window);

// The window as a picture of that kind counts it: character art in the 8x16 cells of a VGA text
// screen, whatever the terminal says (tmux says 16x32 when it knows nothing).
TerminalWindow CountedWindow(PictureKind kind, const TerminalWindow& window);

// The bytes that draw the picture over the area. The colours are reset afterwards; the cursor is
// left anywhere.
std::string DrawPicture(const RgbaPicture& picture, const CellArea& area, const TerminalWindow& window,
                        const PictureTerminal& terminal);

// The bytes that make the whole window black and draw the picture over the area. The cursor
// and attributes are given back as they were.
std::string PictureOnBlack(const RgbaPicture& picture, const CellArea& area, const TerminalWindow& window,
                           const PictureTerminal& terminal);

// The bytes that make the whole window black and draw the frame in it, centred, as large as
// fits. The cursor and attributes are given back as they were.
// Where the frame is character art, or sixels smaller than the frame, its texts stand in cells,
// in the VGA's RGB values where vgaRgb says the terminal takes them, else in its 16 colours.
std::string FramePicture(const machine::GraphicsFrame& frame, const TerminalWindow& window,
                         char** environment, bool vgaRgb = false);

// The bytes to send before text is drawn again where a picture was.
std::string PictureRemoval(char** environment);

}  // namespace pictures
