#pragma once

#include <vector>

#include "geometry/kernel/polygon3.h"

namespace flenvik {

/// Removes `cutter`, which must be coplanar and run the other way, from `polygon`. The first piece
/// that remains replaces `polygon`; the others are appended to `furtherPieces`.
///
/// Made for coordinates of the order of grid units: a meeting within 1.41 of a vertex moves to that
/// vertex. Nothing changes unless two edges cross clear of their ends, so no hole is ever cut, nor
/// when the meetings do not link up into closed pieces within the polygon.
void polygonDifference(Polygon3& polygon, const Polygon3& cutter,
                       std::vector<Polygon3>& furtherPieces);

/// Subtracts from each polygon the cutter's projection on its plane. Further pieces go to the end.
void subtractFromAll(const Polygon3& cutter, std::vector<Polygon3>& polygons);

}  // namespace flenvik
