#pragma once

#include <vector>

#include "geometry/curve_pair_record.h"

namespace flenvik {

/// How a flat piece lies to one of its boundary curves.
struct MaterialSide {
  bool onLeft;   ///< As seen from +z, in the order of the curve's points.
  double bulge;  ///< The area between the curve and its chord; negative where the piece is hollow.
  double area;   ///< Within the piece's outline.
};

/// `curve` is one of the records in `loops`. Looks at the working flat points. `pivot` is any point
/// near the piece: areas are summed about it, since a slender cone's pattern lies far from the
/// origin.
MaterialSide materialSideOf(const std::vector<CurveRecordLoop>& loops, const CurvePairRecord& curve,
                            const ON_3dPoint& pivot);

/// Whether the piece lies to the left of the curve's chord, as far as its neighbour along that
/// curve is concerned. That is the side of its material, unless most of the piece bulges across the
/// chord and the neighbour has no hollow to take it: a trough's end would then lie inside the wall.
bool liesLeftOfChord(const MaterialSide& piece, const MaterialSide& neighbour);

}  // namespace flenvik
