#pragma once

#include "standin/geometry/point.h"

namespace flenvik::test {

/// A rigid motion of the XY plane, which may be a reflection.
struct PlaneMotion {
  using Point = standin::Point;

  // The images of the origin and of the two axes.
  Point origin;
  Point x{1, 0};
  Point y{0, 1};

  Point operator()(const Point& point) const { return origin + point.x * x + point.y * y; }

  static Point leftOf(const Point& direction) { return {-direction.y, direction.x}; }

  /// Carries one point onto another, and one direction into another.
  static PlaneMotion aligning(const Point& from, const Point& fromDirection, const Point& to,
                              const Point& toDirection, bool mirror) {
    const Point source = unit(fromDirection);
    const Point along = unit(toDirection);
    const Point across = (mirror ? -1 : 1) * leftOf(along);
    PlaneMotion motion{
        {}, source.x * along - source.y * across, source.y * along + source.x * across};
    motion.origin = to - motion(from);
    return motion;
  }
};

}  // namespace flenvik::test
