// Between the points of an openNURBS surface and their parameters.

#pragma once

#include <optional>

#include "geometry/points.h"

namespace flenvik {

/// Nothing when the surface cannot be evaluated.
std::optional<ON_3dPoint> surfacePointAtParams(const ON_Surface& surface, const ON_2dPoint& uv);

/// The (u, v) of the point nearest to `target`, clamped to the domains: eight Gauss-Newton steps
/// from their middle, which suits a small, nearly flat patch. It stops early at a singular point.
std::optional<ON_2dPoint> surfaceParamsOfPoint(const ON_3dPoint& target, const ON_Surface& surface,
                                               const ON_Interval& uDomain,
                                               const ON_Interval& vDomain);

}  // namespace flenvik
