#include "geometry/developable.h"

#include "geometry/host_queries.h"

namespace flenvik {
namespace {

/// Nothing when the host lacks one of the curves.
std::optional<bool> isFamilyStraight(HostSurface& surface, HostIsoDirection direction,
                                     const ON_Interval& range) {
  constexpr int kSteps = 10;
  for (int i = 0; i <= kSteps; ++i) {
    const double value = range.Min() + i * (range.Max() - range.Min()) / kSteps;
    const auto curve = isoCurveOf(surface, direction, value);
    if (!curve) return std::nullopt;
    if (!isLine(*curve)) return false;
  }
  return true;
}

}  // namespace

bool isDevelopableSurface(HostFace& face) {
  const auto surface = surfaceOf(face);
  if (!surface) return false;
  if (isPlane(*surface)) return true;
  if (isRuledCandidate(*surface)) return isoCurvesStraight(*surface);
  return isCylinder(*surface) || isCone(*surface);
}

bool isoCurvesStraight(HostSurface& surface) {
  if (isPlane(surface)) return true;
  const UvBox box = paramRangeOf(surface);
  const auto atFixedU = isFamilyStraight(surface, HostIsoDirection::kFixedU, box.u);
  if (!atFixedU) return false;
  const auto atFixedV = isFamilyStraight(surface, HostIsoDirection::kFixedV, box.v);
  return atFixedV && (*atFixedU || *atFixedV);
}

}  // namespace flenvik
