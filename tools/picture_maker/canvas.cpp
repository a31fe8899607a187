/*
 * Draws pictures of palette indices from shapes that are functions: a Shape says whether a point
 * lies inside, and Both, Either and Without join shapes into new ones. Canvas asks the shape at
 * the centre of each pixel and stores the index of a colour, which AddColour or AddRamp has to put
 * into the palette beforehand.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace picture_maker {

// Up to 1 the factor darkens towards black, above 1 it mixes in white, reaching it at 2: a channel
// of 100 becomes 50 with 0.5 and 178 with 1.5.
Rgb Shade(Rgb colour, double factor) {
  auto channel = [factor](std::uint8_t value) {
    double shaded = factor <= 1 ? value * factor : value + (255 - value) * (factor - 1);
    return static_cast<std::uint8_t>(std::clamp(std::lround(shaded), 0L, 255L));
  };
  return {channel(colour.r), channel(colour.g), channel(colour.b)};
}

Shape Ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1;
  };
}

Shape TiltedEllipse(double cx, double cy, double rx, double ry, double radians) {
  double c = std::cos(radians), s = std::sin(radians);
  return [=](double x, double y) {
    // Turns the point back into the ellipse's own axes; at a quarter turn rx is measured along y.
    double u = ((x - cx) * c + (y - cy) * s) / rx, v = (-(x - cx) * s + (y - cy) * c) / ry;
    return u * u + v * v <= 1;
  };
}

Shape Box(double left, double top, double right, double bottom) {
  // Right and bottom edges are left out, so boxes that share an edge do not overlap.
  return [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; };
}

Shape Triangle(double x0, double y0, double x1, double y1, double x2, double y2) {
  return [=](double x, double y) {
    auto side = [x, y](double ax, double ay, double bx, double by) {
      return (bx - ax) * (y - ay) - (by - ay) * (x - ax);
    };
    double a = side(x0, y0, x1, y1), b = side(x1, y1, x2, y2), c = side(x2, y2, x0, y0);
    // The signs depend on the order of the corners, so all three not negative or all three not
    // positive means inside, edges included.
    return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
  };
}

Shape Stroke(double x0, double y0, double x1, double y1, double halfWidth) {
  return [=](double x, double y) {
    double dx = x1 - x0, dy = y1 - y0;
    double length2 = dx * dx + dy * dy;
    // The nearest point of the line, held between its ends, which makes the ends round. From (0,0)
    // to (10,0), the point (12,0) gives t = 1.2, held to 1, and a distance of 2. Equal ends give a
    // disc.
    double t = length2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length2, 0.0, 1.0) : 0;
    double ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
    return ex * ex + ey * ey <= halfWidth * halfWidth;
  };
}

Shape Both(Shape a, Shape b) {
  return [a, b](double x, double y) { return a(x, y) && b(x, y); };
}
Shape Either(Shape a, Shape b) {
  return [a, b](double x, double y) { return a(x, y) || b(x, y); };
}
Shape Without(Shape a, Shape b) {
  return [a, b](double x, double y) { return a(x, y) && !b(x, y); };
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, 0) {}

std::uint8_t Canvas::AddColour(Rgb colour) {
  // An index must fit into one byte, so 255 is the last.
  if (palette_.size() == 256) throw std::length_error("palette full");
  palette_.push_back(colour);
  return static_cast<std::uint8_t>(palette_.size() - 1);
}

std::vector<std::uint8_t> Canvas::AddRamp(Rgb from, Rgb to, int count) {
  std::vector<std::uint8_t> ramp;
  for (int i = 0; i < count; ++i) {
    // Both ends are included: three steps from 0 to 100 give 0, 50, 100. A single step takes the
    // first colour and avoids dividing by 0.
    double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
    auto mix = [t](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    ramp.push_back(AddColour({mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b)}));
  }
  return ramp;
}

void Canvas::Set(int x, int y, std::uint8_t colour) {
  // Points outside are dropped, so callers may draw over the edge.
  if (x >= 0 && y >= 0 && x < width_ && y < height_)
    pixels_[static_cast<std::size_t>(y) * width_ + x] = colour;
}

void Canvas::Fill(const Shape& inside, std::uint8_t colour) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x)
      if (inside(x + 0.5, y + 0.5)) Set(x, y, colour);
}

void Canvas::FillShaded(const Shape& inside, const Level& level, const std::vector<std::uint8_t>& ramp) {
  static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  int steps = static_cast<int>(ramp.size()) - 1;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      double px = x + 0.5, py = y + 0.5;
      if (!inside(px, py)) continue;
      // Ordered dithering: the matrix adds between 1/32 and 31/32 before the fraction is cut off.
      // With five colours, a level of 0.3 gives 1.2, so 3 of 16 pixels take colour 2 and the
      // others colour 1. The ramp must not be empty.
      double position = std::clamp(level(px, py), 0.0, 1.0) * steps + (kBayer[y % 4][x % 4] + 0.5) / 16;
      Set(x, y, ramp[static_cast<std::size_t>(std::clamp(static_cast<int>(position), 0, steps))]);
    }
}

std::uint32_t Random::Next() {
  // Each number is made from the one before, so the same start repeats the same sequence; a state
  // of 0 would stay 0.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

}  // namespace picture_maker
