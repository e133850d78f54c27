#include "geometry/curve_pair_record.h"

#include <algorithm>

#include "geometry/lengths.h"
#include "geometry/measures.h"

namespace flenvik {

double CurvePairRecord::mappedLength() const { return polylineLength(mappedPoints); }

ON_3dPoint CurvePairRecord::mappedMidpoint() const {
  if (mappedPoints.size() == 2) return midpoint(mappedStart(), mappedEnd());
  return mappedPoints[mappedPoints.size() / 2];
}

ON_3dVector CurvePairRecord::mappedMidDirection() const {
  if (mappedPoints.size() <= 2) return unitized(mappedEnd() - mappedStart());
  const size_t middle = mappedPoints.size() / 2;
  return unitized(mappedPoints[middle] - mappedPoints[middle - 1]);
}

void CurvePairRecord::reverseBoth() {
  std::ranges::reverse(sourcePoints);
  std::ranges::reverse(mappedPoints);
}

ON_3dPoint flatCentroid(const CurveRecordLoop& loop, Polyline CurvePairRecord::*copy) {
  UvPolyline points;
  for (const CurvePairRecord& record : loop) {
    for (const ON_3dPoint& point : record.*copy) points.emplace_back(point.x, point.y);
  }
  const ON_2dPoint centroid = pointsCentroid2d(points);
  return ON_3dPoint(centroid.x, centroid.y, 0);
}

bool isPolylineStraight(const Polyline& points) {
  constexpr double kTolerance = 0.001;
  if (points.empty()) return false;
  const ON_Line chord(points.front(), points.back());
  return std::ranges::none_of(
      points, [&](const ON_3dPoint& point) { return chord.DistanceTo(point) > kTolerance; });
}

}  // namespace flenvik
