/*
 * Shows a menu of framed boxes and runs the action of the box that is clicked or whose letter is
 * typed. RunBoxMenu draws the whole screen, polls mouse and keyboard until something is chosen,
 * runs the matching actions and starts again, because an action may have drawn over the menu. The
 * drawing helpers write from left to right and top to bottom, so the entries must be ordered by
 * row and, within a row, by column.
 */
#include "shell/box_menu.h"

#include <string>

#include "console/colored.h"
#include "console/keyboard.h"
#include "console/mouse.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "console/title_frame.h"
#include "cp437/cp437.h"

namespace shell {
namespace {

using console::Repeat;

constexpr int kBoxWidth = 20;
constexpr int kBoxColor = console::kLightRed;
constexpr int kHotKeyColor = console::kLightMagenta;
constexpr int kLabelColor = console::kLightGreen;

bool InBox(const MenuEntry& e) {
  return console::MouseInRect(e.left, e.top, e.left + kBoxWidth - 1, e.top + 2);
}

// The count must not be negative: the cast would turn it into a huge length. Boxes therefore must
// not overlap, and labels must fit inside them.
std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// The top or bottom edges of the boxes of one row, written from column 1 as one line.
void WriteEdgeRow(std::span<const MenuEntry> row, std::string_view left, std::string_view right) {
  // The length so far serves as the column reached, as each character is one CP437 byte. With
  // boxes at 11 and 41, 10 blanks and 20 characters make 30, so 10 more blanks lead to column 41.
  std::string line;
  for (const MenuEntry& e : row)
    line += Blanks(e.left - 1 - static_cast<int>(line.size())) + std::string(left) +
            Repeat("─"_cp, kBoxWidth - 2) + std::string(right);
  console::WriteLineColored(kBoxColor, console::kBlack, line);
}

void WriteLabelRow(std::span<const MenuEntry> row) {
  int column = 1;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const MenuEntry& e = row[i];
    std::string_view label = e.label;
    auto hot = static_cast<std::size_t>(e.hotKeyIndex);
    console::WriteColored(kBoxColor, console::kBlack,
                          Blanks(e.left - column) + std::string("│"_cp) + Blanks(e.labelColumn - e.left - 1));
    console::WriteColored(kLabelColor, console::kBlack, label.substr(0, hot));
    console::WriteColored(kHotKeyColor, console::kBlack, label.substr(hot, 1));
    console::WriteColored(kLabelColor, console::kBlack, label.substr(hot + 1));
    int right = e.left + kBoxWidth - 1;
    // Fills up to the right frame: a box at 11 ends at 30, so a label of 4 characters starting at
    // 14 is followed by 12 blanks in columns 18 to 29.
    std::string closing =
        Blanks(right - e.labelColumn - static_cast<int>(label.size())) + std::string("│"_cp);
    if (i + 1 == row.size())
      console::WriteLineColored(kBoxColor, console::kBlack, closing);
    else
      console::WriteColored(kBoxColor, console::kBlack, closing);
    column = right + 1;
  }
}

// Entries that share a top row are one row of boxes; empty rows between are line breaks.
void DrawBoxes(std::span<const MenuEntry> entries) {
  std::size_t first = 0;
  while (first < entries.size()) {
    std::size_t end = first;
    while (end < entries.size() && entries[end].top == entries[first].top) ++end;
    std::span<const MenuEntry> row = entries.subspan(first, end - first);
    while (console::CursorRow() < row.front().top) console::WriteLineBreak();
    WriteEdgeRow(row, "┌"_cp, "┐"_cp);
    WriteLabelRow(row);
    WriteEdgeRow(row, "└"_cp, "┘"_cp);
    first = end;
  }
}

bool IsHotKey(const BoxMenu& menu, unsigned char key) {
  for (const MenuEntry& e : menu.entries)
    if (e.hotKey == key) return true;
  return false;
}

void DrawMenu(const BoxMenu& menu) {
  console::ClearScreen();
  console::ShowStatusLine();
  console::WriteTitleFrame(menu.titleColumn, menu.title);
  DrawBoxes(menu.entries);
}

}  // namespace

void RunBoxMenu(const BoxMenu& menu) {
  for (;;) {
    bool selected = false;
    // Stays at this value when the mouse made the choice, so no entry may use it as its hot-key.
    unsigned char keyCode = console::kExtendedKey;
    DrawMenu(menu);
    console::MouseShow();
    while (!selected) {
      console::PollMouse();
      for (const MenuEntry& e : menu.entries) selected |= InBox(e);
      if (console::KeyAvailable()) {
        // Keys are compared in upper case, so hotKey has to be stored in upper case too.
        unsigned char key = console::UpCase(console::ReadMenuKey());
        if (IsHotKey(menu, key)) {
          keyCode = key;
          selected = true;
        }
      }
    }
    // Each entry is tested on its own: a click and a typed hot-key of the same poll may both run.
    bool leave = false;
    for (const MenuEntry& e : menu.entries) {
      if (InBox(e) || keyCode == e.hotKey) {
        console::ReleaseMouse();
        leave |= e.action();
      }
    }
    if (leave) return;
  }
}

}  // namespace shell
