#include "graphics/pie_slice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace graphics {
namespace {

int Modulo360(int degrees) { return (degrees % 360 + 360) % 360; }

double Radians(int degrees) { return degrees * std::numbers::pi / 180.0; }

struct PixelRect {
  int left, top, right, bottom;
};

// The ellipse row by row: the largest |dx| inside at each dy, -1 where the row misses it.
class Ellipse {
 public:
  Ellipse(int rx, int ry) : rx_(rx), ry_(ry), halfWidth_(static_cast<std::size_t>(2 * ry + 3), -1) {
    for (int dy = -ry; dy <= ry; ++dy) {
      int dx = static_cast<int>(rx * std::sqrt(std::max(0.0, 1.0 - double(dy) * dy / (double(ry) * ry))));
      while (dx > 0 && !Inside(dx, dy)) --dx;
      while (Inside(dx + 1, dy)) ++dx;
      halfWidth_[Row(dy)] = Inside(dx, dy) ? dx : -1;
    }
  }

  int HalfWidth(int dy) const { return halfWidth_[Row(dy)]; }

  // A pixel inside whose four neighbours are not all inside.
  bool OnRim(int dx, int dy) const {
    int across = std::abs(dx);
    return across + 1 > HalfWidth(dy) || across > HalfWidth(dy - 1) || across > HalfWidth(dy + 1);
  }

 private:
  std::size_t Row(int dy) const {
    int row = dy + ry_ + 1;
    return static_cast<std::size_t>(row);
  }

  bool Inside(long long dx, long long dy) const {
    long long rx = rx_, ry = ry_;
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
  }

  int rx_, ry_;
  std::vector<int> halfWidth_;  // from dy = -ry - 1 to ry + 1
};

// The angle of a point is that of the ellipse's parameter, so the radii meet the arc where the
// angles say. Sides of the two radii are told by cross products in the parameter's plane
// (scaled by rx * ry, so whole pixel steps stay exact); only a point so near a radius that the
// sign could mislead is given its angle.
class Sector {
 public:
  explicit Sector(const PieShape& pie)
      : pie_(pie),
        whole_(std::abs(pie.endAngle - pie.startAngle) >= 360),
        start_(Modulo360(pie.startAngle)),
        span_(Modulo360(pie.endAngle - pie.startAngle)),
        startCos_(std::cos(Radians(start_))),
        startSin_(std::sin(Radians(start_))),
        endCos_(std::cos(Radians(start_ + span_))),
        endSin_(std::sin(Radians(start_ + span_))),
        nearRay_(1e-6 * pie.radiusX * pie.radiusY) {}

  bool Whole() const { return whole_; }

  bool InAngles(int dx, int dy) const {
    if (whole_ || (dx == 0 && dy == 0)) return true;
    const double u = double(dx) * pie_.radiusY, v = -double(dy) * pie_.radiusX;
    const double fromStart = startCos_ * v - startSin_ * u;
    const double fromEnd = endCos_ * v - endSin_ * u;
    if (std::abs(fromStart) <= nearRay_ || std::abs(fromEnd) <= nearRay_) return ExactlyInAngles(dx, dy);
    if (span_ < 180) return fromStart > 0 && fromEnd < 0;
    return fromStart > 0 || fromEnd < 0;
  }

  // The pixels the sector can touch: the centre, the ends of both radii and the extremes of
  // the ellipse its arc passes, one pixel wider on each side.
  PixelRect Bounds() const {
    double left = 0, right = 0, low = 0, high = 0;  // in units of the radii, y upwards
    auto take = [&](double c, double s) {
      left = std::min(left, c), right = std::max(right, c), low = std::min(low, s), high = std::max(high, s);
    };
    take(startCos_, startSin_);
    take(endCos_, endSin_);
    for (int axis = 0; axis < 360; axis += 90)
      if (whole_ || Modulo360(axis - start_) <= span_) take(std::cos(Radians(axis)), std::sin(Radians(axis)));
    const int rx = pie_.radiusX, ry = pie_.radiusY;
    return {std::max(-rx, static_cast<int>(std::floor(left * rx)) - 1),
            std::max(-ry, static_cast<int>(std::floor(-high * ry)) - 1),
            std::min(rx, static_cast<int>(std::ceil(right * rx)) + 1),
            std::min(ry, static_cast<int>(std::ceil(-low * ry)) + 1)};
  }

 private:
  bool ExactlyInAngles(int dx, int dy) const {
    double degrees =
        std::atan2(-dy / double(pie_.radiusY), dx / double(pie_.radiusX)) * 180.0 / std::numbers::pi;
    double fromStart = std::fmod(degrees - start_ + 720.0, 360.0);
    return fromStart <= span_ + 1e-9;
  }

  const PieShape& pie_;
  bool whole_;
  int start_;
  int span_;
  double startCos_, startSin_, endCos_, endSin_;
  double nearRay_;
};

void DrawRadius(machine::GraphicsFrame& frame, const PieShape& pie, int angle, std::uint8_t colour) {
  double radians = Radians(angle);
  int x = pie.centreX + static_cast<int>(std::lround(pie.radiusX * std::cos(radians)));
  int y = pie.centreY - static_cast<int>(std::lround(pie.radiusY * std::sin(radians)));
  frame.Line(pie.centreX, pie.centreY, x, y, colour);
}

}  // namespace

void DrawPieSlice(machine::GraphicsFrame& frame, const PieShape& pie, std::uint8_t fill,
                  std::uint8_t outline) {
  if (pie.radiusX <= 0 || pie.radiusY <= 0) return;
  Ellipse ellipse(pie.radiusX, pie.radiusY);
  Sector sector(pie);
  PixelRect box = sector.Bounds();
  for (int dy = box.top; dy <= box.bottom; ++dy) {
    const int half = ellipse.HalfWidth(dy);
    for (int dx = std::max(box.left, -half); dx <= std::min(box.right, half); ++dx) {
      if (!sector.InAngles(dx, dy)) continue;
      frame.Plot(pie.centreX + dx, pie.centreY + dy, ellipse.OnRim(dx, dy) ? outline : fill);
    }
  }
  if (sector.Whole()) return;
  DrawRadius(frame, pie, pie.startAngle, outline);
  DrawRadius(frame, pie, pie.endAngle, outline);
}

}  // namespace graphics
