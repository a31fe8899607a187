/*
 * Runs drawing calls against a scripted host and checks what the host recorded: text screens,
 * distinct graphics frames, single pixels and the box around the inked area. The first tests call
 * RunScript themselves, because they look at entering and leaving graphics mode; there a key wait
 * is the moment a picture is recorded, so the waits in the lambda match the keys in the script.
 * The later ones pass only the drawing to Drawn and get one frame back. The pie tests share one
 * centre and radius, with Pie drawing the slice and At turning an angle and distance into the
 * pixel to probe.
 */
#include "graphics/graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "hosts/script/script_host.h"
#include "machine/machine.h"
#include "support/fixtures.h"
#include "support/frames.h"

namespace {

using namespace graphics;
using hosts::RunScript;
using hosts::Script;
using hosts::ScriptResult;
using machine::GraphicsFrame;
using testing_support::Drawn;
using testing_support::InkBox;
using testing_support::PixelBox;

// InitGraph takes driver and mode by reference. With kDetect it overwrites both and ignores the
// mode passed in, so 7 becomes kVga640x480; a refused pair such as kVgaDriver with 7 comes back
// unchanged and the text mode stays.
TEST(Graphics, DetectionAndTheValuesItWroteBack) {
  struct Case {
    std::int16_t driver, mode;
    bool on;
    std::int16_t driverAfter, modeAfter;
  } cases[] = {
      {kDetect, 0, true, kVgaDriver, kVga640x480},
      {kDetect, 7, true, kVgaDriver, kVga640x480},
      {kVgaDriver, kVga640x480, true, kVgaDriver, kVga640x480},
      {kVgaDriver, 7, false, kVgaDriver, 7},
      {5, kVga640x480, false, 5, kVga640x480},
      {-3, 0, false, -3, 0},
  };
  for (const Case& c : cases) {
    std::int16_t driver = c.driver, mode = c.mode;
    bool result = false;
    ScriptResult r = RunScript(Script().Key("Esc"), [&] {
      result = InitGraph(driver, mode, "SYSTEM\\");
      // This wait makes the host record the screen; without it the checks on r.screens[0] would
      // have nothing to read.
      machine::BiosKeyWait();
    });
    EXPECT_EQ(result, c.on) << c.driver << "/" << c.mode;
    EXPECT_EQ(driver, c.driverAfter) << c.driver << "/" << c.mode;
    EXPECT_EQ(mode, c.modeAfter) << c.driver << "/" << c.mode;
    ASSERT_EQ(r.screens.size(), 1u);
    EXPECT_EQ(r.screens[0].graphicsMode, c.on);
    EXPECT_EQ(r.frames.size(), c.on ? 1u : 0u);
  }
}

TEST(Graphics, CloseGraphGivesTheTextScreenBackAsItWas) {
  ScriptResult r = RunScript(Script().Key("Esc").Key("Esc"), [] {
    // A marked cell makes the later comparison mean something: two blank screens would match even
    // if nothing had been restored. Attr(1, 1) below is this same cell, counted from one.
    machine::Screen()[0] = {'V', 0x1E};
    machine::BiosKeyWait();
    std::int16_t driver = kDetect, mode = 0;
    InitGraph(driver, mode, "SYSTEM\\");
    Bar(0, 0, 9, 9);
    machine::BiosKeyWait();
    CloseGraph();
    machine::BiosKeyWait();
  });
  ASSERT_EQ(r.screens.size(), 3u);
  EXPECT_FALSE(r.screens[0].graphicsMode);
  EXPECT_TRUE(r.screens[1].graphicsMode);
  EXPECT_FALSE(r.screens[2].graphicsMode);
  EXPECT_EQ(r.screens[2].screen, r.screens[0].screen);
  EXPECT_EQ(r.screens[2].Attr(1, 1), 0x1E);
  // Three waits give three screens but one frame, as two of the waits happen in text mode. The bar
  // was drawn with no style set, so colour 15 is also the fill InitGraph starts with.
  ASSERT_EQ(r.frames.size(), 1u) << "the frame is recorded only while it is shown";
  EXPECT_EQ(r.frames[0].At(9, 9), 15);
}

TEST(Graphics, ScreenSizeAndAFreshBlackScreen) {
  int maxX = 0, maxY = 0;
  GraphicsFrame frame = Drawn([&] {
    maxX = GetMaxX();
    maxY = GetMaxY();
  });
  EXPECT_EQ(maxX, 639);
  EXPECT_EQ(maxY, 479);
  EXPECT_EQ(InkBox(frame), PixelBox{});
}

TEST(Graphics, EachDistinctFrameWaitedOnIsRecorded) {
  ScriptResult r = RunScript(Script().Key("Esc").Key("Esc").Key("Esc").Key("Esc"), [] {
    std::int16_t driver = kDetect, mode = 0;
    InitGraph(driver, mode, "SYSTEM\\");
    Bar(0, 0, 5, 5);
    machine::BiosKeyWait();
    // Clearing and redrawing leaves the same pixels, so the second wait adds no frame. The four
    // waits show bar, bar, black, black, which makes two frames.
    ClearDevice();
    Bar(0, 0, 5, 5);
    machine::BiosKeyWait();
    ClearDevice();
    machine::BiosKeyWait();
    machine::BiosKeyWait();
  });
  ASSERT_EQ(r.frames.size(), 2u) << "the same picture drawn again is not a new frame";
  EXPECT_EQ(r.frames[0].At(5, 5), 15);
  EXPECT_EQ(InkBox(r.frames[1]), PixelBox{});
}

TEST(Graphics, BarsFillTheirCornersInTheFillColourWithNoOutline) {
  GraphicsFrame frame = Drawn([] {
    // The drawing colour differs from the fill colour so that an outline would show up as 14 in
    // the corners.
    SetColor(14);
    SetFillStyle(kSolidFill, 3);
    Bar(100, 50, 140, 330);
  });
  EXPECT_EQ(InkBox(frame), (PixelBox{100, 50, 140, 330}));
  for (auto [x, y] : {std::pair{100, 50}, {140, 50}, {100, 330}, {140, 330}, {120, 200}})
    EXPECT_EQ(frame.At(x, y), 3) << x << "," << y;
}

// Both corners belong to the bar, so 7,7,7,7 is one pixel. A bar from -20,-5 to 10,3 keeps only
// 0,0 to 10,3, and one starting at column 640 leaves no ink.
TEST(Graphics, BarCornersComeInAnyOrderAndAreCutAtTheEdges) {
  struct Case {
    int left, top, right, bottom;
    PixelBox ink;
  } cases[] = {
      {140, 330, 100, 50, {100, 50, 140, 330}},   {7, 7, 7, 7, {7, 7, 7, 7}}, {-20, -5, 10, 3, {0, 0, 10, 3}},
      {630, 470, 700, 900, {630, 470, 639, 479}}, {640, 0, 700, 10, {}},
  };
  for (const Case& c : cases) {
    GraphicsFrame frame = Drawn([&] {
      SetFillStyle(kSolidFill, 12);
      Bar(c.left, c.top, c.right, c.bottom);
    });
    EXPECT_EQ(InkBox(frame), c.ink) << c.left << "," << c.top << "," << c.right << "," << c.bottom;
  }
}

TEST(Graphics, BarsWithTheEmptyPatternFillWithTheBackground) {
  GraphicsFrame frame = Drawn([] {
    SetFillStyle(kSolidFill, 9);
    Bar(0, 0, 99, 99);
    // The empty pattern paints over what is there instead of leaving it: (50, 50) goes from 9 to
    // 0, while (9, 9), just outside the inner bar, stays 9.
    SetFillStyle(kEmptyFill, 9);
    Bar(10, 10, 89, 89);
  });
  EXPECT_EQ(frame.At(50, 50), 0);
  EXPECT_EQ(frame.At(9, 9), 9);
}

TEST(Graphics, BarColoursAreTakenModulo16) {
  GraphicsFrame frame = Drawn([] {
    SetFillStyle(kSolidFill, 17);
    Bar(0, 0, 0, 0);
  });
  EXPECT_EQ(frame.At(0, 0), 1);
}

// The pie of the author charts: centre (419, 270), radius 209.
constexpr int kCx = 419, kCy = 270, kRadius = 209;

// Fill, outline and background have different colours by default, so one pixel tells inside, edge
// and outside apart.
GraphicsFrame Pie(int start, int end, int fill = 1, int outline = 15) {
  return Drawn([=] {
    SetColor(outline);
    SetFillStyle(kSolidFill, fill);
    PieSlice(kCx, kCy, start, end, kRadius);
  });
}

TEST(Graphics, AWholeCirclePieSliceIsAsHighAsItIsWide) {
  GraphicsFrame frame = Pie(0, 360);
  EXPECT_EQ(InkBox(frame), (PixelBox{kCx - kRadius, kCy - kRadius, kCx + kRadius, kCy + kRadius}))
      << "640x480 has square pixels, so the height equals the radius";
  EXPECT_EQ(frame.At(kCx, kCy), 1);
  EXPECT_EQ(frame.At(kCx + 100, kCy), 1) << "a whole circle has no radius drawn";
  EXPECT_EQ(frame.At(kCx + kRadius, kCy), 15);
  EXPECT_EQ(frame.At(kCx, kCy - kRadius), 15);
  EXPECT_EQ(frame.At(kCx - kRadius, kCy), 15);
  EXPECT_EQ(frame.At(kCx, kCy + kRadius), 15);
  // Here 148^2 + 147^2 = 43513 is within 209^2 = 43681, but one column further right is not, so
  // this is the last pixel of its row. The pixel to its left is still fill, and (148, -148) with
  // 43808 lies outside.
  EXPECT_EQ(frame.At(kCx + 148, kCy - 147), 15) << "the rim near 45 degrees: 149^2 + 147^2 > 209^2";
  EXPECT_EQ(frame.At(kCx + 147, kCy - 147), 1);
  EXPECT_EQ(frame.At(kCx + 148, kCy - 148), 0);
}

// A point at a given angle and distance from the centre, as the screen has it (y downwards).
std::pair<int, int> At(double degrees, double distance) {
  double radians = degrees * std::numbers::pi / 180.0;
  // The sine is subtracted because rows count downwards: 90 degrees at distance 150 gives (419,
  // 120).
  return {kCx + static_cast<int>(std::lround(distance * std::cos(radians))),
          kCy - static_cast<int>(std::lround(distance * std::sin(radians)))};
}

// Angles wrap around the circle: -1 to 0 is the last degree, 350 to 10 passes through 0, and 45 to
// 405 is a full turn.
TEST(Graphics, PieSlicesFillBetweenTheirAnglesCounterClockwiseFromTheRight) {
  struct Case {
    int start, end;
    double angle;
    bool inside;
  } cases[] = {
      {0, 90, 45, true},      {0, 90, 135, false},  {0, 90, 315, false},  {0, 90, 5, true},
      {0, 90, 85, true},      {90, 180, 135, true}, {90, 180, 45, false}, {180, 315, 270, true},
      {180, 315, 320, false}, {0, 22, 11, true},    {0, 22, 24, false},   {359, 360, 359.5, true},
      {359, 360, 357, false}, {-1, 0, 359.5, true}, {-1, 0, 2, false},    {350, 10, 0, true},
      {350, 10, 180, false},  {45, 405, 200, true},
  };
  for (const Case& c : cases) {
    GraphicsFrame frame = Pie(c.start, c.end);
    // Distance 150 stays clear of the rim at 209. In the one-degree slice, 359.5 degrees lands one
    // row below the centre, between the two radii and so on fill.
    auto [x, y] = At(c.angle, 150);
    EXPECT_EQ(frame.At(x, y), c.inside ? 1 : 0) << c.start << "-" << c.end << " at " << c.angle;
  }
}

TEST(Graphics, PieSlicesOutlineTheirRadiiAndArcInTheCurrentColour) {
  GraphicsFrame frame = Pie(0, 90, 4, 14);
  for (int d : {1, 50, 208}) {
    EXPECT_EQ(frame.At(kCx + d, kCy), 14) << "start radius at " << d;
    EXPECT_EQ(frame.At(kCx, kCy - d), 14) << "end radius at " << d;
  }
  EXPECT_EQ(frame.At(kCx + 148, kCy - 147), 14) << "arc";
  EXPECT_EQ(frame.At(kCx + 100, kCy - 100), 4) << "fill";
  EXPECT_EQ(frame.At(kCx + 100, kCy + 1), 0) << "below the start radius";
  EXPECT_EQ(frame.At(kCx - 1, kCy - 100), 0) << "left of the end radius";
}

TEST(Graphics, AOneDegreePieSliceStillShows) {
  GraphicsFrame frame = Pie(359, 360, 2);
  PixelBox ink = InkBox(frame);
  EXPECT_EQ(ink.left, kCx);
  EXPECT_EQ(ink.right, kCx + kRadius);
  // 209 * sin(1 degree) is about 3.6, so the lower radius ends 3 or 4 rows down, depending on
  // rounding.
  EXPECT_GE(ink.bottom, kCy + 3) << "one degree of a 209 pixel radius is more than 3 pixels of arc";
  EXPECT_LE(ink.bottom, kCy + 4);
  EXPECT_EQ(ink.top, kCy);
}

TEST(Graphics, ALaterPieSliceDrawsOverTheSharedEdge) {
  GraphicsFrame frame = Drawn([] {
    SetColor(15);
    SetFillStyle(kSolidFill, 1);
    PieSlice(kCx, kCy, 0, 90, kRadius);
    SetFillStyle(kSolidFill, 2);
    PieSlice(kCx, kCy, 90, 360, kRadius);
  });
  // The probes at 1 and 89 degrees sit about three pixels from the shared edges, close enough to
  // notice the second slice filling into the first.
  for (double angle : {1.0, 45.0, 89.0}) {
    auto [x, y] = At(angle, 150);
    EXPECT_EQ(frame.At(x, y), 1) << angle;
  }
  for (double angle : {91.0, 180.0, 359.0}) {
    auto [x, y] = At(angle, 150);
    EXPECT_EQ(frame.At(x, y), 2) << angle;
  }
  EXPECT_EQ(frame.At(kCx, kCy - 100), 15);
}

}  // namespace
