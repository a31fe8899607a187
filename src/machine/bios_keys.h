// BIOS key words (scan code << 8 | character) for characters and named keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace machine {

// The word a PC keyboard gives for a typed CP437 character (German layout for the umlauts).
std::uint16_t BiosWordForChar(unsigned char ch);

// "Esc", "Return", "Backspace", "Tab", "Space", "Up", "Down", "Left", "Right", "Home", "End",
// "PgUp", "PgDn", "Ins", "Del", "F1".."F12", "CtrlBreak".
std::optional<std::uint16_t> NamedKey(std::string_view name);

inline constexpr std::uint16_t kCtrlBreakWord = 0x0000;

}  // namespace machine
