// The rows of the scatter matrix of coplanar points lie in their plane, so the cross product of any
// two independent rows is its normal.

#include <algorithm>
#include <array>

#include "geometry/kernel/plane3.h"

namespace flenvik {
namespace {

/// Relative to the longest row, or between unit rows: what rounding alone can produce.
constexpr double kNoise = 1e-12;

using Rows = std::array<Vec3, 3>;

Rows scatterRows(const Vec3List& points, const Vec3& mean) {
  Rows rows;
  for (const Vec3& point : points) {
    const Vec3 offset = point - mean;
    for (int k = 0; k < 3; ++k) rows[k] += offset * offset[k];
  }
  return rows;
}

/// From the two rows that are nearest to a right angle.
Vec3 normalOfRows(Rows rows) {
  const Vec3 longest = std::ranges::max(rows, {}, &Vec3::squaredLength);
  if (longest == Vec3()) return {0, 0, 1};

  // A plane at a right angle to an axis has an empty row, which says nothing of its direction:
  // paired with it, the least cosine of all would give a zero normal. Rows of rounding alone are
  // empty as well, and so are pairs whose cross product is only rounding.
  for (Vec3& row : rows) row = row.length() > kNoise * longest.length() ? row.unitized() : Vec3();

  Vec3 normal = longest.perpendicular();  // Stands when the points are collinear.
  double leastCosine = 10;
  for (size_t k = 0; k < 3; ++k) {
    const Vec3& next = rows[(k + 1) % 3];
    const double cosine = std::abs(rows[k].dot(next));
    if (cosine < leastCosine && rows[k].cross(next).length() > kNoise) {
      leastCosine = cosine;
      normal = rows[k].cross(next);
    }
  }
  return normal;
}

}  // namespace

/// No points give no plane: the answer is false, with the plane z = 0.
bool fitPlane(const Vec3List& points, Plane3& plane, double tolerance) {
  const Vec3 mean = centroidOf(points);
  plane = Plane3(normalOfRows(scatterRows(points, mean)), mean);
  return !points.empty() && std::ranges::all_of(points, [&](const Vec3& point) {
    return std::abs(plane.normal.dot(point - mean)) <= tolerance;
  });
}

}  // namespace flenvik
