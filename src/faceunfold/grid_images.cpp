/*
 * Carries curves and corners of a laid-out sample grid into the flat plane. A curve becomes a
 * polyline first, which the grid maps and which is then thinned. The corner patch needs just the
 * four placed corners, and the seam helper works on parameters alone, without a grid.
 */
#include "faceunfold/grid_images.h"

#include "geometry/curve_sampling.h"

namespace flenvik {
namespace {

Polyline samplePointsOf(const ON_Curve& curve) {
  constexpr int kSteps = 100;
  const ON_Interval domain = curve.Domain();
  if (dynamic_cast<const ON_NurbsCurve*>(&curve)) return curveSamplePoints(curve, domain);

  // Other curves get 101 points at equal parameter steps, both ends included.
  Polyline points;
  for (int i = 0; i <= kSteps; ++i) {
    points.push_back(curve.PointAt(domain[0] + i * domain.Length() / kSteps));
  }
  return points;
}

}  // namespace

std::unique_ptr<ON_NurbsSurface> buildCornerPatch(const SampleGrid& grid) {
  constexpr double kMargin = 0.05;
  const auto corner = [&](int i, int j) -> const BasicPoint& {
    return grid.at(i * grid.lastRow(), j * grid.lastColumn());
  };

  std::unique_ptr<ON_NurbsSurface> cornerPatch(ON_NurbsSurface::New(3, false, 2, 2, 2, 2));
  for (const int i : {0, 1}) {
    for (const int j : {0, 1}) {
      if (!corner(i, j).placed) return nullptr;
      const ON_3dPoint& flat = corner(i, j).flat;
      // Pushed away from the opposite corner: flat corners (0, 0) and (10, 10) become (-0.5, -0.5)
      // and (10.5, 10.5).
      cornerPatch->SetCV(i, j, flat + kMargin * (flat - corner(1 - i, 1 - j).flat));
    }
  }
  for (const int direction : {0, 1}) {
    cornerPatch->SetKnot(direction, 0, 0);
    cornerPatch->SetKnot(direction, 1, 1);
  }
  return cornerPatch;
}

Polyline flatImageOfCurve(const SampleGrid& grid, const ON_Curve& curve) {
  return thinPolyline(grid.mapPolylineThroughGrid(samplePointsOf(curve)));
}

ON_2dPoint wrapIntoSampledBox(const SeamDomain& domain, const UvBox& sampled, ON_2dPoint uv) {
  constexpr double kOnSeam = 0.001;
  if (domain.closure == Closure::kOpen) return uv;
  const bool inU = domain.closure == Closure::kInU;
  const ON_Interval& period = inU ? domain.box.u : domain.box.v;
  const ON_Interval& range = inU ? sampled.u : sampled.v;

  double& value = inU ? uv.x : uv.y;
  if (value >= range.Min() && value <= range.Max()) return uv;
  if (std::abs(value - period[0]) < kOnSeam) {
    // Snaps to the exact end: with a period of 0 to 6 and a sampled range of 2 to 6, 0.0004
    // becomes 6.
    value = period[1];
  } else if (std::abs(value - period[1]) < kOnSeam) {
    value = period[0];
  }
  return uv;
}

}  // namespace flenvik
