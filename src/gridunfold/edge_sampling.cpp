#include "gridunfold/edge_sampling.h"

#include <algorithm>

#include "geometry/curve_sampling.h"
#include "geometry/host_bspline.h"
#include "geometry/lengths.h"

namespace flenvik::gridunfold {
namespace {

/// The edge as a spline of our own, whose spans tell where samples are needed. Empty unless the
/// edge is a whole B-spline.
std::unique_ptr<ON_NurbsCurve> splineOf(HostCurve& curve, HostEdge* edge, double endTolerance) {
  if (!isBSpline(curve) || !edge) return nullptr;
  const auto ends = edgeEndPoints(*edge);
  if (!ends) return nullptr;
  auto spline = edgeCurveToNurbs(*edge);
  if (!spline || !runsBetween(*spline, *ends, endTolerance)) return nullptr;
  return spline;
}

ON_Interval rangeOf(HostCurve& curve, HostEdge* edge) {
  return edge ? paramsOf(*edge).curveRange : endParamsOf(curve);
}

int stepsAlong(HostCurve& curve) {
  constexpr int kLineSteps = 4;
  constexpr int kCurveSteps = 100;
  return isLine(curve) ? kLineSteps : kCurveSteps;
}

}  // namespace

Polyline sampleEdgeInUv(HostCurve& curve, HostEdge* edge, double lengthTolerance) {
  // Of the length tolerance, a share of the faces' extent: 1e-5 on faces half a metre across.
  constexpr double kEndShare = 2;
  constexpr double kShortestRange = 1e-8;
  if (const auto spline = splineOf(curve, edge, kEndShare * lengthTolerance)) {
    if (sampledCurveLength(spline.get()) < lengthTolerance) return {};
    return curveSamplePoints(*spline, spline->Domain());
  }
  const ON_Interval range = rangeOf(curve, edge);
  if (range.Length() < kShortestRange) return {};
  return sampleCurve(curve, range, stepsAlong(curve));
}

std::vector<CurvePoint> sampleEdgeWithTangents(HostCurve& curve, HostEdge* edge, double tolerance) {
  std::vector<CurvePoint> samples;
  if (const auto spline = splineOf(curve, edge, tolerance)) {
    for (const double t : curveSampleParameters(*spline, spline->Domain())) {
      samples.push_back({spline->PointAt(t), spline->DerivativeAt(t)});
    }
    return samples;
  }
  const ON_Interval range = rangeOf(curve, edge);
  const int steps = stepsAlong(curve);
  const double step = (range.Max() - range.Min()) / steps;
  for (int k = 0; k <= steps; ++k) {
    samples.push_back(pointAndTangentAt(curve, range.Min() + k * step));
  }
  return samples;
}

std::optional<ON_3dVector> isEdgePlanar(HostCurve& curve) {
  constexpr int kSteps = 100;
  constexpr int kFirstSpoke = 33;  // Far apart, and not opposite each other on a closed curve.
  constexpr int kSecondSpoke = 77;
  constexpr double kLeastSine = 1e-6;
  // Of the curve's extent: 1e-6 on an edge 30 cm long.
  constexpr double kFlatnessShare = 3e-6;

  const Polyline points = sampleCurve(curve, endParamsOf(curve), kSteps);
  ON_BoundingBox box;
  for (const ON_3dPoint& point : points) box.Set(point, true);
  const double flatness = kFlatnessShare * box.Diagonal().Length();
  ON_3dPoint sum(0, 0, 0);
  for (const ON_3dPoint& point : points) sum += point;
  const ON_3dPoint mean = sum / static_cast<double>(points.size());

  const ON_3dVector normal =
      ON_CrossProduct(unitized(points[kFirstSpoke] - mean), unitized(points[kSecondSpoke] - mean));
  if (normal.Length() < kLeastSine) return std::nullopt;

  const ON_Plane plane(points.front(), normal);
  const auto isOff = [&](const ON_3dPoint& p) { return std::abs(plane.DistanceTo(p)) > flatness; };
  if (std::ranges::any_of(points, isOff)) return std::nullopt;
  return plane.zaxis;
}

}  // namespace flenvik::gridunfold
