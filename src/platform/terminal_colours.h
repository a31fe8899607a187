// The 16 colours and the cursor's colour on the terminal.
#pragma once

namespace platform {

// COLORTERM says truecolor or 24bit, or terminfo has RGB or Tc. Asks the terminal ncurses set up.
bool TakesDirectColour(char** environment);

// From now on ncurses draws colours 0-15 (the terminal's order) as the VGA's exact RGB values
// in direct colour. Before start_color.
void DrawVgaRgb();

// The bytes that make the text cursor white while the program runs, and the terminal's own
// again. "" where a terminal would print them (the Linux console).
const char* CursorColourOn(char** environment);
const char* CursorColourOff(char** environment);

}  // namespace platform
