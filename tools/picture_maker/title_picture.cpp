/*
 * Paints the opening picture from back to front on one canvas: sky, stars, moon, the far half of
 * the ring, the planet, the near half of the ring and at last the lettering. The steps add their
 * colours to the shared palette and hand the indices to the fills. Ring, cloud bands and storm
 * share one tilt, and planet and moon share one light, so a change to kRingTilt or SphereLight
 * shows in several places.
 */
#include "title_picture.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "block_font.h"

namespace picture_maker {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
// The planet reaches down to y 630 on a picture 480 high, so only its upper part shows.
constexpr double kPlanetX = 430, kPlanetY = 430, kPlanetRadius = 200;
constexpr double kRingTilt = 0.28;  // radians; the left end of the ring rises

Shape Everywhere() {
  return [](double, double) { return true; };
}

// Brightness of a sphere lit from the upper left, 0 on the night side.
double SphereLight(double nx, double ny) {
  // Points outside the sphere would put a negative number under the root; max holds it at 0. The
  // side facing the light overshoots and is cut to 1: at (-0.6, -0.6) the sum is about 1.22, at
  // the centre 0.61.
  double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
  double light = (-0.6 * nx - 0.6 * ny + 0.53 * nz) * 1.3 - 0.08;
  return std::clamp(light, 0.0, 1.0);
}

void DrawSky(Canvas& canvas) {
  auto sky = canvas.AddRamp({3, 2, 12}, {38, 14, 58}, 6);
  // The power keeps the dark end long: halfway down, the level is only 0.33.
  canvas.FillShaded(
      Everywhere(), [](double, double y) { return std::pow(y / kHeight, 1.6); }, sky);
}

void DrawStars(Canvas& canvas) {
  auto stars = canvas.AddRamp({80, 80, 110}, {255, 255, 240}, 4);
  Random random(0x5E5CA1u);
  for (int i = 0; i < 520; ++i) {
    int x = random.Below(kWidth), y = random.Below(kHeight);
    int brightness = random.Below(100);
    // 0 to 69 gives the dimmest shade, 70 to 89 the next, 90 to 96 the third and 97 to 99 the
    // brightest, so about 3 stars in 100 get arms.
    int shade = brightness < 70 ? 0 : brightness < 90 ? 1 : brightness < 97 ? 2 : 3;
    canvas.Set(x, y, stars[shade]);
    if (shade == 3)  // the brightest twinkle
      for (int d = 1; d <= 3; ++d) {
        std::uint8_t arm = stars[d == 1 ? 2 : 1];
        canvas.Set(x - d, y, arm), canvas.Set(x + d, y, arm);
        canvas.Set(x, y - d, arm), canvas.Set(x, y + d, arm);
      }
  }
}

void DrawMoon(Canvas& canvas) {
  const double cx = 74, cy = 196, r = 32;
  auto grey = canvas.AddRamp({10, 10, 16}, {214, 210, 200}, 6);
  Shape moon = Ellipse(cx, cy, r, r);
  canvas.FillShaded(
      moon, [=](double x, double y) { return SphereLight((x - cx) / r, (y - cy) / r); }, grey);
  std::uint8_t crater = grey[1];
  canvas.Fill(Both(moon, Ellipse(cx - 14, cy - 4, 6, 4)), crater);
  canvas.Fill(Both(moon, Ellipse(cx + 2, cy + 12, 8, 5)), crater);
  canvas.Fill(Both(moon, Ellipse(cx - 4, cy - 18, 3, 2)), crater);
}

// Ring coordinates: u along the ring, v across it, positive towards the viewer.
void RingPoint(double x, double y, double& u, double& v) {
  double c = std::cos(kRingTilt), s = std::sin(kRingTilt);
  // Moves the origin to the planet's centre and turns by the tilt: a point 100 pixels straight
  // left of the centre gets u about -96 and v about 28.
  u = (x - kPlanetX) * c + (y - kPlanetY) * s;
  v = -(x - kPlanetX) * s + (y - kPlanetY) * c;
}

// Distance from the centre in ring radii, 1 at the outer edge.
double RingRadius(double x, double y) {
  double u = 0, v = 0;
  RingPoint(x, y, u, v);
  // 390 and 62 are the half axes of the outer edge; dividing by them makes the flattened ring a
  // unit circle.
  return std::hypot(u / 390, v / 62);
}

void DrawRing(Canvas& canvas, const std::vector<std::uint8_t>& colours, bool front) {
  Shape part = [front](double x, double y) {
    double u = 0, v = 0;
    RingPoint(x, y, u, v);
    double radius = RingRadius(x, y);
    bool inGap = radius > 0.84 && radius < 0.87;
    // The sign of v divides the ring, so the calls with false and true paint separate halves and
    // the planet can go between them.
    return radius <= 1 && radius >= 0.66 && !inGap && (v > 0) == front;
  };
  canvas.FillShaded(
      part,
      [](double x, double y) {
        double radius = RingRadius(x, y);
        return 0.35 + 0.5 * std::fabs(std::sin(radius * 38));
      },
      colours);
}

void DrawPlanet(Canvas& canvas) {
  auto rust = canvas.AddRamp({14, 4, 6}, {236, 136, 72}, 9);
  auto sand = canvas.AddRamp({16, 10, 8}, {246, 214, 150}, 9);
  Shape planet = Ellipse(kPlanetX, kPlanetY, kPlanetRadius, kPlanetRadius);
  auto light = [](double x, double y) {
    return SphereLight((x - kPlanetX) / kPlanetRadius, (y - kPlanetY) / kPlanetRadius);
  };
  // Cloud bands follow the ring's tilt; their edges wave a little.
  auto band = [](double x, double y) {
    // The same value as v in RingPoint, measured in planet radii.
    double across =
        (-(x - kPlanetX) * std::sin(kRingTilt) + (y - kPlanetY) * std::cos(kRingTilt)) / kPlanetRadius;
    return std::sin(across * 11 + 0.7 * std::sin((x - kPlanetX) / 37)) > 0.15;
  };
  canvas.FillShaded(Both(planet, band), light, rust);
  canvas.FillShaded(Without(planet, band), light, sand);
  Shape storm = TiltedEllipse(kPlanetX - 70, kPlanetY - 62, 30, 14, kRingTilt);
  canvas.FillShaded(
      storm, [&](double x, double y) { return light(x, y) * 0.8; }, rust);
}

// Chunky letters: each font cell a block with a light top and left edge and a dark bottom and
// right edge, over a deep shadow.
void DrawBlockTitle(Canvas& canvas, std::string_view text, int left, int top, int cell) {
  std::uint8_t shadow = canvas.AddColour({70, 16, 12});
  std::vector<std::uint8_t> face = canvas.AddRamp({255, 236, 96}, {232, 70, 24}, kGlyphRows);
  std::vector<std::uint8_t> light, dark;
  for (int row = 0; row < kGlyphRows; ++row) {
    // A copy, not a reference, because AddColour below may move the palette's storage.
    Rgb base = canvas.Palette()[face[row]];
    light.push_back(canvas.AddColour(Shade(base, 1.45)));
    dark.push_back(canvas.AddColour(Shade(base, 0.62)));
  }
  int edge = std::max(2, cell / 5);
  // The shadows of the whole text go first, so none falls on a neighbouring letter's face.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < text.size(); ++i)
      for (int row = 0; row < kGlyphRows; ++row)
        for (int column = 0; column < kGlyphColumns; ++column) {
          char c = text[i];
          if (!GlyphCell(c, column, row)) continue;
          int x0 = left + static_cast<int>(i) * (kGlyphColumns + 1) * cell + column * cell;
          int y0 = top + row * cell;
          if (pass == 0) {
            canvas.Fill(Box(x0 + cell / 2, y0 + cell / 2, x0 + cell * 3 / 2, y0 + cell * 3 / 2), shadow);
            continue;
          }
          canvas.Fill(Box(x0, y0, x0 + cell, y0 + cell), face[row]);
          // An edge is drawn only where the neighbouring cell is empty, so joined cells read as
          // one block. The tests ask for rows and columns just outside the glyph, so GlyphCell has
          // to answer for those too. Dark edges come last and win at shared corners.
          if (!GlyphCell(c, column, row - 1)) canvas.Fill(Box(x0, y0, x0 + cell, y0 + edge), light[row]);
          if (!GlyphCell(c, column - 1, row)) canvas.Fill(Box(x0, y0, x0 + edge, y0 + cell), light[row]);
          if (!GlyphCell(c, column, row + 1))
            canvas.Fill(Box(x0, y0 + cell - edge, x0 + cell, y0 + cell), dark[row]);
          if (!GlyphCell(c, column + 1, row))
            canvas.Fill(Box(x0 + cell - edge, y0, x0 + cell, y0 + cell), dark[row]);
        }
}

void DrawPlainText(Canvas& canvas, std::string_view text, int left, int top, int cell, Rgb colour) {
  std::uint8_t ink = canvas.AddColour(colour);
  std::uint8_t shadow = canvas.AddColour({0, 0, 0});
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < text.size(); ++i)
      for (int row = 0; row < kGlyphRows; ++row)
        for (int column = 0; column < kGlyphColumns; ++column) {
          if (!GlyphCell(text[i], column, row)) continue;
          int x0 = left + static_cast<int>(i) * (kGlyphColumns + 1) * cell + column * cell;
          int y0 = top + row * cell;
          // The shadow moves 2 pixels for a cell of 6 and 1 for a cell of 3.
          int offset = pass == 0 ? std::max(1, cell / 3) : 0;
          canvas.Fill(Box(x0 + offset, y0 + offset, x0 + offset + cell, y0 + offset + cell),
                      pass == 0 ? shadow : ink);
        }
}

}  // namespace

Canvas MakeTitlePicture() {
  Canvas canvas(kWidth, kHeight);
  DrawSky(canvas);
  DrawStars(canvas);
  DrawMoon(canvas);
  // One ramp serves both halves, so their colours match where they meet.
  auto ring = canvas.AddRamp({40, 44, 70}, {200, 204, 226}, 6);
  DrawRing(canvas, ring, false);
  DrawPlanet(canvas);
  DrawRing(canvas, ring, true);
  DrawBlockTitle(canvas, "VESKAR", (kWidth - TextWidth("VESKAR", 16)) / 2, 26, 16);
  DrawPlainText(canvas, "V1.0", 600 - TextWidth("V1.0", 6), 156, 6, {150, 230, 255});
  DrawPlainText(canvas, "KADEN VORLIX & ZEMIR", (kWidth - TextWidth("KADEN VORLIX & ZEMIR", 3)) / 2, 212, 3,
                {214, 200, 255});
  return canvas;
}

}  // namespace picture_maker
