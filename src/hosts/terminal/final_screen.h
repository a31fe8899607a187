// What stays on the terminal's normal screen after the program ends: its last screen in its
// colours, and the lines of the end's report where they can be read.
#pragma once

#include <string>
#include <vector>

#include "machine/machine.h"

namespace hosts {

struct FinalScreenStyle {
  int windowRows = machine::kRows;
  bool terminal = true;  // else a file: plain lines
  bool colours = true;
  bool brightColours = true;  // sixteen foregrounds; else bright ones are bold dark ones
};

// Nothing but blanks on black: such a screen is not shown.
bool ScreenIsBlank(const machine::TextScreen& screen);

// The rows, for the top of the cleared terminal, down to the last that is not blank black, and
// down to the cursor's row at least, each in its colours; then the report's lines. Where the
// window has no room below the rows for the lines and the shell's prompt, the lines stand on the
// rows just above the last, so nothing scrolls the first row away. The cursor is left at the
// start of the row where the shell's prompt belongs. A blank screen shows only the lines.
std::string FinalScreenBytes(const machine::TextScreen& screen, int cursorRow,
                             const std::vector<std::string>& lines, const FinalScreenStyle& style);

}  // namespace hosts
