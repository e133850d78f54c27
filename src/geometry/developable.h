#pragma once

#include "host/topology.h"

namespace flenvik {

/// A plane, a cylinder, a cone, or a free-form surface that passes `isoCurvesStraight`.
bool isDevelopableSurface(HostFace& face);

/// A plane, or a surface on which the host calls 11 iso-curves of one family lines.
bool isoCurvesStraight(HostSurface& surface);

}  // namespace flenvik
