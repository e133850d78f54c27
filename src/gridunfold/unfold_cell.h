#pragma once

#include <array>

#include "geometry/mesh_section.h"
#include "gridunfold/bilinear_patch.h"
#include "gridunfold/cell_layout.h"

namespace flenvik::gridunfold {

/// A corner as a step finds it.
struct PlacedCorner {
  /// What placing it writes. A corner that is only extrapolated has no (u, v) of its own: it gets
  /// its point, and perhaps the face of the point that guided it, and keeps what else it held.
  enum class Writes { kAll, kPoint, kPointAndFace };

  static PlacedCorner offSurface(const ON_3dPoint& point) {
    return {{.point = point}, false, Writes::kPoint};
  }
  static PlacedCorner offSurfaceOn(int faceIndex, const ON_3dPoint& point) {
    return {{.point = point, .faceIndex = faceIndex}, false, Writes::kPointAndFace};
  }

  SectionPoint where;
  bool onSurface = false;  ///< Found on the sample mesh, within the outline of its face.
  Writes writes = Writes::kAll;
};

/// What the growth knows of a cell. The arrays are indexed by Corner.
struct CellCorners {
  const ON_3dPoint& operator[](Corner corner) const { return point[corner].point; }

  /// Leaves the corner as it is when there is nothing to place.
  void place(Corner corner, const std::optional<PlacedCorner>& placed);

  /// Whether at least one end of the side does.
  bool touchesSurface(Side side) const;
  bool allComputed() const;

  std::array<SectionPoint, 4> point;
  std::array<bool, 4> computed{};
  std::array<bool, 4> onSurface{};
  std::array<bool, 4> missing{};  ///< Not inherited from a neighbour.

  /// The horizontal and the vertical sides, pointing away from the base lines. Of any length.
  ON_3dVector edgeDirA{0, 0, 0};
  ON_3dVector edgeDirB{0, 0, 0};

  int linkA = -1;  ///< The cell's row in its quadrant.
  int linkB = -1;  ///< Its position in that row.
};

/// One quadrilateral of the net that is draped over the faces.
struct UnfoldCell {
  double sideLength(Side side) const;

  /// The same (s, t) names corresponding points of the two patches. They are made on demand: a
  /// run has up to millions of cells, and maps points through a few hundred.
  BilinearPatch surfacePatch() const { return {quad}; }
  BilinearPatch flatPatch() const { return {flatCorners}; }
  ON_BoundingBox flatBox() const;

  CellCorners corners;

  // Once the grids are squared:
  Quad quad{};
  bool valid = true;

  // Once the sides are measured, as arcs:
  double side23Length = 0;
  double side10Length = 0;
  double side21Length = 0;
  double side30Length = 0;

  // Once the cell is laid flat:
  bool flattened = false;
  Quad flatCorners{};
  ON_3dPoint centre{0, 0, 0};  ///< Of the ball around `quad`.
  double radius = 0;
};

void markMissingCorners(UnfoldCell& cell);
void setCellSideLength(UnfoldCell& cell, Side side, double length);

/// The valid cells around a cell; null where there is none.
struct Neighbours {
  const UnfoldCell* beyond(Side side) const;

  const UnfoldCell* above = nullptr;
  const UnfoldCell* left = nullptr;
  const UnfoldCell* right = nullptr;
  const UnfoldCell* below = nullptr;
};

}  // namespace flenvik::gridunfold
