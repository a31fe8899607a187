// A palette picture to draw on, with shapes given as "is this point inside" tests.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace picture_maker {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

// Shades of a colour: factor 0.5 is half as bright, 1.5 half way to white.
Rgb Shade(Rgb colour, double factor);

using Shape = std::function<bool(double x, double y)>;
using Level = std::function<double(double x, double y)>;  // 0 dark .. 1 bright

Shape Ellipse(double cx, double cy, double rx, double ry);
Shape TiltedEllipse(double cx, double cy, double rx, double ry, double radians);
Shape Box(double left, double top, double right, double bottom);
Shape Triangle(double x0, double y0, double x1, double y1, double x2, double y2);
// A stroke of the given half width between two points, with round ends.
Shape Stroke(double x0, double y0, double x1, double y1, double halfWidth);
Shape Both(Shape a, Shape b);
Shape Either(Shape a, Shape b);
Shape Without(Shape a, Shape b);

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const std::vector<Rgb>& Palette() const { return palette_; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

  std::uint8_t AddColour(Rgb colour);
  // count colours from one to the other, evenly spaced.
  std::vector<std::uint8_t> AddRamp(Rgb from, Rgb to, int count);

  void Set(int x, int y, std::uint8_t colour);
  // Every pixel whose centre lies inside.
  void Fill(const Shape& inside, std::uint8_t colour);
  // Inside pixels take the ramp colour for their level, ordered-dithered between steps.
  void FillShaded(const Shape& inside, const Level& level, const std::vector<std::uint8_t>& ramp);

 private:
  int width_;
  int height_;
  std::vector<Rgb> palette_;
  std::vector<std::uint8_t> pixels_;
};

// A small fixed-seed generator, so that every run draws the same pictures.
class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}
  std::uint32_t Next();
  int Below(int limit) { return static_cast<int>(Next() % static_cast<std::uint32_t>(limit)); }
  double Unit() { return Next() / 4294967296.0; }

 private:
  std::uint32_t state_;
};

}  // namespace picture_maker
