// The picture of the graphics mode: 640x480 pixels, each one of the 16 VGA colours.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// The VGA's default palette.
// clang-format off
inline constexpr std::array<Rgb, 16> kVgaPalette = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// clang-format on

// Drawing outside the frame is cut off. Every change counts up the version, so a host can tell
// cheaply whether there is something new to show.
class GraphicsFrame {
 public:
  std::uint8_t At(int x, int y) const;  // 0 outside the frame
  void Plot(int x, int y, std::uint8_t colour);
  // Corners included, in any order.
  void FillRect(int left, int top, int right, int bottom, std::uint8_t colour);
  void Line(int x0, int y0, int x1, int y1, std::uint8_t colour);
  void Clear() { FillRect(0, 0, kFrameWidth - 1, kFrameHeight - 1, 0); }

  // Three bytes (red, green, blue) per pixel, row by row.
  std::vector<std::uint8_t> RgbPixels() const;
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  std::uint64_t Version() const { return version_; }
  bool operator==(const GraphicsFrame& other) const { return pixels_ == other.pixels_; }

 private:
  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(kFrameWidth * kFrameHeight, 0);
  std::uint64_t version_ = 0;
};

}  // namespace platform
