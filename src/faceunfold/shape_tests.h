// What the iso-lines of a free-form face say about its shape.

#pragma once

#include "geometry/host_queries.h"

namespace flenvik {

/// Whether a side of the box has all but shrunk to a point, or a corner has all but opened or
/// closed. A (u, v) grid has no usable cells there.
bool isNearlyDegenerate(HostSurface& surface, const UvBox& box);

/// Whether the cosine between the two iso-lines exceeds `limit`, or the host has no derivatives.
bool hasSkewedCorner(HostSurface& surface, const ON_2dPoint& uv, double limit);

/// Which iso-lines are straight.
enum class RuledDirection { kNone = 0, kConstantU = 3, kConstantV = 4 };

/// Looks at 11 curves of each family over the box. When both are straight, the family with the
/// longest chord wins, and constant u wins a tie.
RuledDirection detectRuledDirection(HostSurface& surface, const UvBox& box);

/// The surface point S(u, v). A failed evaluation is not told apart.
ON_3dPoint surfacePointAt(HostSurface& surface, double u, double v);

/// Whether S(u, v) for v from `vMin` to `vMax` keeps within 2e-5 of its chord's length from the
/// chord at 11 samples.
/// Writes the chord's length first, also when the curve is bent.
bool isUIsoCurveStraight(HostSurface& surface, double u, double& chord, double vMin, double vMax);

/// The same for S(u, v) with u from `uMin` to `uMax`, within 0.2 % of the chord's length.
bool isVIsoCurveStraight(HostSurface& surface, double v, double& chord, double uMin, double uMax);

/// The two tests over the ranges of the box.
bool isUIsoLineStraight(HostSurface& surface, const UvBox& box, double u, double& chord);
bool isVIsoLineStraight(HostSurface& surface, const UvBox& box, double v, double& chord);

}  // namespace flenvik
