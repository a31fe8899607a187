#include "pictures/frame_sixels.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "graphics/bitmap_font.h"
#include "graphics/pie_slice.h"

namespace {

using machine::GraphicsFrame;

// A pie chart of 25 authors with their legend, as the statistics draw it.
GraphicsFrame PieOf25() {
  GraphicsFrame frame;
  int start = 0;
  for (int i = 0; i < 25; ++i) {
    int end = i == 24 ? 360 : start + 30 - i;
    auto colour = static_cast<std::uint8_t>(1 + i % 15);
    graphics::DrawPieSlice(frame, {419, 271, start, end, 209, 209}, colour, 15);
    graphics::TextPlot plot{&frame, 5, 106 + 10 * i, 14 * 8, false, colour};
    graphics::DrawBitmapText(plot, "Autorin Nummer " + std::to_string(i), 1);
    start = end;
  }
  return frame;
}

// The colour registers a sixel picture defines, and those its pixels use.
struct SixelColours {
  std::map<int, std::string> defined;  // number: "r;g;b" in percent
  std::set<int> used;
};

SixelColours ColoursOf(const std::string& sixels) {
  SixelColours colours;
  for (std::size_t at = sixels.find('#'); at != std::string::npos; at = sixels.find('#', at + 1)) {
    std::size_t end = sixels.find_first_not_of("0123456789;", at + 1);
    std::string fields = sixels.substr(at + 1, end - at - 1);
    int number = std::stoi(fields);
    if (fields.find(";2;") != std::string::npos)
      colours.defined[number] = fields.substr(fields.find(";2;") + 3);
    else
      colours.used.insert(number);
  }
  return colours;
}

TEST(FrameSixels, TheFramesOwnColoursEachTheNearestToItsVgaValue) {
  GraphicsFrame frame;
  for (int colour = 0; colour < 16; ++colour)
    frame.FillRect(colour * 40, 0, colour * 40 + 39, 479, static_cast<std::uint8_t>(colour));
  SixelColours colours = ColoursOf(pictures::FrameSixels(frame, 320, 240));
  // Black is left to the black the picture stands on.
  // Registers are numbered by use from 0; here each colour is in every band, so in order.
  std::map<int, std::string> expected = {
      {0, "0;0;67"},      {1, "0;67;0"},     {2, "0;67;67"},     {3, "67;0;0"},      {4, "67;0;67"},
      {5, "67;33;0"},     {6, "67;67;67"},   {7, "33;33;33"},    {8, "33;33;100"},   {9, "33;100;33"},
      {10, "33;100;100"}, {11, "100;33;33"}, {12, "100;33;100"}, {13, "100;100;33"}, {14, "100;100;100"}};
  EXPECT_EQ(colours.defined, expected);
  EXPECT_EQ(colours.used.size(), 15u);
}

TEST(FrameSixels, ScalingMakesNoNewColour) {
  GraphicsFrame frame = PieOf25();
  for (auto [width, height] : {std::pair{1280, 960}, {427, 320}, {640, 480}, {97, 73}}) {
    SixelColours colours = ColoursOf(pictures::FrameSixels(frame, width, height));
    for (int used : colours.used) EXPECT_TRUE(colours.defined.contains(used)) << used;
    EXPECT_LE(colours.defined.size(), 15u) << width;
  }
}

TEST(FrameSixels, RunsAreCountedAndEmptyEndsLeftOff) {
  GraphicsFrame frame;
  frame.FillRect(0, 0, 9, 5, 4);  // ten pixels of six rows: one full sixel run
  frame.FillRect(0, 6, 2, 6, 4);  // three pixels of the next band's top row
  std::string sixels = pictures::FrameSixels(frame, 640, 480);
  std::size_t data = sixels.find("#0", sixels.find("#0;2;67;0;0") + 1);
  ASSERT_NE(data, std::string::npos);
  EXPECT_EQ(sixels.substr(data), "#0!10~-#0@@@" + std::string(78, '-') + "\033\\");
}

}  // namespace
