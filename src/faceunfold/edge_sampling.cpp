/*
 * Turns edges, reference curves and whole loops into polylines by asking the host for the curve
 * and its range, then stepping along it. Lines are reduced to their ends, except in
 * `tessellateEdge`. A missing curve gives an empty polyline, and `sampleLoop` keeps that empty
 * entry, so its result stays parallel to the loop's edges.
 */
#include "faceunfold/edge_sampling.h"

#include "geometry/curve_sampling.h"
#include "geometry/host_bspline.h"

namespace flenvik {
namespace {

constexpr int kCurveSteps = 100;

Polyline sampleEvenly(HostCurve& curve, const EdgeParams& params) {
  if (isLine(curve)) return {params.ends.start, params.ends.end};
  return sampleCurve(curve, params.curveRange, kCurveSteps);
}

}  // namespace

Polyline tessellateEdge(HostEdge& edge) {
  const auto curve = curveOf(edge);
  return curve ? sampleCurve(*curve, paramsOf(edge).curveRange, kCurveSteps) : Polyline{};
}

Polyline sampleEvenly(HostEdge& edge) {
  const auto curve = curveOf(edge);
  return curve ? sampleEvenly(*curve, paramsOf(edge)) : Polyline{};
}

Polyline sampleEvenly(HostRefCurve& reference) {
  const auto curve = curveOf(reference);
  if (!curve) return {};
  return sampleCurve(*curve, endParamsOf(*curve), isLine(*curve) ? 1 : kCurveSteps);
}

Polyline sampleEdgePolyline(HostEdge& edge) {
  constexpr double kSameEnd = 1e-5;
  const auto curve = curveOf(edge);
  if (!curve) return {};
  const EdgeParams params = paramsOf(edge);
  if (isBSpline(*curve)) {
    const auto spline = hostCurveToNurbs(edge);
    // The converted spline is used only if it still runs between the edge's own ends; otherwise,
    // or when the conversion fails, the even sampling below takes over.
    if (spline && runsBetween(*spline, params.ends, kSameEnd)) {
      return curveSamplePoints(*spline, spline->Domain());
    }
  }
  return sampleEvenly(*curve, params);
}

std::vector<Polyline> sampleLoop(const FaceLoop& loop) {
  std::vector<Polyline> polylines;
  for (const auto& edge : loop.edges) polylines.push_back(sampleEdgePolyline(*edge));
  return polylines;
}

}  // namespace flenvik
