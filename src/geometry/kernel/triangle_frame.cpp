/*
 * Projects points onto a triangle's plane by solving a two-by-two system of edge dot products,
 * which the constructor prepares once and `barycentric` solves for each point that `updateNearest`
 * measures.
 */
#include "geometry/kernel/triangle_frame.h"

namespace flenvik {
namespace {

/// The determinant is four times the squared area.
constexpr double kDegenerateDeterminant = 1e-9;

}  // namespace

TriangleFrame::TriangleFrame(const Vec3& vertex0, const Vec3& vertex1, const Vec3& vertex2)
    : base(vertex0, vertex1, vertex2),
      edge1(vertex1 - vertex0),
      edge2(vertex2 - vertex0),
      dot11(edge1.dot(edge1)),
      dot22(edge2.dot(edge2)),
      dot12(edge1.dot(edge2)) {
  const double determinant = dot11 * dot22 - dot12 * dot12;
  if (std::abs(determinant) > kDegenerateDeterminant) inverseDeterminant = 1 / determinant;
}

TriangleFrame::Coordinates TriangleFrame::barycentric(const Vec3& point) const {
  const Vec3 offset = point - base.vertex0;
  const double along1 = offset.dot(edge1);
  const double along2 = offset.dot(edge2);
  // Cramer's rule. With edges (2, 0, 0) and (0, 2, 0) and offset (1, 0.5, 3), the dot products are
  // 2 and 1, so s = 4 * 2 / 16 = 0.5 and t = 0.25; the height 3 drops out.
  return {inverseDeterminant * (dot22 * along1 - dot12 * along2),
          inverseDeterminant * (dot11 * along2 - dot12 * along1)};
}

void TriangleFrame::updateNearest(const Vec3& point, const std::array<int, 3>& ids,
                                  Nearest& best) const {
  const auto [s, t] = barycentric(point);
  const double squaredDistance = squaredDistanceBetween(pointAt(s, t), point);
  // The strict comparison keeps the earlier frame on a tie.
  if (squaredDistance < best.squaredDistance) best = {ids, {1 - s - t, s, t}, squaredDistance};
}

}  // namespace flenvik
