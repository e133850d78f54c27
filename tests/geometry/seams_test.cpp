/*
 * Checks how boundary curves are fitted to the seam of a closed parameter domain, where both ends
 * of the range are the same line. Whole boundaries are split and snapped with the seam in U, then
 * again in V with the coordinates swapped; single polylines then test the recognition of an edge
 * along the seam and the snapping of ends.
 */
#include "geometry/seams.h"

#include <gtest/gtest.h>

namespace flenvik::test {
namespace {

using Boundary = std::vector<UvPolyline>;

Boundary transposed(Boundary boundary) {
  for (auto& polyline : boundary) {
    for (auto& uv : polyline) std::swap(uv.x, uv.y);
  }
  return boundary;
}

TEST(Seams, BoundariesAreSplitAndSnappedInUAndInV) {
  // U closes from 0 to 1. A step from 0.95 to 0.05 is a crossing: the curve is split, and each
  // part gets a seam point with the v of its own neighbour, not one in between. A point at 0.9995
  // is moved to 1 rather than given a new neighbour. An end on the seam takes the side its curve
  // comes from, so 0 before 0.7 becomes 1. A curve wholly on the seam follows the boundary's other
  // curve, or stays as it is when alone.
  const struct {
    const char* what;
    Boundary before, after;
  } cases[] = {
      {"a crossing",
       {{ON_2dPoint(0.9, 2), ON_2dPoint(0.95, 3), ON_2dPoint(0.05, 4), ON_2dPoint(0.1, 5)}},
       {{ON_2dPoint(0.9, 2), ON_2dPoint(0.95, 3), ON_2dPoint(1, 3)},
        {ON_2dPoint(0, 4), ON_2dPoint(0.05, 4), ON_2dPoint(0.1, 5)}}},
      {"a crossing in the first step",
       {{ON_2dPoint(0.05, 3), ON_2dPoint(0.95, 4), ON_2dPoint(0.9, 5)}},
       {{ON_2dPoint(0.05, 3), ON_2dPoint(0, 3)},
        {ON_2dPoint(1, 4), ON_2dPoint(0.95, 4), ON_2dPoint(0.9, 5)}}},
      {"points that nearly touch the seam",
       {{ON_2dPoint(0.9, 2), ON_2dPoint(0.9995, 3), ON_2dPoint(0.0005, 4), ON_2dPoint(0.1, 5)}},
       {{ON_2dPoint(0.9, 2), ON_2dPoint(1, 3)}, {ON_2dPoint(0, 4), ON_2dPoint(0.1, 5)}}},
      {"ends on the wrong side",
       {{ON_2dPoint(0, 2), ON_2dPoint(0.7, 3), ON_2dPoint(0.3, 4), ON_2dPoint(1, 5)}},
       {{ON_2dPoint(1, 2), ON_2dPoint(0.7, 3), ON_2dPoint(0.3, 4), ON_2dPoint(0, 5)}}},
      {"an edge along the seam",
       {{ON_2dPoint(0.2, 3), ON_2dPoint(0.1, 3), ON_2dPoint(0, 3)},
        {ON_2dPoint(1, 3), ON_2dPoint(0, 4), ON_2dPoint(1, 5)}},
       {{ON_2dPoint(0.2, 3), ON_2dPoint(0.1, 3), ON_2dPoint(0, 3)},
        {ON_2dPoint(0, 3), ON_2dPoint(0, 4), ON_2dPoint(0, 5)}}},
      {"an edge that leaves the seam only late",
       {{ON_2dPoint(0.8, 2), ON_2dPoint(0.9, 2)},
        {ON_2dPoint(0, 3), ON_2dPoint(0, 4), ON_2dPoint(0, 5), ON_2dPoint(0.1, 6),
         ON_2dPoint(0, 7)}},
       {{ON_2dPoint(0.8, 2), ON_2dPoint(0.9, 2)},
        {ON_2dPoint(0, 3), ON_2dPoint(0, 4), ON_2dPoint(0, 5), ON_2dPoint(0.1, 6),
         ON_2dPoint(0, 7)}}},
      {"nothing but seam",
       {{ON_2dPoint(1, 3), ON_2dPoint(1, 5)}},
       {{ON_2dPoint(1, 3), ON_2dPoint(1, 5)}}},
  };
  for (const auto& [what, before, after] : cases) {
    Boundary inU = before;
    snapBoundaryCurves({Closure::kInU, {ON_Interval(0, 1), ON_Interval(0, 9)}}, inU);
    // Compared exactly, so snapped points must lie at 0 or 1 itself.
    EXPECT_TRUE(inU == after) << what;
    Boundary inV = transposed(before);
    snapBoundaryCurves({Closure::kInV, {ON_Interval(0, 9), ON_Interval(0, 1)}}, inV);
    EXPECT_TRUE(inV == transposed(after)) << what;
  }
}

TEST(Seams, FourPointsTellAnEdgeAlongTheSeamAndAnOpenFaceHasNone) {
  const SeamDomain inU{Closure::kInU, {ON_Interval(0, 1), ON_Interval(0, 9)}};
  // Of five points, those at 0, 1, 4 and 3 are looked at: 0.3 and 0.7 of the count, rounded down.
  const auto offTheSeamAt = [](size_t index) {
    UvPolyline polyline;
    for (size_t k = 0; k < 5; ++k) polyline.push_back(ON_2dPoint(k == index ? 0.4 : 0, 1.0 + k));
    return polyline;
  };
  EXPECT_FALSE(isOnDomainBoundary(inU, offTheSeamAt(3)));
  // Index 2 is not among those looked at, so leaving the seam there goes unnoticed.
  EXPECT_TRUE(isOnDomainBoundary(inU, offTheSeamAt(2)));

  const UvPolyline fromTheSeam{ON_2dPoint(0, 1), ON_2dPoint(0.9, 2), ON_2dPoint(0.8, 3)};
  UvPolyline snapped = fromTheSeam;
  // The first point sits at 0 but the next at 0.9, so it moves to 1. The result is true here and
  // false for the open domain below, whose curve stays unchanged.
  EXPECT_TRUE(snapCurveEnds(inU, snapped));
  EXPECT_EQ(snapped.front(), ON_2dPoint(1, 1));
  UvPolyline open = fromTheSeam;
  EXPECT_FALSE(snapCurveEnds({Closure::kOpen, inU.box}, open));
  EXPECT_TRUE(open == fromTheSeam);
}

}  // namespace
}  // namespace flenvik::test
