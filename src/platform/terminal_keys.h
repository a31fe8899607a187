// How the terminal host turns what ncurses reads into BIOS key words, and VGA colours into
// terminal colours. Pure functions, so the tables can be tested.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

// A key ncurses decoded (KEY_UP, KEY_F(10), ...) as a BIOS word; nothing for keys the PC lacks.
std::optional<std::uint16_t> BiosWordForCursesKey(int key);

// A character read from the terminal (a Unicode code point) as a BIOS word. Ctrl-C is
// Ctrl-Break; a character that CP437 lacks gives nothing.
std::optional<std::uint16_t> BiosWordForTypedChar(char32_t ch);

// The terminal colour number (ANSI order) of a VGA colour 0-15. VGA 1 is blue, ANSI 1 red.
int TerminalColor(int vgaColor);

}  // namespace platform
