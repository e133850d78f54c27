// The parameters of a point on a cell's surface patch.

#pragma once

#include "gridunfold/unfold_cell.h"

namespace flenvik::gridunfold {

/// A part of a patch's unit square.
struct PatchBox {
  ON_Interval s{0, 1};
  ON_Interval t{0, 1};
};

struct PatchHit {
  double s = 0;
  double t = 0;
  double distance = kFarAway;
  bool exact = false;  ///< So near that no other cell need be asked.
};

/// Halves the patch down to the box nearest the point. There the answer is kept to the plane
/// through the point with the given normal, so that a curve does not drift off its own plane.
///
/// A sample within ten times `tolerance` ends the halving, and the point is then sought in the box
/// searched: a sample that near may still be a whole small cell away.
PatchHit invertOnCellPatch(const ON_3dPoint& point, const ON_3dVector& normal,
                           const UnfoldCell& cell, double tolerance);

/// Coarser, and without a plane. No command needs this.
PatchHit invertOnCellPatchUnconstrained(const ON_3dPoint& point, const UnfoldCell& cell,
                                        double tolerance);

/// The nearest of 21 x 21 samples of the box, or the first that is nearer than `exact`.
PatchHit gridSearchOnPatch(const ON_3dPoint& point, const BilinearPatch& patch, const PatchBox& box,
                           double exact);

/// As seen along the box's normal. Never for a box whose sides are shorter than `tolerance`.
bool isPointOverPatchBox(const PatchBox& box, const BilinearPatch& patch, const ON_3dPoint& point,
                         double tolerance);

struct EdgeFoot {
  double parameter;
  double distance;
};

/// On the segment from `a` to `b`, over which the parameter runs through `range`; at `a` when the
/// segment is shorter than `shortest`.
EdgeFoot closestPointOnPatchEdge(const ON_3dPoint& point, const ON_3dPoint& a, const ON_3dPoint& b,
                                 const ON_Interval& range, double shortest);

}  // namespace flenvik::gridunfold
