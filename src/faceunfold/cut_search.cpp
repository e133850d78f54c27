#include "faceunfold/cut_search.h"

#include <algorithm>
#include <span>

#include "geometry/angles.h"

namespace flenvik {
namespace {

/// In the local frame.
using Loop = std::vector<Polyline>;

/// Rays at equal steps from local +x.
struct RayFan {
  int count;
  double step;
};

constexpr RayFan kGapFan{200, 0.0314159};
constexpr RayFan kCutFan{360, kShortPi / 180};

PolylineLoops loopsToAnalyticFrame(const PolylineLoops& loops, const AnalyticFrame& frame) {
  return transformed(loops, frame.worldToLocal);
}

/// The ranges of angle between the ends of the edges, the widest first. Not empty.
std::vector<ON_Interval> sectorsBetweenVertices(std::span<const Loop> loops) {
  std::vector<double> angles;
  for (const Loop& loop : loops) {
    for (const Polyline& polyline : loop) {
      for (const ON_3dPoint& end : {polyline.front(), polyline.back()}) {
        if (!isOnAxis(end)) angles.push_back(std::atan2(end.y, end.x));
      }
    }
  }
  if (angles.empty()) angles.push_back(0);
  std::ranges::sort(angles);
  angles.push_back(angles.front() + 2 * ON_PI);

  std::vector<ON_Interval> sectors;
  for (size_t i = 1; i < angles.size(); ++i) sectors.emplace_back(angles[i - 1], angles[i]);
  std::ranges::stable_sort(sectors, std::greater(), &ON_Interval::Length);
  return sectors;
}

/// A loop around the axis crosses any ray an odd number of times. That also tells a tube from a
/// rolled sheet whose slit is too narrow for a fan of rays to find. The ray is taken far from the
/// vertices, where two edges may fail to meet by a hair.
bool loopWrapsAxis(const Loop& loop) {
  const CutRay ray(sectorsBetweenVertices({&loop, 1}).front().Mid());
  bool wraps = false;
  for (const Polyline& polyline : loop) {
    if (isOnAxis(polyline.front()) || isOnAxis(polyline.back())) return false;
    for (size_t i = 1; i < polyline.size(); ++i) {
      const ON_3dPoint& a = polyline[i - 1];
      const ON_3dPoint& b = polyline[i];
      if (ray.faces(a, b) && (ray.distanceTo(a) > 0) != (ray.distanceTo(b) > 0)) wraps = !wraps;
    }
  }
  return wraps;
}

std::vector<int> collectWrappingLoops(const PolylineLoops& loops) {
  std::vector<int> indices;
  for (int i = 0; i < std::ssize(loops); ++i) {
    if (loopWrapsAxis(loops[i])) indices.push_back(i);
  }
  return indices;
}

/// Touching counts as crossing.
bool rayCrossesLoop(const Loop& loop, const CutRay& ray) {
  const auto meetsCut = [&](const ON_3dPoint& a, const ON_3dPoint& b) {
    return ray.faces(a, b) && !isOnAxis(a) && !isOnAxis(b) && ray.sideOf(a) * ray.sideOf(b) <= 0;
  };
  return std::ranges::any_of(loop, [&](const Polyline& polyline) {
    return std::ranges::adjacent_find(polyline, meetsCut) != polyline.end();
  });
}

bool straightEdgeOnCutPlane(const Loop& loop, const CutRay& ray) {
  return std::ranges::any_of(loop, [&](const Polyline& polyline) {
    return polyline.size() == 2 && (ray.sideOf(polyline[0]) == 0 || ray.sideOf(polyline[1]) == 0);
  });
}

Loop splitLoopAtCut(const Loop& loop, const CutRay& ray) {
  Loop pieces;
  for (const Polyline& polyline : loop) {
    std::ranges::move(splitPolylineAtCut(polyline, ray), std::back_inserter(pieces));
  }
  return pieces;
}

/// A cut through an undercut of the rim would meet it three times, and take a piece off the sheet.
bool opensLoopOnce(const Loop& loop, const CutRay& ray) {
  int endsOnCut = 0;
  for (const Polyline& piece : splitLoopAtCut(loop, ray)) {
    for (const ON_3dPoint& end : {piece.front(), piece.back()}) endsOnCut += ray.holds(end) ? 1 : 0;
  }
  return endsOnCut == 2;
}

bool isRayFree(const PolylineLoops& loops, const std::vector<int>& wrapping, const CutRay& ray) {
  for (int i = 0; i < std::ssize(loops); ++i) {
    const bool blocks = std::ranges::binary_search(wrapping, i)
                            ? straightEdgeOnCutPlane(loops[i], ray) || !opensLoopOnce(loops[i], ray)
                            : rayCrossesLoop(loops[i], ray);
    if (blocks) return false;
  }
  return true;
}

/// The fan first; then, for a gap that falls between two of its rays, the middles between vertices.
std::optional<CutRay> firstFreeRay(const PolylineLoops& loops, const std::vector<int>& wrapping) {
  const RayFan fan = wrapping.empty() ? kGapFan : kCutFan;
  for (int i = 0; i < fan.count; ++i) {
    const CutRay ray(i * fan.step);
    if (isRayFree(loops, wrapping, ray)) return ray;
  }
  for (const ON_Interval& sector : sectorsBetweenVertices(loops)) {
    const CutRay ray(sector.Mid());
    if (isRayFree(loops, wrapping, ray)) return ray;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FaceCut> findCutDirection(const PolylineLoops& loops, const AnalyticFrame& frame) {
  const PolylineLoops localLoops = loopsToAnalyticFrame(loops, frame);
  const std::vector<int> wrapping = collectWrappingLoops(localLoops);
  const auto ray = firstFreeRay(localLoops, wrapping);
  if (!ray) return std::nullopt;

  const ON_Xform localToWorld = frame.worldToLocal.Inverse();
  FaceCut cut{unitized(localToWorld * ray->direction()), loops, wrapping};
  for (const int i : wrapping) {
    cut.cutLoopPolylines[i] = transformed(splitLoopAtCut(localLoops[i], *ray), localToWorld);
  }
  return cut;
}

}  // namespace flenvik
