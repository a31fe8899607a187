/*
 * Paints a slice of an ellipse by testing each pixel of its bounding box. Sector decides whether
 * an offset from the centre lies within the ellipse and the angles, and whether it belongs to the
 * rim. The two radii are drawn last, over the fill. Angles run counter-clockwise while screen rows
 * grow downwards, hence the negated dy and sine.
 */
#include "platform/pie_slice.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace platform {
namespace {

// The remainder keeps the sign in C++: -90 stays -90, and adding 360 makes it 270.
int Modulo360(int degrees) { return (degrees % 360 + 360) % 360; }

class Sector {
 public:
  // Fullness is judged before the reduction, since 0 to 360 would reduce to a span of 0. From 350
  // to 10 the difference is -340, which gives a span of 20.
  explicit Sector(const PieShape& pie)
      : pie_(pie),
        whole_(std::abs(pie.endAngle - pie.startAngle) >= 360),
        start_(Modulo360(pie.startAngle)),
        span_(Modulo360(pie.endAngle - pie.startAngle)) {}

  bool Whole() const { return whole_; }

  bool InEllipse(long long dx, long long dy) const {
    // The products outgrow 32 bits: radii of 320 and 200 already give 4,096,000,000.
    long long rx = pie_.radiusX, ry = pie_.radiusY;
    return dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry;
  }

  // The angle of a point is that of the ellipse's parameter, so the radii meet the arc where
  // the angles say.
  bool InAngles(int dx, int dy) const {
    // The centre has no angle and belongs to every slice.
    if (whole_ || (dx == 0 && dy == 0)) return true;
    double degrees =
        std::atan2(-dy / double(pie_.radiusY), dx / double(pie_.radiusX)) * 180.0 / std::numbers::pi;
    // atan2 gives -180 to 180, so adding 720 keeps the value positive. With start 350, a point at
    // 10 degrees gives 380, thus 20 from the start.
    double fromStart = std::fmod(degrees - start_ + 720.0, 360.0);
    return fromStart <= span_ + 1e-9;
  }

  // Expects a pixel inside the ellipse; it is rim when one of its four direct neighbours falls
  // outside.
  bool OnRim(int dx, int dy) const {
    return !InEllipse(dx + 1, dy) || !InEllipse(dx - 1, dy) || !InEllipse(dx, dy + 1) ||
           !InEllipse(dx, dy - 1);
  }

 private:
  // Held by reference, so the shape must outlive the Sector.
  const PieShape& pie_;
  bool whole_;
  int start_;
  int span_;
};

void DrawRadius(GraphicsFrame& frame, const PieShape& pie, int angle, std::uint8_t colour) {
  double radians = angle * std::numbers::pi / 180.0;
  int x = pie.centreX + static_cast<int>(std::lround(pie.radiusX * std::cos(radians)));
  int y = pie.centreY - static_cast<int>(std::lround(pie.radiusY * std::sin(radians)));
  frame.Line(pie.centreX, pie.centreY, x, y, colour);
}

}  // namespace

void DrawPieSlice(GraphicsFrame& frame, const PieShape& pie, std::uint8_t fill, std::uint8_t outline) {
  if (pie.radiusX <= 0 || pie.radiusY <= 0) return;
  Sector sector(pie);
  for (int dy = -pie.radiusY; dy <= pie.radiusY; ++dy)
    for (int dx = -pie.radiusX; dx <= pie.radiusX; ++dx) {
      if (!sector.InEllipse(dx, dy) || !sector.InAngles(dx, dy)) continue;
      frame.Plot(pie.centreX + dx, pie.centreY + dy, sector.OnRim(dx, dy) ? outline : fill);
    }
  if (sector.Whole()) return;
  DrawRadius(frame, pie, pie.startAngle, outline);
  DrawRadius(frame, pie, pie.endAngle, outline);
}

}  // namespace platform
