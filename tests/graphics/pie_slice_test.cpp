/*
 * Checks graphics::DrawPieSlice against a slow reference that decides every pixel by its angle.
 * The same slices are drawn in the same order into two frames, one by each method, and the frames
 * must then agree in every pixel. The slices come from charts of many authors and from single
 * slices with odd angles and radii. The generators have fixed seeds, so a failing slice comes back
 * on the next run of the same build.
 */
#include "graphics/pie_slice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

namespace {

using graphics::PieShape;
using machine::GraphicsFrame;

// The fill as it always was: every pixel of the ellipse tested by its angle.
void DrawByAngles(GraphicsFrame& frame, const PieShape& pie, std::uint8_t fill, std::uint8_t outline) {
  const long long rx = pie.radiusX, ry = pie.radiusY;
  auto inside = [&](long long dx, long long dy) {
    // The ellipse equation multiplied out stays in whole numbers, so pixels exactly on the edge
    // are decided without rounding. It needs long long: at radii of 209 the corner of the box
    // gives 2 * 209^4, about 3.8 billion.
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
  };
  // This is decided before the remainder is taken, because a span of 360 becomes 0 below and would
  // leave a single ray.
  const bool whole = std::abs(pie.endAngle - pie.startAngle) >= 360;
  // The added 360 brings negative angles into 0 to 359: -45 becomes 315.
  const int start = (pie.startAngle % 360 + 360) % 360;
  const int span = ((pie.endAngle - pie.startAngle) % 360 + 360) % 360;
  for (int dy = -pie.radiusY; dy <= pie.radiusY; ++dy)
    for (int dx = -pie.radiusX; dx <= pie.radiusX; ++dx) {
      if (!inside(dx, dy)) continue;
      // The centre has no angle of its own, so it belongs to every slice.
      if (!whole && (dx != 0 || dy != 0)) {
        // Rows grow downwards, hence -dy. Dividing by the radii gives the angle that the cosine
        // and sine of the end points below use, also when the radii differ.
        double degrees = std::atan2(-dy / double(ry), dx / double(rx)) * 180.0 / std::numbers::pi;
        // The 720 keeps the argument of fmod positive, and the 1e-9 keeps pixels on the end ray
        // that rounding lifts just above the span.
        if (std::fmod(degrees - start + 720.0, 360.0) > span + 1e-9) continue;
      }
      bool rim = !inside(dx + 1, dy) || !inside(dx - 1, dy) || !inside(dx, dy + 1) || !inside(dx, dy - 1);
      frame.Plot(pie.centreX + dx, pie.centreY + dy, rim ? outline : fill);
    }
  if (whole) return;
  for (int angle : {pie.startAngle, pie.endAngle}) {
    double radians = angle * std::numbers::pi / 180.0;
    frame.Line(pie.centreX, pie.centreY, pie.centreX + static_cast<int>(std::lround(rx * std::cos(radians))),
               pie.centreY - static_cast<int>(std::lround(ry * std::sin(radians))), outline);
  }
}

::testing::AssertionResult SameAsByAngles(const std::vector<PieShape>& slices) {
  GraphicsFrame fast, byAngles;
  for (std::size_t i = 0; i < slices.size(); ++i) {
    // Neighbouring slices get different colours, so a pixel given to the wrong one shows up.
    auto fill = static_cast<std::uint8_t>(i % 15 + 1);
    graphics::DrawPieSlice(fast, slices[i], fill, 15);
    DrawByAngles(byAngles, slices[i], fill, 15);
  }
  for (int y = 0; y < machine::kFrameHeight; ++y)
    for (int x = 0; x < machine::kFrameWidth; ++x)
      if (fast.At(x, y) != byAngles.At(x, y))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << int(fast.At(x, y))
                                             << ", by its angle " << int(byAngles.At(x, y));
  return ::testing::AssertionSuccess();
}

// Slices as the pie chart draws them: one after the other round the circle, the last to 360,
// an empty one a degree wide before the previous end.
std::vector<PieShape> ChartSlices(std::mt19937& random, int authors, int rx, int ry) {
  std::vector<int> counts(static_cast<std::size_t>(authors));
  int total = 0;
  for (int& count : counts) total += count = std::uniform_int_distribution<int>(1, 60)(random);
  std::vector<PieShape> slices;
  int end = 0;
  for (int i = 0; i < authors; ++i) {
    int start = end;
    // Seven equal counts give 51 degrees each, and the last slice then runs from 306 to 360.
    end = std::min(start + static_cast<int>(std::nearbyint(counts[i] * 360.0 / total)), 360);
    if (i + 1 == authors) end = 360;
    // A share that rounds to 0 at 100 becomes 99 to 100; end stays, so the next slice still begins
    // at 100.
    if (start == end) --start;
    slices.push_back({419, 270, start, end, rx, ry});
  }
  return slices;
}

TEST(PieSliceFill, EveryPixelAsByItsAngleInChartsOfManyAuthors) {
  std::mt19937 random(4711);
  for (int round = 0; round < 12; ++round) {
    int authors = std::uniform_int_distribution<int>(1, 34)(random);
    int radius = round < 4 ? 209 : std::uniform_int_distribution<int>(20, 150)(random);
    EXPECT_TRUE(SameAsByAngles(ChartSlices(random, authors, radius, radius)))
        << authors << " authors, round " << round;
  }
}

// Odd angles, wide and narrow, unequal radii and the smallest ellipses, with the eighth
// circle's rays where pixels lie exactly on a radius.
TEST(PieSliceFill, EveryPixelAsByItsAngleInSingleSlices) {
  std::mt19937 random(1187);
  const int radii[][2] = {{209, 209}, {209, 157}, {60, 90}, {1, 1}, {2, 1}, {3, 5}, {37, 37}};
  for (const auto& r : radii)
    for (int i = 0; i < 40; ++i) {
      bool onEighths = i % 2 == 0;
      int start = onEighths ? 45 * std::uniform_int_distribution<int>(-1, 8)(random)
                            : std::uniform_int_distribution<int>(-1, 360)(random);
      // Spans of 360 and more are drawn as the whole ellipse without radii, and a span of 0 is a
      // single ray.
      int span = onEighths ? 45 * std::uniform_int_distribution<int>(0, 8)(random)
                           : std::uniform_int_distribution<int>(0, 400)(random);
      PieShape pie{300, 240, start, start + span, r[0], r[1]};
      EXPECT_TRUE(SameAsByAngles({pie}))
          << start << " to " << start + span << ", radii " << r[0] << "x" << r[1];
    }
}

}  // namespace
