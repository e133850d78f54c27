// Rings that cross themselves.

#include "geometry/kernel/polygon3.h"

namespace flenvik {

std::optional<size_t> Polygon3::lastEdgeMeeting(size_t edge) const {
  const size_t count = vertexCount();
  for (size_t other = count; other-- > 0;) {
    // Neighbouring edges share a vertex, which the inclusive test would report as a meeting on any
    // ring.
    if (other == edge || other == (edge + 1) % count || edge == (other + 1) % count) continue;
    if (projectedEdge(edge).intersectXY(projectedEdge(other), /*inclusive=*/true)) return other;
  }
  return std::nullopt;
}

bool Polygon3::isSelfIntersecting() const {
  // Two points alone have vertices but no projection, and that mismatch counts as crossing; an
  // empty ring has none of either and passes.
  if (projected.size() != vertexCount()) return true;
  for (size_t edge = 0; edge < vertexCount(); ++edge) {
    if (lastEdgeMeeting(edge)) return true;
  }
  return false;
}

std::vector<Polygon3> Polygon3::splitSelfIntersections() const {
  if (projected.size() != vertexCount()) return {};

  std::vector<Vec3List> runs(1);
  for (size_t k = 0; k < vertexCount(); ++k) {
    // A run ends at each crossing and the next starts from it. If edges 0 and 2 of a four-vertex
    // ring cross at X, the runs are v0 X, X v1 v2 X and X v3. Joining the last to the first gives
    // v0 X X v3, and `toPolygon` drops the repeated X.
    runs.back().push_back(vertex(k));
    if (const auto other = lastEdgeMeeting(k)) {
      const Segment3 edge(vertex(k), vertex(k + 1));
      const Segment3 otherEdge(vertex(*other), vertex(*other + 1));
      const Vec3 crossing = edge.closestPoints(otherEdge, false, false).midpoint();
      runs.back().push_back(crossing);
      runs.push_back({crossing});
    }
  }
  if (runs.size() > 1) {  // The last run leads back into the first.
    runs.front().insert(runs.front().end(), runs.back().begin(), runs.back().end());
    runs.pop_back();
  }

  std::vector<Polygon3> loops;
  loops.reserve(runs.size());
  for (const Vec3List& run : runs) loops.push_back(Polyline3(run).toPolygon());
  return loops;
}

}  // namespace flenvik
