/*
 * Translates ncurses key codes, typed characters and VGA colours by table and arithmetic, keeping
 * no state between calls.
 */
#include "platform/terminal_keys.h"

#include <curses.h>

#include <utility>

#include "platform/bios_keys.h"
#include "platform/cp437.h"

namespace platform {
namespace {

// The high byte is the scan code, the low byte the character, 0 where the key has none. F11 and
// F12 are listed because their codes do not continue the run from F1 to F10.
constexpr std::pair<int, std::uint16_t> kCursesKeys[] = {
    {KEY_UP, 0x4800},    {KEY_DOWN, 0x5000},  {KEY_LEFT, 0x4B00},  {KEY_RIGHT, 0x4D00},
    {KEY_HOME, 0x4700},  {KEY_END, 0x4F00},   {KEY_PPAGE, 0x4900}, {KEY_NPAGE, 0x5100},
    {KEY_IC, 0x5200},    {KEY_DC, 0x5300},    {KEY_BACKSPACE, 0x0E08}, {KEY_ENTER, 0x1C0D},
    {KEY_A1, 0x4700},    {KEY_A3, 0x4900},    {KEY_B2, 0x4C00},    {KEY_C1, 0x4F00},
    {KEY_C3, 0x5100},    {KEY_F(11), 0x8500}, {KEY_F(12), 0x8600},
};

}  // namespace

std::optional<std::uint16_t> BiosWordForCursesKey(int key) {
  // F1 gives 0x3B00 and F10 gives 0x4400.
  if (key >= KEY_F(1) && key <= KEY_F(10))
    return static_cast<std::uint16_t>((0x3B + key - KEY_F(1)) << 8);
  for (const auto& [cursesKey, word] : kCursesKeys)
    if (cursesKey == key) return word;
  return std::nullopt;
}

std::optional<std::uint16_t> BiosWordForTypedChar(char32_t ch) {
  if (ch == 3) return kCtrlBreakWord;
  if (ch == 127) return BiosWordForChar(8);
  if (ch == '\n') return BiosWordForChar('\r');
  int byte = cp437::FromUnicode(ch);
  if (byte < 0) return std::nullopt;
  return BiosWordForChar(static_cast<unsigned char>(byte));
}

int TerminalColor(int vgaColor) {
  static constexpr int kAnsiOfVga[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                        COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  // The low three bits pick the hue and bit 3 is kept as brightness: 1 becomes 4, and 9 becomes
  // 12.
  return kAnsiOfVga[vgaColor & 7] + (vgaColor & 8);
}

}  // namespace platform
