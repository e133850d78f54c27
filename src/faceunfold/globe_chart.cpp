#include "faceunfold/globe_chart.h"

#include <algorithm>

namespace flenvik {
namespace {

Polyline allPointsOf(const PolylineLoops& loops) {
  Polyline points;
  for (const auto& loop : loops) {
    for (const Polyline& edge : loop) points.insert(points.end(), edge.begin(), edge.end());
  }
  return points;
}

}  // namespace

GlobeChart::GlobeChart(const SphereParams& sphere, const ON_3dPoint& centroid,
                       const PolylineLoops& boundary, const ON_3dPoint& seed)
    : sphere(sphere), ahead(unitized(centroid - sphere.centre)) {
  // On a cap or an octant many points are equally far. A nudge picks the one in line with the seed,
  // so that the layout starts on the equator, which is straight on the sphere.
  constexpr double kNudge = 0.01;
  const ON_3dPoint from = centroid + kNudge * (centroid - seed);
  const ON_3dPoint farthest = std::ranges::max(
      allPointsOf(boundary), {}, [&](const ON_3dPoint& p) { return p.DistanceTo(from); });
  // That point goes west. The seed cell lies east of the seed, so it leans towards the centroid.
  north = unitized(ON_CrossProduct(farthest - sphere.centre, ahead));
  east = ON_CrossProduct(north, ahead);
}

ON_3dPoint GlobeChart::surfacePointAtUV(const ON_2dPoint& uv) const {
  const ON_3dVector onEquator = std::cos(uv.x) * ahead + std::sin(uv.x) * east;
  return sphere.centre + sphere.radius * (std::cos(uv.y) * onEquator + std::sin(uv.y) * north);
}

ON_2dPoint GlobeChart::uvOf(const ON_3dPoint& point) const {
  const ON_3dVector radial = point - sphere.centre;
  const double x = ON_DotProduct(radial, ahead);
  const double y = ON_DotProduct(radial, east);
  return ON_2dPoint(std::atan2(y, x), std::atan2(ON_DotProduct(radial, north), std::hypot(x, y)));
}

double GlobeChart::segmentLength(const ON_2dPoint& a, const ON_2dPoint& b) const {
  constexpr int kChords = 100;
  Polyline points;
  for (int i = 0; i <= kChords; ++i) points.push_back(surfacePointAtUV(a + (b - a) * i / kChords));
  return polylineLength(points);
}

UvBox GlobeChart::boxOf(const PolylineLoops& boundary) const {
  const UvPolyline points = uvPolylineOf(allPointsOf(boundary));
  const auto [west, eastmost] = std::ranges::minmax(points, {}, &ON_2dPoint::x);
  const auto [south, northmost] = std::ranges::minmax(points, {}, &ON_2dPoint::y);
  return {ON_Interval(west.x, eastmost.x), ON_Interval(south.y, northmost.y)};
}

}  // namespace flenvik
