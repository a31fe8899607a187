/*
 * Turns BIOS key words into bytes or whole keys, with all waiting done in one place that handles
 * Ctrl-Break. A byte-wise read splits an extended key in two: 0x4B00 comes as 0 and then 0x4B,
 * which is held in pendingByte until the next read.
 */
#include "console/keyboard.h"

#include "console/screen.h"
#include "machine/bios_keys.h"
#include "machine/machine.h"
#include "machine/program_end.h"

namespace console {

BiosKey LastBiosKey;

namespace {

// -1 means none; an int, so that no byte value can be taken for it.
int pendingByte = -1;

// Ctrl-Break seen while a key is read: "^C", a line break, and the end with code 255.
std::uint16_t WaitForKeyWord() {
  std::uint16_t word = machine::BiosKeyWait();
  if (word == machine::kCtrlBreakWord) {
    WriteText("^C");
    WriteLineBreak();
    machine::Halt(machine::kCtrlBreak);
  }
  return word;
}

}  // namespace

void ResetKeyboard() { pendingByte = -1; }

bool KeyAvailable() { return pendingByte >= 0 || machine::BiosKeyReady(); }

unsigned char ReadKeyByte() {
  if (pendingByte >= 0) {
    auto byte = static_cast<unsigned char>(pendingByte);
    pendingByte = -1;
    return byte;
  }
  std::uint16_t word = WaitForKeyWord();
  auto ch = static_cast<unsigned char>(word & 0xFF);
  if (ch != 0) return ch;
  pendingByte = word >> 8;
  return 0;
}

unsigned char ReadMenuKey() {
  unsigned char byte = ReadKeyByte();
  if (byte != 0) return byte;
  while (ReadKeyByte() == 0) {
  }
  return kExtendedKey;
}

std::string UpCased(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = static_cast<char>(UpCase(static_cast<unsigned char>(ch)));
  return upper;
}

// Waits for a new word even while pendingByte is set, so it must not come between the two bytes of
// an extended key.
void BiosKeyRead(BiosKey& key) { key.code = WaitForKeyWord(); }

std::uint8_t BiosKeyScan(const BiosKey& key) { return static_cast<std::uint8_t>(key.code >> 8); }

}  // namespace console
