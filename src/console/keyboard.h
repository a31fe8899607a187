// Key input: byte-wise reads for the menus and the editor, whole BIOS keys for the viewer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

inline constexpr unsigned char kEsc = 27;
inline constexpr unsigned char kReturn = 13;
inline constexpr unsigned char kBackspace = 8;
inline constexpr unsigned char kExtendedKey = '?';

// The scan codes of the keys the screens act on: the high byte of a BIOS key word, and the byte
// ReadKeyByte gives after the 0 of an extended key.
enum ScanCode : std::uint8_t {
  kScanF10 = 0x44,
  kScanHome = 0x47,
  kScanUp = 0x48,
  kScanPgUp = 0x49,
  kScanLeft = 0x4B,
  kScanRight = 0x4D,
  kScanEnd = 0x4F,
  kScanDown = 0x50,
  kScanPgDn = 0x51,
  kScanDel = 0x53,
};

// True when a key byte is waiting; consumes nothing.
bool KeyAvailable();
// One key byte; an extended key comes as 0 and then its scan code.
unsigned char ReadKeyByte();
// One key; an extended key comes back as "?".
unsigned char ReadMenuKey();

// Upper-casing touches only the letters a-z. Inline and without a branch: a search upper-cases
// every field of the file.
constexpr unsigned char UpCase(unsigned char ch) {
  return static_cast<unsigned char>(ch - (static_cast<unsigned char>(ch - 'a') < 26 ? 'a' - 'A' : 0));
}
std::string UpCased(std::string_view text);

struct BiosKey {
  std::uint16_t code = 0;  // scan code << 8 | character
};
extern BiosKey LastBiosKey;

void BiosKeyRead(BiosKey& key);
std::uint8_t BiosKeyScan(const BiosKey& key);

// Forgets a byte held back from an extended key (start-up).
void ResetKeyboard();

}  // namespace console
