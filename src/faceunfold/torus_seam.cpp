/*
 * Repairs the ambiguity of u at the seam, where both ends of its range name the same points: first
 * within one polyline, then for whole edges judged by their neighbours.
 */
#include "faceunfold/torus_seam.h"

#include "geometry/angles.h"

namespace flenvik {

std::vector<UvPolyline> splitAtUSeam(const UvPolyline& polyline, const ON_Interval& uRange) {
  constexpr double kNearSeam = 0.2;
  const auto endNearest = [&](double u) { return uRange[u > uRange.Mid() ? 1 : 0]; };
  const auto isNearSeam = [&](double u) { return std::abs(u - endNearest(u)) < kNearSeam; };
  if (polyline.empty()) return {};

  std::vector<UvPolyline> parts{{polyline.front()}};
  for (size_t i = 1; i < polyline.size(); ++i) {
    const auto [u, v] = polyline[i];
    UvPolyline& part = parts.back();
    const double previousU = part.back().x;
    if (std::abs(u - previousU) <= kShortPi) {
      part.emplace_back(u, v);
    } else if (i == 1) {
      // A first point on the seam may have been given the wrong end: 6.283, 0.1, 0.2 becomes 0,
      // 0.1, 0.2.
      part.front().x = endNearest(u);
      part.emplace_back(u, v);
    } else if (isNearSeam(u) && isNearSeam(previousU)) {
      // On a range of 0 to 6.283, a step from 6.2 to 0.1 closes this part at 6.283 and opens the
      // next at 0, followed by 0.1.
      const ON_2dPoint exit(endNearest(previousU), v);
      if (exit != part.back()) part.push_back(exit);
      if (i + 1 == polyline.size()) break;
      // Adding a part may move the others in memory, so the reference part is not used after this.
      parts.push_back({ON_2dPoint(endNearest(u), v)});
      if (u != endNearest(u)) parts.back().emplace_back(u, v);
    }
  }
  return parts;
}

void moveSeamEdgesToTheirNeighbours(std::vector<UvPolyline>& loop) {
  constexpr double kAtStart = 0.01;
  constexpr double kNearEnd = 5;
  constexpr double kFullTurn = 6.2831853;
  for (size_t k = 0; k < loop.size(); ++k) {
    UvPolyline& edge = loop[k];
    const UvPolyline& before = loop[(k + loop.size() - 1) % loop.size()];
    const UvPolyline& after = loop[(k + 1) % loop.size()];
    if (edge.empty() || before.empty() || after.empty()) continue;
    // The limits are in radians and assume that u runs from 0 to a full turn. Left at 0, the edge
    // would lie a whole turn from its neighbours.
    if (edge[edge.size() / 2].x < kAtStart && before.back().x > kNearEnd &&
        after.front().x > kNearEnd) {
      for (ON_2dPoint& uv : edge) uv.x = kFullTurn;
    }
  }
}

}  // namespace flenvik
