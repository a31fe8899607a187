// The 16 colours of the text screen, by their PC names; the graphics palette has the same.
#pragma once

#include <cstdint>

namespace console {

enum Color : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGray = 7,
  kDarkGray = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kWhite = 15,
};

// Added to a foreground: the text blinks.
inline constexpr int kBlink = 128;

// The attribute byte of a cell: the background above the foreground.
constexpr std::uint8_t Attribute(Color foreground, Color background) {
  return static_cast<std::uint8_t>(background << 4 | foreground);
}

}  // namespace console
