// The mouse-and-key menus of boxes: the main menu and the two series menus.
#pragma once

#include <span>
#include <string_view>

namespace shell {

struct MenuEntry {
  int left;  // box columns left..left+19, rows top..top+2, frame included
  int top;
  int labelColumn;
  std::string_view label;
  int hotKeyIndex;  // the highlighted letter of the label
  unsigned char hotKey;
  bool (*action)();  // true when the menu ends after it
};

struct BoxMenu {
  std::string_view title;
  int titleColumn;
  std::span<const MenuEntry> entries;  // in table order, box rows from top to bottom
};

// Draws the menu, waits for a click into a box or a hot-key, runs the chosen entries, and
// draws itself again until an action ends it.
void RunBoxMenu(const BoxMenu& menu);

}  // namespace shell
