// A ruled face as a chain of triangles between two rails, unrolled into the plane.
//
//   B0 --- B1 --- B2      Cell i holds (Ai, Ai+1, Bi) and then (Ai+1, Bi+1, Bi). Each triangle
//   | \    | \    |       shares the side from its first corner to its last with the one before.
//   |   \  |   \  |       Where rail B is a single point, only the first of the two is left.
//   A0 --- A1 --- A2

#pragma once

#include <array>
#include <vector>

#include "geometry/points.h"

namespace flenvik {

/// Its own frame has the first corner at the origin, the last on +y and the second at x > 0.
struct StripTriangle {
  std::array<ON_3dPoint, 3> localCorners;
  std::array<ON_2dPoint, 3> params;
  ON_3dPoint nextOrigin;  ///< The next triangle's first corner, in this one's frame.
  ON_Xform worldToTriangle;
  ON_Xform triangleToWorld;
  std::array<ON_3dPoint, 3> placedCorners;
  std::array<ON_3dPoint, 3> modelCorners;
};

struct RuledStripData {
  /// Where a point of the model lands when it moves with one triangle. Keeps its height above it.
  ON_3dPoint flatten(const ON_3dPoint& point, size_t triangle) const;

  Polyline railA;  ///< The longer one.
  UvPolyline railAParams;
  Polyline railB;  ///< Only the apex, where it has no length.
  UvPolyline railBParams;
  std::vector<StripTriangle> stripTriangles;
  std::vector<ON_Xform> stripPlacements;  ///< From each triangle's frame to the pattern.
};

/// Makes and unrolls the triangles between two rails of equally many points. The first rail point
/// lands on the origin and its ruling on +y. False when there is no cell.
bool buildStripTriangles(RuledStripData& strip);

/// To the triangle's outline, in the model.
double pointTriangleDistance(const StripTriangle& triangle, const ON_3dPoint& point);

}  // namespace flenvik
