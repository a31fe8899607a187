/*
 * Builds one string from the last text screen and the report's lines, and writes nothing itself.
 * FinalScreenBytes settles how many rows count, then has Row build each one, with a sequence from
 * Colours wherever the attribute changes. The lines come last, because their place depends on the
 * rows above them.
 */
#include "hosts/terminal/final_screen.h"

#include <algorithm>

#include "cp437/cp437.h"
#include "terminal/terminal_keys.h"

namespace hosts {
namespace {

constexpr char kPlain[] = "\033[0m";

// Foreground and blink don't count, since a space shows only its background: 0x07 is blank, 0x17
// is not.
bool Blank(machine::Cell cell) { return (cell.ch == ' ' || cell.ch == 0) && (cell.attr & 0x70) == 0; }

int LastShownRow(const machine::TextScreen& screen) {
  for (int row = machine::kRows; row >= 1; --row)
    for (int col = 0; col < machine::kColumns; ++col)
      if (!Blank(screen[(row - 1) * machine::kColumns + col])) return row;
  return 0;
}

std::string Colours(std::uint8_t attr, const FinalScreenStyle& style) {
  int fg = terminal::TerminalColor(attr & 0x0F), bg = terminal::TerminalColor((attr >> 4) & 0x07);
  std::string sgr = "\033[0";
  // Colour 11 is sent as 93, or as bold 33 without bright colours.
  if (style.brightColours || fg < 8)
    sgr += ";" + std::to_string(fg < 8 ? 30 + fg : 90 + fg - 8);
  else
    sgr += ";1;" + std::to_string(30 + fg - 8);
  sgr += ";" + std::to_string(40 + bg);
  if ((attr & 0x80) != 0) sgr += ";5";
  return sgr + "m";
}

std::string Row(const machine::TextScreen& screen, int row, const FinalScreenStyle& style) {
  std::string bytes, cp;
  int shownAttr = -1;
  for (int col = 0; col < machine::kColumns; ++col) {
    machine::Cell cell = screen[(row - 1) * machine::kColumns + col];
    if (style.colours && cell.attr != shownAttr) {
      bytes += cp437::ToUtf8(cp);
      cp.clear();
      bytes += Colours(cell.attr, style);
      shownAttr = cell.attr;
    }
    cp += static_cast<char>(cell.ch == 0 ? ' ' : cell.ch);
  }
  // A row of spaces gives npos, and npos + 1 is 0, so the whole row is erased.
  if (!style.colours) cp.erase(cp.find_last_not_of(' ') + 1);
  return bytes + cp437::ToUtf8(cp) + (style.colours ? kPlain : "");
}

}  // namespace

bool ScreenIsBlank(const machine::TextScreen& screen) { return LastShownRow(screen) == 0; }

std::string FinalScreenBytes(const machine::TextScreen& screen, int cursorRow,
                             const std::vector<std::string>& lines, const FinalScreenStyle& style) {
  // A file gets plain lines; a terminal may add no carriage return of its own.
  const std::string newline = style.terminal ? "\r\n" : "\n";
  int last = LastShownRow(screen);
  // With the cursor on row 10 and text down to row 5, last becomes 9, and the newline after it
  // lands on row 10.
  if (last > 0) last = std::max(last, std::min(cursorRow - 1, machine::kRows));
  std::string bytes;
  for (int row = 1; row <= last; ++row) bytes += (row > 1 ? newline : "") + Row(screen, row, style);
  const int count = static_cast<int>(lines.size());
  if (last > 0 && (last + count < style.windowRows || !style.terminal)) {
    bytes += newline;
  } else if (last > 0) {
    // No room below for the lines and the prompt: the lines go over the rows above the last.
    int over = std::min(count, last - 1);
    // With 25 rows and 2 lines the cursor climbs to row 23, the lines take rows 23 and 24, and it
    // ends on row 25. No climb is sent for 0, which terminals read as 1.
    bytes += over > 0 ? "\033[" + std::to_string(over) + "A\r" : "\r";
    for (int n = 0; n < over; ++n) bytes += "\033[2K" + lines[static_cast<std::size_t>(n)] + newline;
    for (int n = over; n < count; ++n) bytes += newline + lines[static_cast<std::size_t>(n)];
    return bytes;
  }
  for (const std::string& line : lines) bytes += line + newline;
  return bytes;
}

}  // namespace hosts
