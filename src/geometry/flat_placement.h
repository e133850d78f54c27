// Placing a point in the XY plane from its distances to two placed points.

#pragma once

#include <optional>

#include "geometry/points.h"

namespace flenvik {

/// Left and right as seen from the first centre towards the second.
struct CircleCrossings {
  ON_2dPoint left;
  ON_2dPoint right;
};

/// Nothing for circles that miss each other or are concentric. Touching circles meet.
std::optional<CircleCrossings> intersectCircles2d(const ON_2dPoint& centre1, double r1,
                                                  const ON_2dPoint& centre2, double r2);

/// The two places of a triangle's apex, by their distance from a reference point.
struct ApexChoice {
  ON_3dPoint nearer{0, 0, 0};
  ON_3dPoint farther{0, 0, 0};
};

/// The apex at `r1` from `a` and `r2` from `b`. To unfold across the side ab, pass a corner on
/// its other side as `reference` and take `farther`. Where the sides make no triangle, both
/// answers are the middle of ab.
ApexChoice triangleApexFromSides(double r1, const ON_3dPoint& a, double r2, const ON_3dPoint& b,
                                 const ON_3dPoint& reference);

struct ApexPlacement {
  enum class Code { kPlaced = 0, kCentresCoincide = 3, kEquallyFar = 4 };

  Code code = Code::kPlaced;
  int pointCount = 0;  ///< How often the circles meet.
  ON_3dPoint first{0, 0, 0};
  ON_3dPoint second{0, 0, 0};  ///< Not set for touching circles.
  ApexChoice apex{};           ///< Set with kPlaced.
};

/// As `triangleApexFromSides`, but tells how the circles meet, and keeps the z of `a`. Circles
/// that miss each other give the middle of the gap between them.
ApexPlacement placeApexFromSides(double r1, const ON_3dPoint& a, double r2, const ON_3dPoint& b,
                                 const ON_3dPoint& reference);

}  // namespace flenvik
