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
  const struct {
    const char* what;
    Boundary before, after;
  } cases[] = {
      {"a crossing",
       {{{0.9, 2}, {0.95, 3}, {0.05, 4}, {0.1, 5}}},
       {{{0.9, 2}, {0.95, 3}, {1, 3}}, {{0, 4}, {0.05, 4}, {0.1, 5}}}},
      {"a crossing in the first step",
       {{{0.05, 3}, {0.95, 4}, {0.9, 5}}},
       {{{0.05, 3}, {0, 3}}, {{1, 4}, {0.95, 4}, {0.9, 5}}}},
      {"points that nearly touch the seam",
       {{{0.9, 2}, {0.9995, 3}, {0.0005, 4}, {0.1, 5}}},
       {{{0.9, 2}, {1, 3}}, {{0, 4}, {0.1, 5}}}},
      {"ends on the wrong side",
       {{{0, 2}, {0.7, 3}, {0.3, 4}, {1, 5}}},
       {{{1, 2}, {0.7, 3}, {0.3, 4}, {0, 5}}}},
      {"an edge along the seam",
       {{{0.2, 3}, {0.1, 3}, {0, 3}}, {{1, 3}, {0, 4}, {1, 5}}},
       {{{0.2, 3}, {0.1, 3}, {0, 3}}, {{0, 3}, {0, 4}, {0, 5}}}},
      {"an edge that leaves the seam only late",
       {{{0.8, 2}, {0.9, 2}}, {{0, 3}, {0, 4}, {0, 5}, {0.1, 6}, {0, 7}}},
       {{{0.8, 2}, {0.9, 2}}, {{0, 3}, {0, 4}, {0, 5}, {0.1, 6}, {0, 7}}}},
      {"nothing but seam", {{{1, 3}, {1, 5}}}, {{{1, 3}, {1, 5}}}},
  };
  for (const auto& [what, before, after] : cases) {
    Boundary inU = before;
    snapBoundaryCurves({Closure::kInU, {{0, 1}, {0, 9}}}, inU);
    EXPECT_TRUE(inU == after) << what;
    Boundary inV = transposed(before);
    snapBoundaryCurves({Closure::kInV, {{0, 9}, {0, 1}}}, inV);
    EXPECT_TRUE(inV == transposed(after)) << what;
  }
}

}  // namespace
}  // namespace flenvik::test
