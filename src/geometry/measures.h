// Small measures of points, segments and triangles.

#pragma once

#include <optional>

#include "geometry/points.h"

namespace flenvik {

struct SegmentProximity {
  double distance;
  std::optional<ON_3dPoint> closest;
};

/// A segment shorter than 0.01 has no closest point; the distance is then that to `b`.
SegmentProximity closestPointOnSegment(const ON_3dPoint& point, const ON_3dPoint& a,
                                       const ON_3dPoint& b);

/// To the segment's nearest point, however short the segment is. At most kFarAway.
double pointSegmentDistance(const ON_Line& segment, const ON_3dPoint& point);

/// (0, 0) without points.
ON_2dPoint pointsCentroid2d(const UvPolyline& points);

struct AreaMoment {
  ON_3dVector moment;  ///< The centroid times the area.
  double area;
};

AreaMoment triangleAreaMoment(const ON_3dPoint& a, const ON_3dPoint& b, const ON_3dPoint& c);

/// Widens [min, max] to hold the point's coordinate on `axis`.
void extendRange(int axis, const ON_3dPoint& point, double& min, double& max);

/// Clears `valid` when the points are too close together, or too nearly in line, to span a frame.
void validateFramePoints(bool& valid, const ON_3dPoint& origin, const ON_3dPoint& onXAxis,
                         const ON_3dPoint& inXyPlane);

}  // namespace flenvik
