#include "geometry/developable.h"

#include <algorithm>

#include "geometry/host_queries.h"

namespace flenvik {
namespace {

/// Of two straight families, the one with the shorter lines is the straighter; nothing asks yet.
struct IsoFamily {
  bool straight = true;
  /// The longest distance between the ends of one of its lines, up to the first curve that is
  /// not a line.
  double longestLine = 0;
};

/// Nothing when the host lacks one of the curves.
std::optional<IsoFamily> isoFamilyOf(HostSurface& surface, HostIsoDirection direction,
                                     const ON_Interval& range) {
  constexpr int kSteps = 10;
  IsoFamily family;
  for (int i = 0; i <= kSteps; ++i) {
    const double value = range.Min() + i * (range.Max() - range.Min()) / kSteps;
    const auto curve = isoCurveOf(surface, direction, value);
    if (!curve) return std::nullopt;
    if (!isLine(*curve)) {
      family.straight = false;
      break;
    }
    const ON_Interval ends = endParamsOf(*curve);
    const double chord = pointAt(*curve, ends[0]).DistanceTo(pointAt(*curve, ends[1]));
    family.longestLine = std::max(family.longestLine, chord);
  }
  return family;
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
  const auto atFixedU = isoFamilyOf(surface, HostIsoDirection::kFixedU, box.u);
  if (!atFixedU) return false;
  const auto atFixedV = isoFamilyOf(surface, HostIsoDirection::kFixedV, box.v);
  return atFixedV && (atFixedU->straight || atFixedV->straight);
}

}  // namespace flenvik
