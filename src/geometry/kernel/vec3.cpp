/*
 * Implements the longer vector operations, from unit vectors and angles to a triangle test in the
 * xy plane. `perpendicular` and `planeNormal` both end in `unitized`, which passes a zero cross
 * product through. Degenerate input therefore yields the zero vector instead of a division by
 * zero.
 */
#include "geometry/kernel/vec3.h"

namespace flenvik {
namespace {

constexpr double kStraightAngle = 3.14159265;
constexpr double kFullTurn = 6.2831853;
constexpr double kWindingTolerance = 0.01;

double signedAngleXY(const Vec3& from, const Vec3& to) {
  return std::atan2(from.x * to.y - from.y * to.x, from.x * to.x + from.y * to.y);
}

}  // namespace

double Vec3::distanceYZ(const Vec3& b) const { return Vec3(0, y - b.y, z - b.z).length(); }

Vec3 Vec3::unitized() const {
  const double size = length();
  return size == 0 ? *this : *this * (1 / size);
}

Vec3 Vec3::perpendicular() const {
  // The axis of the smallest coordinate is the one farthest from being parallel.
  const Vec3 size = abs();
  if (size.y >= size.x && size.z >= size.x) return cross({1, 0, 0}).unitized();
  if (size.x >= size.y && size.z >= size.y) return cross({0, 1, 0}).unitized();
  return cross({0, 0, 1}).unitized();
}

double Vec3::angleTo(const Vec3& b) const {
  const double cosine = dot(b) / (length() * b.length());
  // Rounding can push the cosine of parallel vectors just past 1 or -1, where `acos` would give
  // not a number.
  if (cosine >= 1) return 0;
  if (cosine <= -1) return kStraightAngle;
  return std::acos(cosine);
}

Vec3 Vec3::nearestPoint(const Vec3List& points) const {
  if (points.empty()) return *this;
  return *std::ranges::min_element(points, {}, [&](const Vec3& p) { return distanceTo(p); });
}

Vec3 planeNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
  return (a - b).cross(a - c).unitized();
}

bool isInsideTriangleXY(const Vec3& point, const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 u = a - point;
  const Vec3 v = b - point;
  const Vec3 w = c - point;
  // Around an inside point the signed angles add up to a full turn; outside they cancel. Corners
  // (1, 0), (-1, 1) and (-1, -1) seen from the origin give 135 + 90 + 135 = 360 degrees.
  const double winding = signedAngleXY(u, v) + signedAngleXY(v, w) + signedAngleXY(w, u);
  return std::abs(std::abs(winding) - kFullTurn) < kWindingTolerance;
}

}  // namespace flenvik
