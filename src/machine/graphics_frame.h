// The picture of the graphics mode: 640x480 pixels, each one of the 16 VGA colours.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace machine {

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

// A text the graphics library drew: a terminal without pictures shows it in cells of its own.
struct FrameText {
  std::string text;  // CP437
  int left = 0;      // its box in the frame
  int top = 0;
  int width = 0;
  int height = 0;
  bool vertical = false;  // reads upwards
  int justify = 0;        // along the line: 0 left, 1 centred, 2 right, as it was drawn
  std::uint8_t colour = 15;
  bool operator==(const FrameText&) const = default;
};

// Texts are drawn into the picture; the art is the picture without them.
enum class Layer { Art, Text };

// Drawing outside the frame is cut off. Every change counts up the version, so a host can tell
// cheaply whether there is something new to show.
class GraphicsFrame {
 public:
  std::uint8_t At(int x, int y, Layer layer = Layer::Text) const;  // 0 outside the frame
  void Plot(int x, int y, std::uint8_t colour, Layer layer = Layer::Art);
  // Corners included, in any order.
  void FillRect(int left, int top, int right, int bottom, std::uint8_t colour);
  void Line(int x0, int y0, int x1, int y1, std::uint8_t colour, Layer layer = Layer::Art);
  // Also forgets the texts.
  void Clear();
  void AddText(FrameText text);

  // Three bytes (red, green, blue) per pixel, row by row: of the picture, or of the art alone.
  std::vector<std::uint8_t> RgbPixels(Layer layer = Layer::Text) const;
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  const std::vector<FrameText>& Texts() const { return texts_; }
  std::uint64_t Version() const { return version_; }
  bool operator==(const GraphicsFrame& other) const { return pixels_ == other.pixels_; }

 private:
  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(kFrameWidth * kFrameHeight, 0);
  std::vector<std::uint8_t> art_ = std::vector<std::uint8_t>(kFrameWidth * kFrameHeight, 0);
  std::vector<FrameText> texts_;
  std::uint64_t version_ = 0;
};

}  // namespace machine
