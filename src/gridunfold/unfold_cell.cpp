/*
 * Keeps a net cell's corner and side data as the cell is grown, measured and laid flat. Corners
 * enter through place, which sets the computed flags that markMissingCorners reads. Side lengths
 * are written and read through one side-to-field mapping, so both agree on the field. The flat
 * patch and box are rebuilt from flatCorners on each call.
 */
#include "gridunfold/unfold_cell.h"

#include <algorithm>
#include <functional>

namespace flenvik::gridunfold {
namespace {

double UnfoldCell::*lengthField(Side side) {
  if (isHorizontal(side)) {
    return side == Side::kLower ? &UnfoldCell::side23Length : &UnfoldCell::side10Length;
  }
  return side == Side::kLeft ? &UnfoldCell::side21Length : &UnfoldCell::side30Length;
}

}  // namespace

void CellCorners::place(Corner corner, const std::optional<PlacedCorner>& placed) {
  if (!placed) return;
  point[corner] = placed->where.point;
  // A kPoint corner brings no face of its own, so the face already held stays.
  if (placed->writes != PlacedCorner::Writes::kPoint) {
    face[corner] = static_cast<CornerFace>(placed->where.faceIndex);
  }
  computed[corner] = true;
  onSurface[corner] = placed->onSurface;
}

bool CellCorners::touchesSurface(Side side) const {
  const auto [first, second] = cornersOf(side);
  return onSurface[first] || onSurface[second];
}

bool CellCorners::allComputed() const { return std::ranges::all_of(computed, std::identity()); }

double UnfoldCell::sideLength(Side side) const { return this->*lengthField(side); }

BilinearPatch UnfoldCell::flatPatch() const {
  Quad quad;
  for (const Corner corner : kCorners) quad[corner] = inXYPlane(flatCorners[corner]);
  return {quad};
}

ON_BoundingBox UnfoldCell::flatBox() const {
  ON_BoundingBox box;
  for (const ON_3dPoint& corner : flatPatch().corners) box.Set(corner, true);
  return box;
}

// Call it before the new corners are placed: place sets computed, so a corner filled by then no
// longer counts as missing.
void markMissingCorners(GrowingCell& growing) {
  for (const Corner corner : kCorners) {
    growing.missing[corner] = !growing.cell.corners.computed[corner];
  }
}

void setCellSideLength(UnfoldCell& cell, Side side, double length) {
  cell.*lengthField(side) = length;
}

}  // namespace flenvik::gridunfold
