/*
 * Turns characters and key names into BIOS key words by searching two constant tables.
 * BiosWordForChar first takes the control characters that have keys of their own, then derives the
 * other control codes from their letters, then searches the character rows. NamedKey looks only in
 * the table of ready-made words, which also holds the keys that type no character.
 */
#include "machine/bios_keys.h"

#include <array>
#include <utility>

namespace machine {
namespace {

struct ScanRow {
  const char* chars;  // the characters on one key, unshifted and shifted
  std::uint8_t scan;
};

constexpr ScanRow kScanRows[] = {
    {"1!", 0x02},
    {"2@", 0x03},
    {"3#", 0x04},
    {"4$", 0x05},
    {"5%", 0x06},
    {"6^", 0x07},
    {"7&", 0x08},
    {"8*", 0x09},
    {"9(", 0x0A},
    {"0)", 0x0B},
    {"-_", 0x0C},
    {"=+", 0x0D},
    {"qQ", 0x10},
    {"wW", 0x11},
    {"eE", 0x12},
    {"rR", 0x13},
    {"tT", 0x14},
    {"yY", 0x15},
    {"uU", 0x16},
    {"iI", 0x17},
    {"oO", 0x18},
    {"pP", 0x19},
    {"[{", 0x1A},
    {"]}", 0x1B},
    {"aA", 0x1E},
    {"sS", 0x1F},
    {"dD", 0x20},
    {"fF", 0x21},
    {"gG", 0x22},
    {"hH", 0x23},
    {"jJ", 0x24},
    {"kK", 0x25},
    {"lL", 0x26},
    {";:", 0x27},
    {"'\"", 0x28},
    {"`~", 0x29},
    {"\\|", 0x2B},
    {"zZ", 0x2C},
    {"xX", 0x2D},
    {"cC", 0x2E},
    {"vV", 0x2F},
    {"bB", 0x30},
    {"nN", 0x31},
    {"mM", 0x32},
    {",<", 0x33},
    {".>", 0x34},
    {"/?", 0x35},
    {" ", 0x39},
    // German keys: ü, ö, ä and ß (CP437 bytes with their capitals).
    {"\x81\x9A", 0x1A},
    {"\x94\x99", 0x27},
    {"\x84\x8E", 0x28},
    {"\xE1", 0x0C},
};

// A low byte of 0 marks a key without a character, so the scan code alone tells Up (0x4800) from
// Down (0x5000).
constexpr std::pair<std::string_view, std::uint16_t> kNamedKeys[] = {
    {"Esc", 0x011B},   {"Return", 0x1C0D}, {"Backspace", 0x0E08}, {"Tab", 0x0F09},
    {"Space", 0x3920}, {"Up", 0x4800},     {"Down", 0x5000},      {"Left", 0x4B00},
    {"Right", 0x4D00}, {"Home", 0x4700},   {"End", 0x4F00},       {"PgUp", 0x4900},
    {"PgDn", 0x5100},  {"Ins", 0x5200},    {"Del", 0x5300},       {"F1", 0x3B00},
    {"F2", 0x3C00},    {"F3", 0x3D00},     {"F4", 0x3E00},        {"F5", 0x3F00},
    {"F6", 0x4000},    {"F7", 0x4100},     {"F8", 0x4200},        {"F9", 0x4300},
    {"F10", 0x4400},   {"F11", 0x8500},    {"F12", 0x8600},       {"CtrlBreak", kCtrlBreakWord},
};

}  // namespace

std::uint16_t BiosWordForChar(unsigned char ch) {
  switch (ch) {
    case 8: return 0x0E08;
    case 9: return 0x0F09;
    case 13: return 0x1C0D;
    case 27: return 0x011B;
    default: break;
  }
  // Ctrl with a letter keeps the letter's scan code and replaces its character: 1 looks up 'a' as
  // 0x1E61 and becomes 0x1E01. The codes 8, 9 and 13 must be answered before this, or they would
  // come out as Ctrl-H, Ctrl-I and Ctrl-M. The recursion is one level deep, as a letter lies above
  // 26.
  if (ch >= 1 && ch <= 26) return (BiosWordForChar(static_cast<unsigned char>('a' + ch - 1)) & 0xFF00) | ch;
  // The cast matters where char is signed: the umlaut bytes would be negative there and equal no
  // ch.
  for (const ScanRow& row : kScanRows)
    for (const char* c = row.chars; *c; ++c)
      if (static_cast<unsigned char>(*c) == ch) return static_cast<std::uint16_t>(row.scan << 8 | ch);
  // A character on none of the keys keeps scan code 0, so 0xB0 gives 0x00B0.
  return ch;
}

// The name must match exactly, upper and lower case included.
std::optional<std::uint16_t> NamedKey(std::string_view name) {
  for (const auto& [keyName, word] : kNamedKeys)
    if (keyName == name) return word;
  return std::nullopt;
}

}  // namespace machine
