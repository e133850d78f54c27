/*
 * Computes distances to segments, centroids, area moments and frame checks from a few points, each
 * function on its own and without shared state.
 */
#include "geometry/measures.h"

#include <algorithm>

namespace flenvik {

SegmentProximity closestPointOnSegment(const ON_3dPoint& point, const ON_3dPoint& a,
                                       const ON_3dPoint& b) {
  constexpr double kShortestSegment = 0.01;
  const ON_Line line(a, b);
  if (line.Length() < kShortestSegment) return {point.DistanceTo(b), std::nullopt};
  double t = 0;
  line.ClosestPointTo(point, &t);
  // For a segment from (0, 0, 0) to (10, 0, 0) and the point (13, 4, 0), t is 1.3 and is held to
  // 1, so the distance is 5.
  const ON_3dPoint closest = line.PointAt(std::clamp(t, 0.0, 1.0));
  return {point.DistanceTo(closest), closest};
}

double pointSegmentDistance(const ON_Line& segment, const ON_3dPoint& point) {
  double t = 0;
  segment.ClosestPointTo(point, &t);
  return std::min(kFarAway, point.DistanceTo(segment.PointAt(std::clamp(t, 0.0, 1.0))));
}

ON_2dPoint pointsCentroid2d(const UvPolyline& points) {
  ON_2dPoint sum(0, 0);
  for (const ON_2dPoint& point : points) sum = ON_2dPoint(sum.x + point.x, sum.y + point.y);
  const auto count = static_cast<double>(std::max<size_t>(points.size(), 1));
  return ON_2dPoint(sum.x / count, sum.y / count);
}

AreaMoment triangleAreaMoment(const ON_3dPoint& a, const ON_3dPoint& b, const ON_3dPoint& c) {
  const double area = ON_CrossProduct(b - a, c - a).Length() / 2;
  // Moments of several triangles can be added; their sum divided by the summed areas is the
  // centroid of the whole.
  return {ON_3dVector(a + b + c) * (area / 3), area};
}

void extendRange(int axis, const ON_3dPoint& point, double& min, double& max) {
  min = std::min(min, point[axis]);
  max = std::max(max, point[axis]);
}

void validateFramePoints(bool& valid, const ON_3dPoint& origin, const ON_3dPoint& onXAxis,
                         const ON_3dPoint& inXyPlane) {
  constexpr double kShortestAxis = 0.01;
  const ON_3dVector x = onXAxis - origin;
  const ON_3dVector inPlane = inXyPlane - origin;
  // Unit vectors make the length of z the sine of the angle between them, so 0.01 below also
  // refuses directions within about 0.57 degrees of one line.
  const ON_3dVector z = ON_CrossProduct(unitized(x), unitized(inPlane));
  if (std::min({x.Length(), inPlane.Length(), z.Length()}) < kShortestAxis) valid = false;
}

}  // namespace flenvik
