#include "geometry/curve_loops.h"

#include <algorithm>

#include "geometry/point_in_polygon.h"

namespace flenvik {

bool orientCurveLoopEnds(const CurveLoop& loop) {
  for (size_t i = 0; i < loop.size(); ++i) {
    ON_Curve* curve = loop[i];
    ON_Curve* next = loop[(i + 1) % loop.size()];
    if (!curve || !next) return false;

    const double gaps[] = {curve->PointAtEnd().DistanceTo(next->PointAtStart()),
                           curve->PointAtEnd().DistanceTo(next->PointAtEnd()),
                           curve->PointAtStart().DistanceTo(next->PointAtStart()),
                           curve->PointAtStart().DistanceTo(next->PointAtEnd())};
    const auto& [endToStart, endToEnd, startToStart, startToEnd] = gaps;
    const double least = std::ranges::min(gaps);
    if (std::ranges::count(gaps, least) > 1) continue;
    if (least == startToStart || least == startToEnd) curve->Reverse();
    if (least == endToEnd || least == startToEnd) next->Reverse();
  }
  return true;
}

void reverseCurveLoop(CurveLoop& loop) {
  for (ON_Curve* curve : loop) {
    if (curve) curve->Reverse();
  }
  std::ranges::reverse(loop);
}

bool isLoopClockwise(const CurveLoop& loop) {
  Polyline points;
  for (const ON_Curve* curve : loop) sampleCurveStart(curve, points);
  return polylineSignedAreaXY(points) < 0;
}

void sampleCurveStart(const ON_Curve* curve, Polyline& points) {
  constexpr int kSteps = 10;
  constexpr double kStepShare = 0.01;
  if (!curve) return;
  const ON_Interval domain = curve->Domain();
  for (int i = 0; i <= kSteps; ++i) {
    points.push_back(curve->PointAt(domain[0] + i * kStepShare * domain.Length()));
  }
}

}  // namespace flenvik
