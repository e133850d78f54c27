#include "geometry/curve_sampling.h"

#include "geometry/lengths.h"

namespace flenvik {

std::vector<double> curveSampleParameters(const ON_Curve& curve, const ON_Interval& domain) {
  constexpr int kStepsPerSpan = 8;
  constexpr double kShortestStepShare = 1e-5;

  std::vector<double> limits(curve.SpanCount() + 1);
  curve.GetSpanVector(limits.data());

  std::vector<double> parameters;
  for (size_t i = 1; i < limits.size(); ++i) {
    const double step = (limits[i] - limits[i - 1]) / kStepsPerSpan;
    if (step < kShortestStepShare * domain.Length()) continue;
    for (int k = 0; k < kStepsPerSpan; ++k) parameters.push_back(limits[i - 1] + k * step);
  }
  parameters.push_back(domain.Max());
  return parameters;
}

Polyline curveSamplePoints(const ON_Curve& curve, const ON_Interval& domain) {
  Polyline points;
  for (const double t : curveSampleParameters(curve, domain)) points.push_back(curve.PointAt(t));
  return points;
}

Polyline thinPolyline(const Polyline& points) {
  constexpr double kSpacingShare = 0.001;
  if (points.size() < 3) return points;
  const double spacing = kSpacingShare * polylineLength(points);

  Polyline kept{points.front()};
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    if (points[i].DistanceTo(kept.back()) > spacing) kept.push_back(points[i]);
  }
  if (kept.size() > 1 && kept.back().DistanceTo(points.back()) < spacing) kept.pop_back();
  kept.push_back(points.back());
  return kept;
}

}  // namespace flenvik
