#pragma once

#include "faceunfold/analytic_frame.h"
#include "faceunfold/surface_chart.h"

namespace flenvik {

/// Longitude (u) and latitude (v) on a sphere, about an axis of our own choice.
class GlobeChart final : public SurfaceChart {
 public:
  /// Puts (0, 0) over the boundary's centroid and runs the equator west to its farthest point,
  /// which keeps the poles away from it. The centroid must not be the sphere's centre.
  GlobeChart(const SphereParams& sphere, const ON_3dPoint& centroid, const PolylineLoops& boundary,
             const ON_3dPoint& seed);

  ON_3dPoint surfacePointAtUV(const ON_2dPoint& uv) const override;
  ON_2dPoint uvOf(const ON_3dPoint& point) const override;
  double segmentLength(const ON_2dPoint& a, const ON_2dPoint& b) const override;

  UvBox boxOf(const PolylineLoops& boundary) const;

 private:
  SphereParams sphere;
  ON_3dVector ahead;  ///< From the centre to (0, 0).
  ON_3dVector east;
  ON_3dVector north;
};

}  // namespace flenvik
