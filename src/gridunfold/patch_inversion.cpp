#include "gridunfold/patch_inversion.h"

#include <algorithm>
#include <limits>

#include "geometry/point_in_polygon.h"
#include "geometry/surface_params.h"
#include "gridunfold/cell_patches.h"

namespace flenvik::gridunfold {
namespace {

// Shares of the engine's tolerance: 1e-4 and 1e-6 on faces half a metre across.
constexpr double kExactSampleShare = 10;
constexpr double kExactProjectionShare = 0.1;
constexpr double kShortestEdgeShare = 0.01;  // A shorter side of a box has no direction.

/// Narrows `box` to the nearer half, in s and t by turns. An exact sample ends it, and is returned
/// with `box` the box whose halves it searched.
std::optional<PatchHit> narrowBox(const ON_3dPoint& point, const BilinearPatch& patch, int halvings,
                                  double tolerance, PatchBox& box) {
  const double exact = kExactSampleShare * tolerance;
  for (int depth = 0; depth < halvings; ++depth) {
    const auto halved = depth % 2 == 0 ? &PatchBox::s : &PatchBox::t;
    const ON_Interval whole = box.*halved;
    PatchBox low = box;
    PatchBox high = box;
    low.*halved = ON_Interval(whole[0], whole.Mid());
    high.*halved = ON_Interval(whole.Mid(), whole[1]);

    const PatchHit inLow = gridSearchOnPatch(point, patch, low, exact);
    if (inLow.exact) return inLow;
    const PatchHit inHigh = gridSearchOnPatch(point, patch, high, exact);
    if (inHigh.exact) return inHigh;
    box = inHigh.distance < inLow.distance ? high : low;
  }
  return std::nullopt;
}

/// Otherwise the point lies beside the patch.
bool holdsFoot(const PatchBox& box, const BilinearPatch& patch, const ON_3dPoint& point,
               double tolerance) {
  const bool interior = box.s[0] > 0 && box.s[1] < 1 && box.t[0] > 0 && box.t[1] < 1;
  return interior || isPointOverPatchBox(box, patch, point, tolerance);
}

PatchHit nearestOnBorder(const PatchBox& box, const BilinearPatch& patch, const ON_3dPoint& point,
                         double tolerance) {
  const double shortest = kShortestEdgeShare * tolerance;
  PatchHit best;
  for (const double t : {box.t[0], box.t[1]}) {
    const EdgeFoot foot = closestPointOnPatchEdge(point, patch.pointAt(box.s[0], t),
                                                  patch.pointAt(box.s[1], t), box.s, shortest);
    if (foot.distance < best.distance) best = {foot.parameter, t, foot.distance};
  }
  for (const double s : {box.s[0], box.s[1]}) {
    const EdgeFoot foot = closestPointOnPatchEdge(point, patch.pointAt(s, box.t[0]),
                                                  patch.pointAt(s, box.t[1]), box.t, shortest);
    if (foot.distance < best.distance) best = {s, foot.parameter, foot.distance};
  }
  return best;
}

PatchHit footInBox(const PatchBox& box, const ON_Surface& patch, const ON_3dPoint& point) {
  const ON_2dPoint st = surfaceParamsOfPoint(point, patch, box.s, box.t)
                            .value_or(ON_2dPoint(box.s.Mid(), box.t.Mid()));
  return {st.x, st.y, patch.PointAt(st.x, st.y).DistanceTo(point)};
}

/// Projects onto the patch and back onto the plane by turns.
PatchHit footInBoxAndPlane(const PatchBox& box, const ON_Surface& patch, const ON_Plane& plane,
                           double exactProjection) {
  constexpr int kMostRounds = 20;
  ON_3dPoint target = plane.origin;
  PatchHit hit;
  for (int round = 0; round < kMostRounds; ++round) {
    hit = footInBox(box, patch, target);
    const ON_3dPoint foot = patch.PointAt(hit.s, hit.t);
    const double offPlane = std::abs(plane.DistanceTo(foot));
    if (offPlane < exactProjection) break;
    target = plane.ClosestPointTo(foot);
    hit.distance = offPlane;
  }
  return hit;
}

}  // namespace

PatchHit invertOnCellPatch(const ON_3dPoint& point, const ON_3dVector& normal,
                           const UnfoldCell& cell, double tolerance) {
  constexpr int kHalvings = 18;
  const BilinearPatch patch = cell.surfacePatch();
  PatchBox box;
  const std::optional<PatchHit> sample = narrowBox(point, patch, kHalvings, tolerance, box);
  const double exactProjection = kExactProjectionShare * tolerance;

  PatchHit hit =
      holdsFoot(box, patch, point, tolerance)
          ? footInBoxAndPlane(box, buildCellSurfacePatch(cell), {point, normal}, exactProjection)
          : nearestOnBorder(box, patch, point, tolerance);
  // A sample near enough to end the search may still lie a cell's width from the point, and the
  // point is placed where the patch meets it unless that lands farther off. Either is exact only
  // when it is as near as a projection, so that another cell can still offer a better place.
  if (sample && hit.distance > sample->distance) hit = *sample;
  hit.exact = hit.distance < exactProjection;
  return hit;
}

PatchHit invertOnCellPatchUnconstrained(const ON_3dPoint& point, const UnfoldCell& cell,
                                        double tolerance) {
  constexpr int kHalvings = 9;
  const BilinearPatch patch = cell.surfacePatch();
  PatchBox box;
  if (const auto sample = narrowBox(point, patch, kHalvings, tolerance, box)) return *sample;

  PatchHit hit = holdsFoot(box, patch, point, tolerance)
                     ? footInBox(box, buildCellSurfacePatch(cell), point)
                     : nearestOnBorder(box, patch, point, tolerance);
  hit.exact = hit.distance < kExactSampleShare * tolerance;
  return hit;
}

PatchHit gridSearchOnPatch(const ON_3dPoint& point, const BilinearPatch& patch, const PatchBox& box,
                           double exact) {
  constexpr int kDivisions = 20;
  constexpr double kMostPlainSquare = 1e280;
  PatchHit best;
  // A sample whose square of distance is no smaller than the best one's is no nearer, since a
  // root never falls as its square grows, and the best is not exact. Below this bound, a length
  // is the plain root of its square.
  double bestSquared = std::numeric_limits<double>::infinity();
  for (int i = 0; i <= kDivisions; ++i) {
    const double s = box.s.ParameterAt(1.0 * i / kDivisions);
    for (int j = 0; j <= kDivisions; ++j) {
      const double t = box.t.ParameterAt(1.0 * j / kDivisions);
      const ON_3dVector offset = point - patch.pointAt(s, t);
      const double squared = offset.LengthSquared();
      if (squared >= bestSquared) continue;
      const double distance = offset.Length();
      if (distance < exact) return {s, t, distance, true};
      if (distance < best.distance) {
        best = {s, t, distance};
        if (squared < kMostPlainSquare) bestSquared = squared;
      }
    }
  }
  return best;
}

bool isPointOverPatchBox(const PatchBox& box, const BilinearPatch& patch, const ON_3dPoint& point,
                         double tolerance) {
  const ON_3dPoint a = patch.pointAt(box.s[0], box.t[0]);
  const ON_3dPoint b = patch.pointAt(box.s[1], box.t[0]);
  const ON_3dPoint c = patch.pointAt(box.s[1], box.t[1]);
  const ON_3dPoint d = patch.pointAt(box.s[0], box.t[1]);
  if (a.DistanceTo(b) < tolerance || a.DistanceTo(d) < tolerance) return false;

  constexpr double kLeastSine = 1e-5;  // Between the sides: below it the box has no plane.
  const ON_3dVector x = unitized(b - a);
  const ON_3dVector normal = ON_CrossProduct(x, unitized(d - a));
  if (normal.Length() < kLeastSine) return false;
  const ON_3dVector y = unitized(ON_CrossProduct(normal, x));
  const auto seen = [&](const ON_3dPoint& p) {
    return ON_2dPoint(ON_DotProduct(p - a, x), ON_DotProduct(p - a, y));
  };
  return pointInPolygon(std::array{seen(a), seen(b), seen(c), seen(d)}, seen(point));
}

EdgeFoot closestPointOnPatchEdge(const ON_3dPoint& point, const ON_3dPoint& a, const ON_3dPoint& b,
                                 const ON_Interval& range, double shortest) {
  const ON_Line edge(a, b);
  double along = 0;
  if (edge.Length() >= shortest) edge.ClosestPointTo(point, &along);
  along = std::clamp(along, 0.0, 1.0);
  return {range.ParameterAt(along), edge.PointAt(along).DistanceTo(point)};
}

}  // namespace flenvik::gridunfold
