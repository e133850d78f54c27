/*
 * Cuts a polyline at a half-plane or at another polyline. `splitAtPositiveX` walks the points once
 * and may cut many times, at a crossing inside a segment or at a point on the half-plane.
 * `splitAtFirstMeeting` cuts at most once: `firstMeeting` tries segment against segment through
 * `approachOf`, and the approach it picks says between which points to divide the list.
 */
#include "faceunfold/polyline_cuts.h"

namespace flenvik {
namespace {

struct Approach {
  size_t segmentEnd;
  ON_3dPoint point;
  double distance;
};

/// The nearest approach to `other` of the segment that ends at `polyline[segmentEnd]`, if it lies
/// inside both.
std::optional<Approach> approachOf(const Polyline& polyline, size_t segmentEnd,
                                   const ON_Line& other) {
  constexpr double kParallel = 0.001;
  const ON_Line segment(polyline[segmentEnd - 1], polyline[segmentEnd]);
  const double cosine = ON_DotProduct(unitized(segment.Direction()), unitized(other.Direction()));
  double s = 0;
  double t = 0;
  // Two lines that miss each other in space still yield their closest points; lines within about
  // 2.6 degrees of parallel are passed over.
  if (1 - std::abs(cosine) < kParallel || !ON_Intersect(segment, other, &s, &t)) return {};
  if (s < 0 || s > 1 || t < 0 || t > 1) return {};
  return Approach{segmentEnd, segment.PointAt(s), segment.PointAt(s).DistanceTo(other.PointAt(t))};
}

std::optional<Approach> firstMeeting(const Polyline& polyline, const Polyline& cutter,
                                     double tolerance) {
  std::optional<Approach> nearest;
  for (size_t i = 1; i < polyline.size(); ++i) {
    for (size_t k = 1; k < cutter.size(); ++k) {
      const auto approach = approachOf(polyline, i, ON_Line(cutter[k - 1], cutter[k]));
      if (!approach) continue;
      // Ends the search at once: with a tolerance of 0.01, gaps of 0.3, 0.005 and 0.001 give the
      // second.
      if (approach->distance < tolerance) return approach;
      if (!nearest || approach->distance < nearest->distance) nearest = approach;
    }
  }
  return nearest;
}

}  // namespace

std::vector<Polyline> splitAtPositiveX(const Polyline& polyline, double tolerance) {
  const auto isOnCut = [&](const ON_3dPoint& p) { return p.x >= 0 && std::abs(p.y) < tolerance; };
  if (polyline.size() <= 2 || isOnCut(polyline.front()) || isOnCut(polyline.back())) {
    return {polyline};
  }

  std::vector<Polyline> pieces{{polyline.front()}};
  for (size_t i = 1; i < polyline.size(); ++i) {
    const ON_3dPoint& from = polyline[i - 1];
    const ON_3dPoint& to = polyline[i];
    // Without the test of `from`, a stretch along the half-plane would be cut at each of its
    // points.
    const bool examined = from.x >= 0 && to.x >= 0 && !isOnCut(from);
    if (examined && !isOnCut(to) && from.y * to.y < 0) {
      // From y = 3 to y = -1 the parameter is 3 / 4.
      const ON_3dPoint crossing = ON_Line(from, to).PointAt(from.y / (from.y - to.y));
      pieces.back().push_back(crossing);
      pieces.push_back({crossing});
    }
    pieces.back().push_back(to);
    // Never true for the last point, which was tested above, so no piece of one point is left
    // over.
    if (examined && isOnCut(to)) pieces.push_back({to});
  }
  return pieces;
}

std::optional<std::pair<Polyline, Polyline>> splitAtFirstMeeting(const Polyline& polyline,
                                                                 const Polyline& cutter,
                                                                 double tolerance) {
  constexpr double kCrowded = 10;  // Tolerances.
  const auto cut = firstMeeting(polyline, cutter, tolerance);
  if (!cut) return std::nullopt;

  const auto rest = polyline.begin() + static_cast<ptrdiff_t>(cut->segmentEnd);
  Polyline before(polyline.begin(), rest);
  // With a tolerance of 0.01, a point 0.06 before the cut is dropped, and the cut point takes its
  // place.
  if (before.back().DistanceTo(cut->point) < kCrowded * tolerance) before.pop_back();
  before.push_back(cut->point);
  Polyline after{cut->point};
  after.insert(after.end(), rest, polyline.end());
  return std::pair(std::move(before), std::move(after));
}

}  // namespace flenvik
