// A window host on SDL's dummy video driver, and the VGA's picture of a screen worked out pixel by
// pixel, the way the card's hardware makes it, to compare the window with.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "hosts/script/script_host.h"
#include "hosts/window/text_font.h"
#include "hosts/window/vga_screen.h"
#include "hosts/window/window_host.h"
#include "machine/graphics_frame.h"

namespace window_testing {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The VGA's 16 colours as its DAC is loaded for the text mode.
inline constexpr std::uint32_t kVga[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// One dot of the text mode: cell, glyph row and column, the ninth column, blink and cursor.
inline std::uint32_t TextDot(const hosts::Snapshot& s, int x, int y, bool blinkLit, bool cursorLit) {
  int column = x / 9, row = y / 16, line = y % 16, dot = x % 9;
  machine::Cell cell = s.screen[hosts::PixelIndex(column, row, 80)];
  if (s.pointerShown && column == 40 && row == 12) cell.attr ^= 0x77;  // the pointer after a reset
  std::uint8_t bits = hosts::kTextGlyphs[cell.ch][static_cast<std::size_t>(line)];
  bool lit =
      dot < 8 ? ((bits >> (7 - dot)) & 1) != 0 : (cell.ch >= 0xC0 && cell.ch <= 0xDF && (bits & 1) != 0);
  if ((cell.attr & 0x80) != 0 && !blinkLit) lit = false;
  if (s.cursorVisible && cursorLit && column + 1 == s.cursorColumn && row + 1 == s.cursorRow &&
      (line == 13 || line == 14))
    lit = true;
  return lit ? kVga[cell.attr & 0x0F] : kVga[(cell.attr >> 4) & 0x07];
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string failure = host.Open(scale, [this] { return now; });
    ASSERT_EQ(failure, "");
    machine::InstallHost(&host);
  }

  void ShowSnapshot(const hosts::Snapshot& s) {
    host.screen = s.screen;
    host.cursorColumn = s.cursorColumn;
    host.cursorRow = s.cursorRow;
    host.cursorVisible = s.cursorVisible;
    host.graphicsMode = false;
    host.mouse.Call(0);
    if (s.pointerShown) host.mouse.Call(1);
    host.Show();
  }

  // Every window pixel against the VGA's dot under it, at the window's whole multiple.
  void ExpectText(const hosts::Snapshot& s, bool blinkLit, bool cursorLit, int left = 0, int top = 0) {
    hosts::ScreenPixels shown = host.WindowPixels();
    int mismatches = 0;
    for (int y = 0; y < shown.height; ++y)
      for (int x = 0; x < shown.width; ++x) {
        int lx = (x - left) / scale, ly = (y - top) / scale;
        bool inside = x >= left && y >= top && lx < 720 && ly < 400;
        std::uint32_t want = inside ? TextDot(s, lx, ly, blinkLit, cursorLit) : 0;
        if (shown.rgb[hosts::PixelIndex(x, y, shown.width)] != want && ++mismatches <= 5)
          ADD_FAILURE() << "pixel " << x << "," << y << std::hex << ": 0x"
                        << shown.rgb[hosts::PixelIndex(x, y, shown.width)] << " instead of 0x" << want;
      }
    EXPECT_EQ(mismatches, 0);
  }

  std::uint32_t WindowPixel(int x, int y) {
    hosts::ScreenPixels shown = host.WindowPixels();
    return shown.rgb[hosts::PixelIndex(x, y, shown.width)];
  }

  int scale = 2;
  nanoseconds now{0};
  hosts::WindowHost host;
};

}  // namespace window_testing
