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

/// Looks at 11 lines of each family. When both are straight, the one with the longest line wins.
RuledDirection detectRuledDirection(HostSurface& surface, const UvBox& box);

struct IsoLineTest {
  bool straight;
  double chord;
};

/// The line of constant u must keep within 1e-5 of its chord, that of constant v within 0.001.
IsoLineTest isUIsoLineStraight(HostSurface& surface, double u, const ON_Interval& vRange);
IsoLineTest isVIsoLineStraight(HostSurface& surface, double v, const ON_Interval& uRange);

}  // namespace flenvik
