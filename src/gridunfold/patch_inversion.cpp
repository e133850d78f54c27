#include "gridunfold/patch_inversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

#include "geometry/point_in_polygon.h"
#include "geometry/surface_params.h"
#include "gridunfold/cell_patches.h"

namespace flenvik::gridunfold {
namespace {

constexpr double kExactSample = 1e-4;
constexpr double kExactProjection = 1e-6;

constexpr int kDivisions = 20;  // Of each side of a box that is searched.
constexpr int kSamplesInLine = kDivisions + 1;

/// The 21 x 21 samples of a box, row by row (s outer, t inner), with bounds on their distances.
///
/// No sample farther from the point than one already known can be the nearest, nor exact, so a
/// sample may be passed over uncomputed when a bound says that it lies farther. The patch over the
/// box is the bilinear blend of its four corners, so along each axis of a frame its offset from the
/// point is the blend of the corners' offsets, and lies between them along a row or over the box:
/// beside the axes' least offsets, a sample is at least as far as their root sum of squares. A
/// sample, or a corner, is moved by rounding a few units in the last place of the largest
/// coordinate, far below the share kept in hand for it; the bounds hold whatever the distances
/// that decide the search.
class BoxSearch {
 public:
  /// `margin` is what rounding may move a sample or a bound by: see marginOf.
  BoxSearch(const ON_3dPoint& point, const BilinearPatch& patch, const PatchBox& box, double margin)
      : point(point), patch(patch), box(box), margin(margin) {
    // The ends of the samples' parameters, as ParameterAt gives them at 0 and 1.
    const std::array<ON_3dPoint, 4> corners{
        patch.pointAt(box.s[0], box.t[0]), patch.pointAt(box.s[0], box.t[1]),
        patch.pointAt(box.s[1], box.t[0]), patch.pointAt(box.s[1], box.t[1])};

    // Across the rows first, so that the bound of a row needs no root.
    const ON_3dVector alongT = unitized((corners[1] - corners[0]) + (corners[3] - corners[2]));
    const ON_3dVector alongS = (corners[2] - corners[0]) + (corners[3] - corners[1]);
    const ON_3dVector normal = unitized(ON_CrossProduct(alongT, alongS));
    axes = {ON_CrossProduct(normal, alongT), normal, alongT};
    for (size_t corner = 0; corner < corners.size(); ++corner) {
      for (size_t axis = 0; axis < axes.size(); ++axis) {
        offsets[axis][corner] = ON_DotProduct(corners[corner] - point, axes[axis]);
      }
    }
    reach = std::sqrt(leastSquare(offsets[0]) + leastSquare(offsets[1]) + leastSquare(offsets[2]));
  }

  /// A share of the largest coordinate of the point or a corner, within which every sample lies:
  /// each sample and bound is a handful of roundings, and this is thousands.
  static double marginOf(const ON_3dPoint& point, const BilinearPatch& patch) {
    constexpr double kRoundingShare = 1e-12;
    double scale = std::max({std::abs(point.x), std::abs(point.y), std::abs(point.z)});
    for (const ON_3dPoint& corner : patch.corners) {
      scale = std::max({scale, std::abs(corner.x), std::abs(corner.y), std::abs(corner.z)});
    }
    return kRoundingShare * scale;
  }

  /// No sample of the box is nearer.
  double lowerBound() const { return reach; }

  /// As gridSearchOnPatch, but a sample farther than `ceiling` may be passed over: the distance
  /// returned is then above `ceiling` too, though not always the least.
  PatchHit run(double ceiling) const {
    constexpr double kMostPlainSquare = 1e280;
    if (isBeyond(reach, ceiling)) return {};
    std::array<double, kSamplesInLine> s{};
    std::array<double, kSamplesInLine> t{};
    for (int k = 0; k < kSamplesInLine; ++k) {
      s[k] = box.s.ParameterAt(1.0 * k / kDivisions);
      t[k] = box.t.ParameterAt(1.0 * k / kDivisions);
    }

    std::array<std::array<std::array<double, 2>, 3>, kSamplesInLine> rowOffsets{};
    std::array<double, kSamplesInLine> rowReach{};
    int nearestRow = 0;
    for (int i = 0; i < kSamplesInLine; ++i) {
      const double share = 1.0 * i / kDivisions;
      double squared = 0;
      for (size_t axis = 0; axis < axes.size(); ++axis) {
        auto& ends = rowOffsets[i][axis];
        ends = {offsets[axis][0] * (1 - share) + offsets[axis][2] * share,
                offsets[axis][1] * (1 - share) + offsets[axis][3] * share};
        squared += leastSquare(ends[0], ends[1]);
      }
      rowReach[i] = std::sqrt(squared);
      if (rowReach[i] < rowReach[nearestRow]) nearestRow = i;
    }
    // A sample near the foot first, to pass over the rest against.
    int nearestColumn = 0;
    double leastOffset = std::numeric_limits<double>::infinity();
    for (int j = 0; j < kSamplesInLine; ++j) {
      const double offset = std::abs(alongRow(rowOffsets[nearestRow][2], j));
      if (offset < leastOffset) std::tie(leastOffset, nearestColumn) = std::pair(offset, j);
    }
    const BilinearPatch::Row known = patch.rowAt(s[nearestRow]);
    const double knownDistance = (point - known.pointAt(t[nearestColumn])).Length();
    // Beyond it a sample is neither the nearest nor exact.
    const double beyond =
        std::min(ceiling, std::isnan(knownDistance) ? std::numeric_limits<double>::infinity()
                                                    : std::max(knownDistance, kExactSample));

    PatchHit best;
    // A sample whose square of distance is no smaller than the best one's is no nearer, since a
    // root never falls as its square grows, and the best is not exact. Below this bound, a length
    // is the plain root of its square.
    double bestSquared = std::numeric_limits<double>::infinity();
    for (int i = 0; i < kSamplesInLine; ++i) {
      if (isBeyond(rowReach[i], std::min(best.distance, beyond))) continue;
      const BilinearPatch::Row row = patch.rowAt(s[i]);
      for (int j = 0; j < kSamplesInLine; ++j) {
        if (isBeyond(std::abs(alongRow(rowOffsets[i][2], j)), std::min(best.distance, beyond))) {
          continue;
        }
        const ON_3dVector offset = point - row.pointAt(t[j]);
        const double squared = offset.LengthSquared();
        if (squared >= bestSquared) continue;
        const double distance = offset.Length();
        if (distance < kExactSample) return {s[i], t[j], distance, true};
        if (distance < best.distance) {
          best = {s[i], t[j], distance};
          if (squared < kMostPlainSquare) bestSquared = squared;
        }
      }
    }
    return best;
  }

 private:
  /// The least square of an offset that runs from one end to the other.
  template <size_t kEnds>
  static double leastSquare(const std::array<double, kEnds>& ends) {
    const auto [least, most] = std::ranges::minmax(ends);
    const double nearest = least > 0 ? least : most < 0 ? most : 0;
    return nearest * nearest;
  }
  static double leastSquare(double a, double b) {
    const double nearest = a > 0 && b > 0 ? std::min(a, b) : a < 0 && b < 0 ? std::max(a, b) : 0;
    return nearest * nearest;
  }

  static double alongRow(const std::array<double, 2>& ends, int column) {
    const double share = 1.0 * column / kDivisions;
    return ends[0] * (1 - share) + ends[1] * share;
  }

  /// Whether everything at least `lowerBound` away lies farther than `distance`.
  bool isBeyond(double lowerBound, double distance) const {
    constexpr double kSureShare = 1 - 1e-9;
    return lowerBound * kSureShare - margin > distance;
  }

  const ON_3dPoint& point;
  const BilinearPatch& patch;
  const PatchBox& box;
  double margin;
  /// Across the rows, off the box, along the rows.
  std::array<ON_3dVector, 3> axes;
  /// Of the corners (s0, t0), (s0, t1), (s1, t0) and (s1, t1), along each axis.
  std::array<std::array<double, 4>, 3> offsets{};
  double reach = 0;
};

/// Narrows `box` to the nearer half, in s and t by turns. An exact sample ends it, and is returned
/// with `box` the box whose halves it searched.
std::optional<PatchHit> narrowBox(const ON_3dPoint& point, const BilinearPatch& patch, int halvings,
                                  PatchBox& box) {
  const double margin = BoxSearch::marginOf(point, patch);
  for (int depth = 0; depth < halvings; ++depth) {
    const auto halved = depth % 2 == 0 ? &PatchBox::s : &PatchBox::t;
    const ON_Interval whole = box.*halved;
    PatchBox low = box;
    PatchBox high = box;
    low.*halved = ON_Interval(whole[0], whole.Mid());
    high.*halved = ON_Interval(whole.Mid(), whole[1]);

    // The low half is searched first, and the high one taken only when it holds a sample nearer
    // than any of the low one. Where the high half is nearer by its bound, it is searched first
    // instead, to pass over more of the low one.
    const BoxSearch lowSearch(point, patch, low, margin);
    const BoxSearch highSearch(point, patch, high, margin);
    PatchHit inLow;
    PatchHit inHigh;
    if (highSearch.lowerBound() < lowSearch.lowerBound()) {
      inHigh = highSearch.run(std::numeric_limits<double>::infinity());
      inLow = lowSearch.run(inHigh.exact ? kExactSample : inHigh.distance);
      if (inLow.exact) return inLow;
      if (inHigh.exact) return inHigh;
    } else {
      inLow = lowSearch.run(std::numeric_limits<double>::infinity());
      if (inLow.exact) return inLow;
      inHigh = highSearch.run(inLow.distance);
      if (inHigh.exact) return inHigh;
    }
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

PatchHit nearestOnBorder(const PatchBox& box, const BilinearPatch& patch, const ON_3dPoint& point) {
  PatchHit best;
  for (const double t : {box.t[0], box.t[1]}) {
    const EdgeFoot foot = closestPointOnPatchEdge(point, patch.pointAt(box.s[0], t),
                                                  patch.pointAt(box.s[1], t), box.s);
    if (foot.distance < best.distance) best = {foot.parameter, t, foot.distance};
  }
  for (const double s : {box.s[0], box.s[1]}) {
    const EdgeFoot foot = closestPointOnPatchEdge(point, patch.pointAt(s, box.t[0]),
                                                  patch.pointAt(s, box.t[1]), box.t);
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
PatchHit footInBoxAndPlane(const PatchBox& box, const ON_Surface& patch, const ON_Plane& plane) {
  constexpr int kMostRounds = 20;
  ON_3dPoint target = plane.origin;
  PatchHit hit;
  for (int round = 0; round < kMostRounds; ++round) {
    hit = footInBox(box, patch, target);
    const ON_3dPoint foot = patch.PointAt(hit.s, hit.t);
    const double offPlane = std::abs(plane.DistanceTo(foot));
    if (offPlane < kExactProjection) break;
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
  const std::optional<PatchHit> sample = narrowBox(point, patch, kHalvings, box);

  PatchHit hit = holdsFoot(box, patch, point, tolerance)
                     ? footInBoxAndPlane(box, buildCellSurfacePatch(cell), {point, normal})
                     : nearestOnBorder(box, patch, point);
  // A sample near enough to end the search may still lie a cell's width from the point, and the
  // point is placed where the patch meets it unless that lands farther off. Either is exact only
  // when it is as near as a projection, so that another cell can still offer a better place.
  if (sample && hit.distance > sample->distance) hit = *sample;
  hit.exact = hit.distance < kExactProjection;
  return hit;
}

PatchHit invertOnCellPatchUnconstrained(const ON_3dPoint& point, const UnfoldCell& cell,
                                        double tolerance) {
  constexpr int kHalvings = 9;
  const BilinearPatch patch = cell.surfacePatch();
  PatchBox box;
  if (const auto sample = narrowBox(point, patch, kHalvings, box)) return *sample;

  PatchHit hit = holdsFoot(box, patch, point, tolerance)
                     ? footInBox(box, buildCellSurfacePatch(cell), point)
                     : nearestOnBorder(box, patch, point);
  hit.exact = hit.distance < kExactSample;
  return hit;
}

PatchHit gridSearchOnPatch(const ON_3dPoint& point, const BilinearPatch& patch,
                           const PatchBox& box) {
  return BoxSearch(point, patch, box, BoxSearch::marginOf(point, patch))
      .run(std::numeric_limits<double>::infinity());
}

bool isPointOverPatchBox(const PatchBox& box, const BilinearPatch& patch, const ON_3dPoint& point,
                         double tolerance) {
  const ON_3dPoint a = patch.pointAt(box.s[0], box.t[0]);
  const ON_3dPoint b = patch.pointAt(box.s[1], box.t[0]);
  const ON_3dPoint c = patch.pointAt(box.s[1], box.t[1]);
  const ON_3dPoint d = patch.pointAt(box.s[0], box.t[1]);
  if (a.DistanceTo(b) < tolerance || a.DistanceTo(d) < tolerance) return false;

  const ON_3dVector x = unitized(b - a);
  const ON_3dVector normal = ON_CrossProduct(x, unitized(d - a));
  if (normal.Length() < tolerance) return false;
  const ON_3dVector y = unitized(ON_CrossProduct(normal, x));
  const auto seen = [&](const ON_3dPoint& p) {
    return ON_2dPoint(ON_DotProduct(p - a, x), ON_DotProduct(p - a, y));
  };
  return pointInPolygon(std::array{seen(a), seen(b), seen(c), seen(d)}, seen(point));
}

EdgeFoot closestPointOnPatchEdge(const ON_3dPoint& point, const ON_3dPoint& a, const ON_3dPoint& b,
                                 const ON_Interval& range) {
  constexpr double kShortestEdge = 1e-7;
  const ON_Line edge(a, b);
  double along = 0;
  if (edge.Length() >= kShortestEdge) edge.ClosestPointTo(point, &along);
  along = std::clamp(along, 0.0, 1.0);
  return {range.ParameterAt(along), edge.PointAt(along).DistanceTo(point)};
}

}  // namespace flenvik::gridunfold
