#pragma once

#include <array>
#include <cstdint>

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

/// Which of the sampled faces a corner lies on. The budget samples fewer than a hundred.
using CornerFace = std::int16_t;

/// What the growth knows of a cell's corners. The arrays are indexed by Corner. A corner keeps its
/// point and the face it was found on; its (u, v) serves only the step that finds it, and no cell
/// keeps it: a run has up to millions of cells.
struct CellCorners {
  const ON_3dPoint& operator[](Corner corner) const { return point[corner]; }

  /// The corner as a start of a cut, which reads its point and face and not its (u, v).
  SectionPoint sectionPoint(Corner corner) const {
    return {.point = point[corner], .faceIndex = face[corner]};
  }

  /// Leaves the corner as it is when there is nothing to place.
  void place(Corner corner, const std::optional<PlacedCorner>& placed);

  /// Whether at least one end of the side does.
  bool touchesSurface(Side side) const;
  bool allComputed() const;

  std::array<ON_3dPoint, 4> point{};
  std::array<CornerFace, 4> face{};
  std::array<bool, 4> computed{};
  std::array<bool, 4> onSurface{};
};

/// Corners in the plane of the pattern, indexed by Corner.
using FlatQuad = std::array<ON_2dPoint, 4>;

/// The pattern lies in the XY plane.
inline ON_3dPoint inXYPlane(const ON_2dPoint& flat) { return ON_3dPoint(flat.x, flat.y, 0); }

/// One quadrilateral of the net that is draped over the faces.
struct UnfoldCell {
  double sideLength(Side side) const;

  /// The corners in space. Squaring leaves them as they were grown.
  Quad quad() const {
    return {corners[kUpperRight], corners[kUpperLeft], corners[kLowerLeft], corners[kLowerRight]};
  }

  /// The same (s, t) names corresponding points of the two patches. They are made on demand: a
  /// run has up to millions of cells, and maps points through a few hundred.
  BilinearPatch surfacePatch() const { return {quad()}; }
  BilinearPatch flatPatch() const;
  ON_BoundingBox flatBox() const;

  CellCorners corners;

  // Once the grids are squared:
  bool valid = true;

  // Once the cell is laid flat:
  bool flattened = false;

  // Once the sides are measured, as arcs:
  double side23Length = 0;
  double side10Length = 0;
  double side21Length = 0;
  double side30Length = 0;

  // Once the cell is laid flat:
  FlatQuad flatCorners{};
};

/// The valid cells around a cell; null where there is none.
struct Neighbours {
  const UnfoldCell* beyond(Side side) const {
    if (isHorizontal(side)) return side == Side::kLower ? below : above;
    return side == Side::kLeft ? left : right;
  }

  const UnfoldCell* above = nullptr;
  const UnfoldCell* left = nullptr;
  const UnfoldCell* right = nullptr;
  const UnfoldCell* below = nullptr;
};

/// A cell while its quadrant grows it: the cell itself, and what only the making of it needs.
struct GrowingCell {
  UnfoldCell cell;
  std::array<bool, 4> missing{};  ///< Not inherited from a neighbour.

  /// By its links, as the grids held them when it was started. No cell is stored before the
  /// growing one, so they stay so until then.
  Neighbours neighbours{};

  /// The horizontal and the vertical sides, pointing away from the base lines. Of any length.
  ON_3dVector edgeDirA{0, 0, 0};
  ON_3dVector edgeDirB{0, 0, 0};

  int linkA = -1;  ///< The cell's row in its quadrant.
  int linkB = -1;  ///< Its position in that row.
};

void markMissingCorners(GrowingCell& growing);
void setCellSideLength(UnfoldCell& cell, Side side, double length);

}  // namespace flenvik::gridunfold
