// A mesh as a height field: its points over a regular grid in the best-fit plane.
//
// Everything here is in the coordinates of the best-fit frame. Rows are in increasing y and run
// along x; columns are in increasing x and run along y.

#pragma once

#include <vector>

#include "geometry/mesh_section.h"

namespace flenvik {

/// Indexes a point's coordinates.
enum GridAxis : int { kAxisX = 0, kAxisY = 1 };

struct GridNode {
  static constexpr int kNoIndex = -1;
  static constexpr double kNoCoordinate = -99999.0;

  bool valid = false;          ///< It has a `point`.
  int columnIndex = kNoIndex;  ///< Set only where the point comes from the mesh.
  double rowY = kNoCoordinate;
  bool extended = false;  ///< The point continues a section.
  bool filled = false;    ///< The point completes a cell, or is extrapolated.
  int rowIndex = kNoIndex;
  double columnX = kNoCoordinate;
  ON_3dPoint point{0, 0, 0};

  /// The points that the bridges over its column's and its row's gap propose.
  ON_3dPoint columnCandidate{0, 0, 0};
  bool hasColumnCandidate = false;
  ON_3dPoint rowCandidate{0, 0, 0};
  bool hasRowCandidate = false;

  /// Along each of those lines: the valid nodes at the ends of the bridge, and this one.
  int columnGapStart = 0, columnGapEnd = 0, columnGapPos = 0;
  int rowGapStart = 0, rowGapEnd = 0, rowGapPos = 0;

  /// Where its grid plane across `axis` lies.
  double position(GridAxis axis) const { return axis == kAxisX ? columnX : rowY; }

  void fill(const ON_3dPoint& computed) {
    point = computed;
    valid = filled = true;
  }
};

/// grid[row][column]. It is square.
using SectionGrid = std::vector<std::vector<GridNode>>;

/// The cut of the mesh by one grid plane.
struct PlaneSection {
  double coordinate = 0;
  std::vector<std::vector<SectionSegment>> pieceSegments;  ///< For each piece that it meets.
};

struct GridSections {
  std::vector<PlaneSection> xPlanes;  ///< One for each column.
  std::vector<PlaneSection> yPlanes;  ///< One for each row.
};

/// Points of a section closer than this are one.
constexpr double kSectionTolerance = 1e-8;

/// Moves the pieces' vertices, and returns their new extent.
ON_BoundingBox transformMeshAndBox(MeshPieces& pieces, const ON_Xform& xform);

/// Cuts the mesh with `steps` + 1 planes along x and as many along y, from side to side of `box`.
GridSections cutWithGridPlanes(const MeshPieces& pieces, const ON_BoundingBox& box, int steps);

/// The crossings of the segments that reach strictly beyond `value` on both sides.
Polyline intersectSectionAt(const PlaneSection& section, double value, GridAxis axis,
                            double tolerance);

/// The ends of the section's segments that lie on the plane where `axis` has `value`.
Polyline sectionPointsOnLine(const PlaneSection& section, double value, GridAxis axis,
                             double tolerance);

/// A node is valid where one of its two sections crosses its other plane, or else has a point on
/// it, as where a crease of the mesh or its rim passes through the node. Where the mesh folds
/// over, the first piece counts.
SectionGrid placeGridNodes(const GridSections& sections);

/// Where the infinite line through the two points has `value` on `axis`; their middle when it is
/// parallel to that plane.
ON_3dPoint intersectLineWithGridPlane(const ON_3dPoint& from, const ON_3dPoint& to, GridAxis axis,
                                      double value);

}  // namespace flenvik
