// What the VGA puts on the monitor: the text mode's 720x400 pixels from the cells, the graphics
// mode's 640x480 from the frame or a picture, and the blink of its text mode.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/graphics_frame.h"
#include "machine/machine.h"

namespace hosts {

inline constexpr int kTextWidth = 720;
inline constexpr int kTextHeight = 400;

// Pixels as 0x00RRGGBB, row by row.
struct ScreenPixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;
  bool operator==(const ScreenPixels&) const = default;
};

inline std::size_t PixelIndex(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

std::uint32_t VgaColour(int index);

// How the text mode stands at one moment besides the cells.
struct TextLook {
  int cursorColumn = 1;  // 1-based, as the BIOS keeps it
  int cursorRow = 1;
  bool cursorShown = false;  // the cursor is on and in the lit half of its blink
  bool blinkLit = true;      // blinking characters are in the lit half of their blink
  int pointerColumn = -1;    // the mouse pointer's cell, 0-based; -1 when hidden
  int pointerRow = -1;
  bool operator==(const TextLook&) const = default;
};

ScreenPixels DrawTextMode(const machine::TextScreen& screen, const TextLook& look);
ScreenPixels DrawFrame(const machine::GraphicsFrame& frame);
// A picture (RGBA, 4 bytes a pixel) centred on black in the 640x480 mode, made smaller with its
// shape kept when it is larger.
ScreenPixels DrawPicture(int width, int height, const std::vector<std::uint8_t>& rgba);

// The VGA's text mode refreshes 70 times a second (25.175 MHz over 800x449 dots); the cursor
// changes every 8 refreshes and blinking characters every 16.
struct BlinkPhases {
  bool cursorLit = true;
  bool charactersLit = true;
};
BlinkPhases BlinkAt(std::chrono::nanoseconds sinceStart);
// How long after sinceStart the cursor's (or, with `characters`, the characters') phase changes.
std::chrono::nanoseconds UntilBlinkChange(std::chrono::nanoseconds sinceStart, bool characters);

bool AnyBlinkingCell(const machine::TextScreen& screen);

}  // namespace hosts
