// The 16 colours and the cursor's colour on the terminal.
#pragma once

#include <curses.h>

namespace hosts {

// newterm for standard output and input. Where the terminal takes direct colour (COLORTERM says
// truecolor or 24bit, or terminfo has RGB or Tc), of an entry of its own whose colours 0-15 (the
// terminal's order) are the VGA's exact RGB values; vgaRgb says so. Else the terminal's entry.
SCREEN* NewTerminalScreen(char** environment, bool& vgaRgb);

// The bytes that make the text cursor light grey while the program runs, and the terminal's own
// again. "" where a terminal would print them (the Linux console).
const char* CursorColourOn(char** environment);
const char* CursorColourOff(char** environment);

}  // namespace hosts
