// A second way to flatten one ruled face, which no command uses: as a strip of triangles between
// its two rails. Unlike the sample grid, it copes with a rail that has shrunk to a point.

#pragma once

#include "faceunfold/strip_triangles.h"
#include "faceunfold/surface_unfolder.h"

namespace flenvik {

/// Flattens a piece once. The piece must have its `surface`, `uvBounds`, `ruledDirection`,
/// `loopPolylines` and `outerLoopIndices`, and must outlive this.
class RuledStripUnfolder {
 public:
  explicit RuledStripUnfolder(SurfaceUnfolder& piece) : piece(piece) {}

  /// Replaces the piece's `curveRecordLoops` and `unfoldedCurves`. False when it is not ruled.
  bool unfoldRuledStrip();

  struct MappedPoint {
    ON_3dPoint flat;
    ON_2dPoint uv;  ///< Of the first corner of the triangle that carried the point.
  };

  /// The seam of a closed strip lies at both of its ends; `next`, the point's neighbour on its
  /// curve, tells which one is meant.
  MappedPoint mapPointToStrip(const ON_3dPoint& point, const ON_3dPoint& next) const;

  /// If a curve starts (ends) at the low end of the strip's interval while its body lies in the
  /// high half, moves that one flat point to the far end of the strip. `params` is the curve's
  /// (u, v).
  void moveStartToFarEnd(CurvePairRecord& curve, const UvPolyline& params) const;
  void moveEndToFarEnd(CurvePairRecord& curve, const UvPolyline& params) const;

  /// The ranges of u and of v that those two go by. Their caller sets them.
  ON_Interval stripIntervalA;
  ON_Interval stripIntervalB;

  RuledStripData strip;
  double stripRailLength = 0;

  /// The ends of rail B meet: it is an apex, or the strip closes on itself.
  bool stripSideCollapsed = false;

 private:
  void sampleRails();
  void mapBoundaryToStrip();
  Polyline mapPolylineToStrip(const Polyline& points) const;
  MappedPoint mapPointByTriangle(const ON_3dPoint& point, size_t triangle) const;
  MappedPoint mapPointByLastTriangle(const ON_3dPoint& point) const;
  size_t findTriangle(const ON_3dPoint& point) const;
  bool isOnSeamRuling(const ON_3dPoint& point) const;
  bool isInFarHalf(const ON_3dPoint& point) const;
  bool belongsToFarEnd(const ON_2dPoint& end, const ON_2dPoint& body) const;

  SurfaceUnfolder& piece;
  ON_3dPoint stripStartCorner{0, 0, 0};
  ON_3dPoint stripEndCorner{0, 0, 0};
  double stripBound = 0;  ///< How far from its plane a triangle still holds a point.
  double sameRuling = 0;  ///< The piece's tolerance, taken once the rails are sampled.
};

}  // namespace flenvik
