/*
 * Settles on which side of a closed face's parameter box a seam point belongs. The closure is
 * found from the surface's corners first, and the other functions reduce each (u, v) to the one
 * coordinate that closes. A point on the seam takes the end of the range in whose half its
 * neighbour lies. That is done point by point while a loop is mapped, and later on whole
 * polylines, which are cut where they jump across the box and moved to one end where they run
 * along it.
 */
#include "geometry/seams.h"

#include <algorithm>
#include <optional>

namespace flenvik {
namespace {

/// The parameter in which a face closes: u or v, with its range.
class ClosedParameter {
 public:
  // Anything but kInU selects v, kOpen included, so this class cannot tell that a domain is open.
  explicit ClosedParameter(const SeamDomain& domain)
      : axis(domain.closure == Closure::kInU ? 0 : 1),
        range(axis == 0 ? domain.box.u : domain.box.v) {}

  double length() const { return range.Length(); }
  double of(const ON_2dPoint& uv) const { return uv[axis]; }
  double fromMiddle(const ON_2dPoint& uv) const { return of(uv) - range.Mid(); }

  // The tolerance is a share of the range, so it suits any parametrisation: over 0 to 10 it is
  // 1e-4, so 9.99995 is on the seam and 9.999 is not. Values just outside the range count too.
  bool isOnSeam(const ON_2dPoint& uv) const {
    constexpr double kSeamShare = 1e-5;
    const double distance = std::min(std::abs(of(uv) - range[0]), std::abs(of(uv) - range[1]));
    return distance < kSeamShare * length();
  }

  // A point exactly in the middle is in neither half, and gives false.
  bool areInOppositeHalves(const ON_2dPoint& a, const ON_2dPoint& b) const {
    return fromMiddle(a) * fromMiddle(b) < 0;
  }

  void putOnSeam(ON_2dPoint& uv, bool atEnd) const { uv[axis] = range[atEnd ? 1 : 0]; }

  /// `uv`, moved to the seam in the half of the domain where `neighbour` lies.
  ON_2dPoint onSeamBeside(ON_2dPoint uv, const ON_2dPoint& neighbour) const {
    putOnSeam(uv, fromMiddle(neighbour) > 0);
    return uv;
  }

 private:
  // Must stay declared before `range`, whose initialiser reads it.
  int axis;
  ON_Interval range;
};

// Needs a polyline that is not empty and a share below 1. Of 10 points, 0.3 gives index 3.
const ON_2dPoint& pointAtShare(const UvPolyline& polyline, double share) {
  return polyline[static_cast<size_t>(share * static_cast<double>(polyline.size()))];
}

// A circle of the tube has its centre a major radius away from the torus's centre. So a fixed-u
// curve centred on the torus is the one that runs the long way round, and is returned; otherwise
// the fixed-v curve is.
ComPtr<HostCurve> torusSeam(HostSurface& torus, const UvBox& box) {
  constexpr double kConcentric = 1e-5;
  auto atFirstU = isoCurveOf(torus, HostIsoDirection::kFixedU, box.u[0]);
  auto atFirstV = isoCurveOf(torus, HostIsoDirection::kFixedV, box.v[0]);
  // Both rings are asked for their circles; the first alone decides.
  const std::optional<ON_3dPoint> firstCentre =
      atFirstU ? std::optional(circleCentreOf(*atFirstU)) : std::nullopt;
  if (atFirstV) circleCentreOf(*atFirstV);
  const ON_3dPoint torusCentre = torusParamsOf(torus).centre;
  const bool aroundCentre = firstCentre && firstCentre->DistanceTo(torusCentre) < kConcentric;
  return aroundCentre ? atFirstU : atFirstV;
}

/// For the very first point of a loop: a point near it along the loop that is off the seam. It
/// tries the second point of its own edge, then the last but one of each edge before.
std::optional<ON_2dPoint> neighbourOffSeam(HostSurface& surface, const ClosedParameter& closed,
                                           const std::vector<Polyline>& edges, size_t edgeIndex) {
  constexpr size_t kMostEdgesBack = 100;
  // Adding the size before subtracting keeps the unsigned index from wrapping. With 4 edges and
  // edgeIndex 0 it visits 0, 3, 2, 1, then 0 again from its far end.
  for (size_t back = 0; back <= std::min(edges.size(), kMostEdgesBack); ++back) {
    const Polyline& edge = edges[(edgeIndex + edges.size() - back) % edges.size()];
    if (edge.size() < 2) continue;
    // The edge before ends where this one starts, so its last point would be on the seam as well;
    // the last but one is the first that can tell a side.
    const ON_2dPoint uv = reverseEvaluate(surface, edge[back == 0 ? 1 : edge.size() - 2]).uv;
    if (!closed.isOnSeam(uv)) return uv;
  }
  return std::nullopt;
}

}  // namespace

FaceDomain domainCorners(HostFace& face) {
  constexpr double kSameCorner = 1e-8;
  const auto surface = surfaceOf(face);
  if (!surface) return {};
  const UvBox box = paramRangeOf(*surface);
  const auto corner = [&](double u, double v) { return facePointAt(face, box.at(u, v)).point; };
  // The first index is the end of u, the second the end of v.
  const ON_3dPoint corners[2][2] = {{corner(0, 0), corner(0, 1)}, {corner(1, 0), corner(1, 1)}};
  const auto same = [](const ON_3dPoint& a, const ON_3dPoint& b) {
    return a.DistanceTo(b) < kSameCorner;
  };

  // Comes before the corner tests: on a full torus all four corners coincide, and the next test
  // would report kInU.
  if (isTorus(*surface)) return {{Closure::kInV, box}, torusSeam(*surface, box)};
  // Both pairs must meet. A patch with one side shrunk to a point has a single matching pair
  // without being closed.
  if (same(corners[0][0], corners[1][0]) && same(corners[0][1], corners[1][1])) {
    return {{Closure::kInU, box}, isoCurveOf(*surface, HostIsoDirection::kFixedU, box.u[0])};
  }
  if (same(corners[0][0], corners[0][1]) && same(corners[1][0], corners[1][1])) {
    return {{Closure::kInV, box}, isoCurveOf(*surface, HostIsoDirection::kFixedV, box.v[0])};
  }
  return {{Closure::kOpen, box}, nullptr};
}

void snapSeamParameter(HostSurface& surface, const SeamDomain& domain, ON_2dPoint& uv,
                       const std::vector<Polyline>& edges, const std::vector<UvPolyline>& finished,
                       size_t edgeIndex, const UvPolyline& current) {
  const ClosedParameter closed(domain);
  if (domain.closure == Closure::kOpen || !closed.isOnSeam(uv)) return;

  // The nearest point already mapped is preferred, because it carries the side chosen so far. Over
  // 0 to 10, a `uv` at 0 after a point at 9.2 becomes 10. If no neighbour is found, the host's
  // answer stays.
  std::optional<ON_2dPoint> neighbour;
  if (!current.empty()) {
    neighbour = current.back();
  } else if (!finished.empty() && !finished.back().empty()) {
    neighbour = finished.back().back();
  } else if (!edges.empty()) {
    neighbour = neighbourOffSeam(surface, closed, edges, edgeIndex);
  }
  if (neighbour) uv = closed.onSeamBeside(uv, *neighbour);
}

// The two inner points tell an edge along the seam from one that only starts and ends there, such
// as a full circle round a cylinder. The points may lie at different ends of the range and still
// pass.
bool isOnDomainBoundary(const SeamDomain& domain, const UvPolyline& polyline) {
  const ClosedParameter closed(domain);
  return !polyline.empty() && closed.isOnSeam(polyline.front()) &&
         closed.isOnSeam(pointAtShare(polyline, 0.3)) &&
         closed.isOnSeam(pointAtShare(polyline, 0.7)) && closed.isOnSeam(polyline.back());
}

bool snapCurveEnds(const SeamDomain& domain, UvPolyline& polyline) {
  if (domain.closure == Closure::kOpen) return false;
  if (polyline.size() <= 1) return true;

  const ClosedParameter closed(domain);
  const auto snap = [&](ON_2dPoint& end, const ON_2dPoint& neighbour) {
    if (!closed.isOnSeam(end)) return false;
    // An end already on its neighbour's side keeps its value, even if that is slightly off the
    // exact end of the range.
    if (closed.areInOppositeHalves(end, neighbour)) end = closed.onSeamBeside(end, neighbour);
    return true;
  };
  // Both ends are snapped before the results are joined; a direct `||` would skip the second.
  const bool startOnSeam = snap(polyline.front(), polyline[1]);
  const bool endOnSeam = snap(polyline.back(), polyline[polyline.size() - 2]);
  return startOnSeam || endOnSeam;
}

std::optional<std::pair<UvPolyline, UvPolyline>> splitAtDomainBoundary(const SeamDomain& domain,
                                                                       UvPolyline& polyline) {
  constexpr double kMergeShare = 0.001;
  // The order matters: snapCurveEnds changes the polyline, and one that runs along the seam must
  // get past here untouched.
  if (polyline.size() <= 2 || isOnDomainBoundary(domain, polyline) ||
      snapCurveEnds(domain, polyline)) {
    return std::nullopt;
  }

  const ClosedParameter closed(domain);
  // A step of over half the range is taken for a crossing: over 0 to 10, from 9.8 to 0.3 is 9.5.
  // Only the first such step is cut.
  const auto jump = std::ranges::adjacent_find(polyline, [&](const auto& a, const auto& b) {
    return std::abs(closed.of(b) - closed.of(a)) > closed.length() / 2;
  });
  if (jump == polyline.end()) return std::nullopt;

  UvPolyline first(polyline.begin(), jump + 1);
  UvPolyline second(jump + 1, polyline.end());
  if (closed.areInOppositeHalves(first.back(), second.front())) {
    const double merge = kMergeShare * closed.length();
    // The seam points differ from their neighbours in the closed coordinate alone, so the
    // distances below are gaps to the seam. In that example the exit is 10 and the entry 0. With a
    // merge distance of 0.01, 9.8 is kept before the exit, whereas 9.995 would be replaced by it.
    const ON_2dPoint exit = closed.onSeamBeside(first.back(), first.back());
    const ON_2dPoint entry = closed.onSeamBeside(second.front(), second.front());
    if (first.back().DistanceTo(exit) < merge) first.pop_back();
    first.push_back(exit);
    if (second.front().DistanceTo(entry) < merge) second.erase(second.begin());
    second.insert(second.begin(), entry);
  }
  return std::pair(std::move(first), std::move(second));
}

void snapBoundaryCurves(const SeamDomain& domain, std::vector<UvPolyline>& polylines) {
  std::vector<UvPolyline> split;
  for (UvPolyline& polyline : polylines) {
    if (auto parts = splitAtDomainBoundary(domain, polyline)) {
      split.push_back(std::move(parts->first));
      split.push_back(std::move(parts->second));
    } else {
      // The polyline may have had its ends snapped in place, even though it was not split.
      split.push_back(std::move(polyline));
    }
  }
  polylines = std::move(split);

  const ClosedParameter closed(domain);
  for (size_t i = 0; i < polylines.size(); ++i) {
    if (!isOnDomainBoundary(domain, polylines[i])) continue;
    // Looks ahead round the loop, past other runs along the seam. If all of them run along it,
    // none is moved.
    for (size_t ahead = 1; ahead < polylines.size(); ++ahead) {
      const UvPolyline& next = polylines[(i + ahead) % polylines.size()];
      if (next.empty() || isOnDomainBoundary(domain, next)) continue;
      // An inner point is asked, since the first may itself lie on the seam.
      const bool atEnd = closed.fromMiddle(pointAtShare(next, 0.3)) >= 0;
      for (ON_2dPoint& uv : polylines[i]) closed.putOnSeam(uv, atEnd);
      break;
    }
  }
}

}  // namespace flenvik
