#include "geometry/shared_edge.h"

#include <algorithm>

#include "geometry/lengths.h"

namespace flenvik {
namespace {

// Of the edge's length: 1e-5 and 1e-4 on an edge 20 cm long. Twins lie as near each other as the
// faces' edges were made; an absolute distance would call every short edge of a small part a twin.
constexpr double kEndShare = 5e-5;
constexpr double kMiddleShare = 10 * kEndShare;

double lengthOf(HostCurve& curve, const ON_Interval& range) {
  constexpr int kSteps = 16;
  return polylineLength(sampleCurve(curve, range, kSteps));
}

/// The distance from a point to the piece of a curve over `range`. The host only measures to a
/// whole curve, so sample the piece, and again around the nearest sample.
double distanceToPiece(HostCurve& curve, ON_Interval range, const ON_3dPoint& point) {
  constexpr int kSteps = 64;
  constexpr int kRounds = 5;
  const auto distanceTo = [&](const ON_3dPoint& sample) { return sample.DistanceTo(point); };
  double distance = kFarAway;
  for (int round = 0; round < kRounds; ++round) {
    const Polyline samples = sampleCurve(curve, range, kSteps);
    const auto nearest = std::ranges::min_element(samples, {}, distanceTo);
    const auto index = static_cast<double>(nearest - samples.begin());
    distance = distanceTo(*nearest);
    range = ON_Interval(range.ParameterAt(std::max((index - 1) / kSteps, 0.0)),
                        range.ParameterAt(std::min((index + 1) / kSteps, 1.0)));
  }
  return distance;
}

bool isTwin(HostEdge& other, const EdgeExtent& extent, HostCurve& curve, double length) {
  const EdgeExtent otherExtent = edgeEndPointsAndRange(other);
  if (!extent.ends || !otherExtent.ends) return false;
  if (!extent.ends->match(*otherExtent.ends, kEndShare * length)) return false;

  const auto otherCurve = curveOf(other);
  if (!otherCurve) return false;
  const ON_3dPoint middle = pointAt(*otherCurve, otherExtent.range.Mid());
  // Lying on the curve is not enough: the two halves of a circle have the same curve and ends.
  const double middleTolerance = kMiddleShare * length;
  return closestPointOn(curve, middle).DistanceTo(middle) < middleTolerance &&
         distanceToPiece(curve, extent.range, middle) < middleTolerance;
}

}  // namespace

bool isEdgeSharedWithSelection(HostEdge& edge, const FaceList& faces, const HostLoop& ownLoop) {
  const EdgeExtent extent = edgeEndPointsAndRange(edge);
  const auto curve = curveOf(edge);
  const double length = curve && extent.ends ? lengthOf(*curve, extent.range) : 0;
  for (const auto& face : faces) {
    if (!face) continue;
    for (const FaceLoop& loop : loopsOf(*face)) {
      if (loop.loop.get() == &ownLoop) continue;
      for (const auto& other : loop.edges) {
        if (other.get() == &edge || (curve && isTwin(*other, extent, *curve, length))) return true;
      }
    }
  }
  return false;
}

}  // namespace flenvik
