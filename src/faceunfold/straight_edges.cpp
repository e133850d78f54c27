/*
 * Treats an edge sampled with exactly two points as straight: one function takes a frame from such
 * an edge in the model, the other redraws flat records as segments where they have parted from a
 * curve.
 */
#include "faceunfold/straight_edges.h"

namespace flenvik {

std::optional<ON_Xform> frameAtStraightEdge(const AnalyticFrame& frame,
                                            const PolylineLoops& loops) {
  constexpr double kOnAxis = 1e-4;
  const ON_3dVector z = frame.hasApex() ? -frame.axis : frame.axis;
  const ON_Plane section(frame.origin, frame.axis);
  for (const auto& loop : loops) {
    for (const Polyline& edge : loop) {
      if (edge.size() != 2) continue;
      // An end at a cone's apex has no radial direction, so the ruling's other end is tried
      // instead.
      for (const ON_3dPoint& end : edge) {
        const ON_3dVector radial = section.ClosestPointTo(end) - frame.origin;
        if (radial.Length() < kOnAxis) continue;
        const ON_3dVector x = unitized(radial);
        // The matrix maps the frame into the model, hence the inverse. Taking y as z × x keeps the
        // frame right-handed.
        return ON_Xform(frame.origin, x, ON_CrossProduct(z, x), z).Inverse();
      }
    }
  }
  return std::nullopt;
}

void reattachStraightEdges(CurveRecordLoop& loop, const std::vector<std::vector<double>>& angles) {
  constexpr double kAttached = 0.001;
  if (loop.size() <= 2 || angles.size() != loop.size()) return;
  for (size_t k = 0; k < loop.size(); ++k) {
    const size_t before = (k + loop.size() - 1) % loop.size();
    const size_t after = (k + 1) % loop.size();
    const ON_3dPoint from = loop[before].mappedEnd();
    const ON_3dPoint to = loop[after].mappedStart();
    const auto isLoose = [&](const ON_3dPoint& end, size_t neighbour, const ON_3dPoint& target) {
      return angles[neighbour].size() > 2 && end.DistanceTo(target) > kAttached;
    };
    // One loose end is enough to replace both, and the next record then measures against the new
    // end.
    if (isLoose(loop[k].mappedStart(), before, from) || isLoose(loop[k].mappedEnd(), after, to)) {
      loop[k].setMappedSegment(from, to);
    }
  }
}

}  // namespace flenvik
