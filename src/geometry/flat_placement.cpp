#include "geometry/flat_placement.h"

#include <algorithm>

namespace flenvik {
namespace {

/// The first point wins a tie.
ApexChoice byDistanceFrom(const ON_3dPoint& reference, const ON_3dPoint& first,
                          const ON_3dPoint& second) {
  if (second.DistanceTo(reference) < first.DistanceTo(reference)) return {second, first};
  return {first, second};
}

}  // namespace

std::optional<CircleCrossings> intersectCircles2d(const ON_2dPoint& centre1, double r1,
                                                  const ON_2dPoint& centre2, double r2) {
  constexpr double kConcentric = 1e-8;
  const double dx = centre2.x - centre1.x;
  const double dy = centre2.y - centre1.y;
  const double d = std::hypot(dx, dy);
  if (d > r1 + r2 || std::abs(r1 - r2) > d || d < kConcentric) return std::nullopt;

  const double along = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
  const double across = std::sqrt(std::max(r1 * r1 - along * along, 0.0));
  const ON_2dPoint foot(centre1.x + dx * along / d, centre1.y + dy * along / d);
  return CircleCrossings{ON_2dPoint(foot.x - dy * across / d, foot.y + dx * across / d),
                         ON_2dPoint(foot.x + dy * across / d, foot.y - dx * across / d)};
}

ApexChoice triangleApexFromSides(double r1, const ON_3dPoint& a, double r2, const ON_3dPoint& b,
                                 const ON_3dPoint& reference) {
  if (const auto apex = intersectCircles2d(ON_2dPoint(a.x, a.y), r1, ON_2dPoint(b.x, b.y), r2)) {
    return byDistanceFrom(reference, ON_3dPoint(apex->left.x, apex->left.y, 0),
                          ON_3dPoint(apex->right.x, apex->right.y, 0));
  }
  const ON_3dPoint middle((a.x + b.x) / 2, (a.y + b.y) / 2, 0);
  return {middle, middle};
}

ApexPlacement placeApexFromSides(double r1, const ON_3dPoint& a, double r2, const ON_3dPoint& b,
                                 const ON_3dPoint& reference) {
  using Code = ApexPlacement::Code;
  constexpr double kTolerance = 1e-6;
  constexpr double kNearMiss = -0.05;  // A discriminant down to this still counts as touching.
  if (std::hypot(b.x - a.x, b.y - a.y) < kTolerance) return {.code = Code::kCentresCoincide};

  // The common chord is the line y = slope x + offset. Where it is upright, swap x and y.
  const bool swapped = std::abs(b.y - a.y) <= kTolerance && std::abs(b.x - a.x) > 0;
  const auto [x1, y1] = swapped ? std::pair(a.y, a.x) : std::pair(a.x, a.y);
  const auto [x2, y2] = swapped ? std::pair(b.y, b.x) : std::pair(b.x, b.y);
  const double slope = (x1 - x2) / (y2 - y1);
  const double offset =
      (x2 * x2 - x1 * x1 + y2 * y2 - y1 * y1 + r1 * r1 - r2 * r2) / (2 * (y2 - y1));
  const auto onChord = [&](double x) {
    const double y = slope * x + offset;
    return swapped ? ON_3dPoint(y, x, a.z) : ON_3dPoint(x, y, a.z);
  };

  const double square = 1 + slope * slope;
  const double linear = 2 * slope * offset - 2 * x1 - 2 * slope * y1;
  const double constant = x1 * x1 + offset * offset - 2 * offset * y1 + y1 * y1 - r1 * r1;
  const double d = a.DistanceTo(b);
  const bool touching =
      std::abs(d - r1 - r2) <= kTolerance || std::abs(d - std::abs(r1 - r2)) <= kTolerance;
  const double discriminant = touching ? 0 : linear * linear - 4 * square * constant;

  if (discriminant > kTolerance) {
    const ON_3dPoint first = onChord((-linear + std::sqrt(discriminant)) / (2 * square));
    const ON_3dPoint second = onChord((-linear - std::sqrt(discriminant)) / (2 * square));
    if (first.DistanceTo(reference) == second.DistanceTo(reference)) {
      return {Code::kEquallyFar, 2, first, second};
    }
    return {Code::kPlaced, 2, first, second, byDistanceFrom(reference, first, second)};
  }
  if (discriminant >= kNearMiss) {
    const ON_3dPoint point = onChord(-linear / (2 * square));
    return {.pointCount = 1, .first = point, .apex = {point, point}};
  }
  const ON_3dPoint inGap = b + unitized(a - b) * (r2 + (d - r1 - r2) / 2);
  return {Code::kPlaced, 0, inGap, inGap, {inGap, inGap}};
}

}  // namespace flenvik
