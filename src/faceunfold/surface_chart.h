#pragma once

#include <utility>

#include "geometry/host_queries.h"
#include "geometry/lengths.h"

namespace flenvik {

/// A pair of parameters for the points of a surface.
class SurfaceChart {
 public:
  virtual ~SurfaceChart() = default;

  virtual ON_3dPoint surfacePointAtUV(const ON_2dPoint& uv) const = 0;

  /// Of the surface point nearest to `point`.
  virtual ON_2dPoint uvOf(const ON_3dPoint& point) const = 0;

  /// The length on the surface of a straight (u, v) segment.
  virtual double segmentLength(const ON_2dPoint& a, const ON_2dPoint& b) const = 0;

  UvPolyline uvPolylineOf(const Polyline& points) const {
    UvPolyline parameters;
    for (const ON_3dPoint& point : points) parameters.push_back(uvOf(point));
    return parameters;
  }
};

/// The host's own parameters.
class HostChart final : public SurfaceChart {
 public:
  explicit HostChart(ComPtr<HostSurface> surface) : surface(std::move(surface)) {}

  ON_3dPoint surfacePointAtUV(const ON_2dPoint& uv) const override { return pointAt(*surface, uv); }
  ON_2dPoint uvOf(const ON_3dPoint& point) const override {
    return reverseEvaluate(*surface, point).uv;
  }
  double segmentLength(const ON_2dPoint& a, const ON_2dPoint& b) const override {
    return surfaceSegmentLength(*surface, a, b);
  }

 private:
  ComPtr<HostSurface> surface;
};

}  // namespace flenvik
