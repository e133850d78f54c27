#include "geometry/shared_edge.h"

#include <algorithm>

namespace flenvik {
namespace {

constexpr double kEndTolerance = 1e-5;
constexpr double kMiddleTolerance = 10 * kEndTolerance;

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

bool isTwin(HostEdge& other, const EdgeExtent& extent, HostCurve& curve) {
  const EdgeExtent otherExtent = edgeEndPointsAndRange(other);
  if (!extent.ends || !otherExtent.ends) return false;
  if (!extent.ends->match(*otherExtent.ends, kEndTolerance)) return false;

  const auto otherCurve = curveOf(other);
  if (!otherCurve) return false;
  const ON_3dPoint middle = pointAt(*otherCurve, otherExtent.range.Mid());
  // Lying on the curve is not enough: the two halves of a circle have the same curve and ends.
  return closestPointOn(curve, middle).DistanceTo(middle) < kMiddleTolerance &&
         distanceToPiece(curve, extent.range, middle) < kMiddleTolerance;
}

}  // namespace

bool isEdgeSharedWithSelection(HostEdge& edge, const FaceList& faces, const HostLoop& ownLoop) {
  const EdgeExtent extent = edgeEndPointsAndRange(edge);
  const auto curve = curveOf(edge);
  for (const auto& face : faces) {
    if (!face) continue;
    for (const FaceLoop& loop : loopsOf(*face)) {
      if (loop.loop.get() == &ownLoop) continue;
      for (const auto& other : loop.edges) {
        if (other.get() == &edge || (curve && isTwin(*other, extent, *curve))) return true;
      }
    }
  }
  return false;
}

}  // namespace flenvik
