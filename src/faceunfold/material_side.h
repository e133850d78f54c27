#pragma once

#include <vector>

#include "geometry/curve_pair_record.h"

namespace flenvik {

/// Whether a flat piece lies to the left of `curve`, which is one of the records in `loops`, as
/// seen from +z and in the order of its points. Looks at the working flat points. `pivot` is any
/// point near the piece: areas are summed about it, since a slender cone's pattern lies far from
/// the origin.
bool isMaterialOnLeft(const std::vector<CurveRecordLoop>& loops, const CurvePairRecord& curve,
                      const ON_3dPoint& pivot);

}  // namespace flenvik
