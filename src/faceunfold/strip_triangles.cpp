/*
 * Unrolls a ruled strip by carrying a placement from triangle to triangle. makeTriangle gives each
 * one a rigid local frame, and appendTriangle lays it down and derives the next placement from the
 * side they share. The triangles must therefore be made in order along the rails, and
 * stripTriangles and stripPlacements stay index for index, as flatten needs.
 */
#include "faceunfold/strip_triangles.h"

#include <algorithm>

#include "geometry/measures.h"

namespace flenvik {
namespace {

/// A rail that gets no farther than this by its middle is an apex.
constexpr double kApexTolerance = 0.001;

struct RailPoint {
  ON_3dPoint point;
  ON_2dPoint uv;
};

// The order of the corners matters: the first to the last gives y, and the second fixes which way
// x and the normal z point.
StripTriangle makeTriangle(const std::array<RailPoint, 3>& corners) {
  const ON_3dPoint& origin = corners[0].point;
  const ON_3dVector y = unitized(corners[2].point - origin);
  const ON_3dVector z = unitized(ON_CrossProduct(unitized(corners[1].point - origin), y));

  StripTriangle triangle;
  triangle.triangleToWorld = ON_Xform(origin, unitized(ON_CrossProduct(y, z)), y, z);
  triangle.worldToTriangle = triangle.triangleToWorld.Inverse();
  for (size_t k = 0; k < corners.size(); ++k) {
    triangle.modelCorners[k] = corners[k].point;
    triangle.params[k] = corners[k].uv;
    triangle.localCorners[k] = triangle.worldToTriangle * corners[k].point;
  }
  return triangle;
}

/// The side of a triangle, by its corners, on which the next triangle hangs. It starts on rail A.
struct ExitSide {
  int from;
  int to;
};
// After (Ai, Ai+1, Bi) the shared side is Ai+1 to Bi, corners 1 and 2; after (Ai+1, Bi+1, Bi) it
// is Ai+1 to Bi+1, corners 0 and 1.
constexpr ExitSide kFirstOfCell{.from = 1, .to = 2};
constexpr ExitSide kSecondOfCell{.from = 0, .to = 1};

/// Lays a triangle down at `placement`, and returns the placement of the next.
ON_Xform appendTriangle(RuledStripData& strip, StripTriangle triangle, const ON_Xform& placement,
                        ExitSide exit) {
  triangle.nextOrigin = triangle.localCorners[exit.from];
  for (size_t k = 0; k < triangle.placedCorners.size(); ++k) {
    triangle.placedCorners[k] = placement * triangle.localCorners[k];
  }
  strip.stripTriangles.push_back(triangle);
  strip.stripPlacements.push_back(placement);

  // The next +x is y × Z, which points away from the triangle just laid. With corners (0,0),
  // (1,0), (0,1) and exit 1 to 2, y is (-1,1)/√2 and x is (1,1)/√2, so a unit square's fourth
  // corner lands on (1,1).
  const ON_3dPoint origin = placement * triangle.nextOrigin;
  const ON_3dVector y = unitized(triangle.placedCorners[exit.to] - origin);
  return {origin, ON_CrossProduct(y, ON_3dVector::ZAxis), y, ON_3dVector::ZAxis};
}

}  // namespace

ON_3dPoint RuledStripData::flatten(const ON_3dPoint& point, size_t triangle) const {
  return stripPlacements[triangle] * (stripTriangles[triangle].worldToTriangle * point);
}

bool buildStripTriangles(RuledStripData& strip) {
  if (strip.railA.size() < 2) return false;
  Polyline& railB = strip.railB;
  // The middle is compared, not the end, because a closed rail also ends where it starts.
  const bool hasApex = railB.front().DistanceTo(railB[railB.size() / 2]) < kApexTolerance;
  if (hasApex) railB.resize(1);

  const auto a = [&](size_t i) { return RailPoint{strip.railA[i], strip.railAParams[i]}; };
  // Even at an apex the parameters stay one per ruling, though the point is shared.
  const auto b = [&](size_t i) { return RailPoint{railB[hasApex ? 0 : i], strip.railBParams[i]}; };
  ON_Xform placement = ON_Xform::IdentityTransformation;
  for (size_t i = 0; i + 1 < strip.railA.size(); ++i) {
    const StripTriangle first = makeTriangle({a(i), a(i + 1), b(i)});
    placement = appendTriangle(strip, first, placement, kFirstOfCell);
    if (hasApex) continue;
    const StripTriangle second = makeTriangle({a(i + 1), b(i + 1), b(i)});
    placement = appendTriangle(strip, second, placement, kSecondOfCell);
  }
  return true;
}

// Distances go to the sides only, so a point inside is not at 0: the incentre of a 3-4-5 triangle
// gives 1.
double pointTriangleDistance(const StripTriangle& triangle, const ON_3dPoint& point) {
  const auto& [a, b, c] = triangle.modelCorners;
  return std::min({pointSegmentDistance(ON_Line(a, b), point),
                   pointSegmentDistance(ON_Line(b, c), point),
                   pointSegmentDistance(ON_Line(c, a), point)});
}

}  // namespace flenvik
