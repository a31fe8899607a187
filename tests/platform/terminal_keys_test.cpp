/*
 * Pins the translations between the terminal and the PC world: colour numbers, curses keys, typed
 * characters and key names. A key becomes one 16-bit word with the scan code in the high byte and
 * the character in the low one; input without a counterpart gives an empty optional.
 */
#include "platform/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

#include "platform/bios_keys.h"

namespace {

TEST(TerminalColors, VgaOrderBecomesAnsiOrder) {
  // The two orders swap the bits for blue and red, and the brightness bit stays: 1 becomes 4, 4
  // becomes 1, and 9 becomes 12.
  const int ansiOf[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int vga = 0; vga < 16; ++vga) EXPECT_EQ(platform::TerminalColor(vga), ansiOf[vga]) << vga;
}

TEST(TerminalKeys, CursesKeysBecomeBiosWords) {
  struct Case {
    int key;
    std::uint16_t word;
  } cases[] = {
      {KEY_UP, 0x4800},   {KEY_DOWN, 0x5000}, {KEY_LEFT, 0x4B00},  {KEY_RIGHT, 0x4D00},
      {KEY_HOME, 0x4700}, {KEY_END, 0x4F00},  {KEY_PPAGE, 0x4900}, {KEY_NPAGE, 0x5100},
      {KEY_IC, 0x5200},   {KEY_DC, 0x5300},   {KEY_F(1), 0x3B00},  {KEY_F(10), 0x4400},
      {KEY_F(12), 0x8600}, {KEY_BACKSPACE, 0x0E08},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::BiosWordForCursesKey(c.key), c.word) << c.key;
  EXPECT_FALSE(platform::BiosWordForCursesKey(KEY_F(20)).has_value());
}

TEST(TerminalKeys, TypedCharactersCarryTheirScanCodes) {
  // The low byte is the code page character, so ä gives 0x84. Carriage return and line feed share
  // a word, as do 8 and 127. é has a character but scan code 0.
  struct Case {
    char32_t ch;
    std::uint16_t word;
  } cases[] = {
      {U'a', 0x1E61}, {U'A', 0x1E41}, {U'2', 0x0332}, {U' ', 0x3920}, {27, 0x011B},
      {13, 0x1C0D},   {U'\n', 0x1C0D}, {127, 0x0E08}, {8, 0x0E08},   {9, 0x0F09},
      {U'ä', 0x2884}, {U'Ö', 0x2799}, {U'ß', 0x0CE1}, {3, 0x0000},   {U'é', 0x0082},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::BiosWordForTypedChar(c.ch), c.word) << static_cast<long>(c.ch);
  EXPECT_FALSE(platform::BiosWordForTypedChar(U'€').has_value()) << "not in the code page: dropped";
}

TEST(BiosKeys, NamedKeys) {
  EXPECT_EQ(platform::NamedKey("F10"), 0x4400);
  EXPECT_EQ(platform::NamedKey("Esc"), 0x011B);
  EXPECT_EQ(platform::NamedKey("CtrlBreak"), 0x0000);
  EXPECT_FALSE(platform::NamedKey("F13").has_value());
}

}  // namespace
