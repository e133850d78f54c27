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

// Shares of the engine's tolerance: 1e-4 and 1e-6 on faces half a metre across.
constexpr double kExactSampleShare = 10;
constexpr double kExactProjectionShare = 0.1;
constexpr double kShortestEdgeShare = 0.01;  // A shorter side of a box has no direction.

constexpr int kDivisions = 20;  // Of each side of a box that is searched.
constexpr int kSamplesInLine = kDivisions + 1;
/// From one sample to the next, of a bound: a bound need not be rounded as the samples are.
constexpr double kStepShare = 1.0 / kDivisions;

/// The samples' places along a side, k / kDivisions as the division rounds it, without dividing.
constexpr std::array<double, kSamplesInLine> kSampleFractions = [] {
  std::array<double, kSamplesInLine> fractions{};
  for (int k = 0; k < kSamplesInLine; ++k) fractions[k] = 1.0 * k / kDivisions;
  return fractions;
}();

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
  /// The corners (s0, t0), (s0, t1), (s1, t0) and (s1, t1) of a box, at the ends of the samples'
  /// parameters as ParameterAt gives them at 0 and 1.
  using Corners = std::array<ON_3dPoint, 4>;
  /// Along each axis of a frame, the offsets of a box's corners from the point.
  using CornerOffsets = std::array<std::array<double, 4>, 3>;
  using Frame = std::array<ON_3dVector, 3>;

  /// `margin` is what rounding may move a sample or a bound by: see marginOf. A sample nearer than
  /// `exact` ends the search.
  BoxSearch(const ON_3dPoint& point, const BilinearPatch& patch, const PatchBox& box, double margin,
            const CornerOffsets& offsets, double exact)
      : point(point), patch(patch), box(box), margin(margin), offsets(offsets), exact(exact) {
    reach = std::sqrt(leastSquare(offsets[0]) + leastSquare(offsets[1]) + leastSquare(offsets[2]));
  }

  static Corners cornersOf(const BilinearPatch& patch, const PatchBox& box) {
    return {patch.pointAt(box.s[0], box.t[0]), patch.pointAt(box.s[0], box.t[1]),
            patch.pointAt(box.s[1], box.t[0]), patch.pointAt(box.s[1], box.t[1])};
  }

  /// Orthonormal, and as near the box's own axes as its corners tell: across the rows, off the box,
  /// along the rows. Any such frame bounds the distances, and the nearer, the tighter.
  static Frame frameOf(const Corners& corners) {
    const ON_3dVector alongT = unitized((corners[1] - corners[0]) + (corners[3] - corners[2]));
    const ON_3dVector alongS = (corners[2] - corners[0]) + (corners[3] - corners[1]);
    const ON_3dVector normal = unitized(ON_CrossProduct(alongT, alongS));
    return {ON_CrossProduct(normal, alongT), normal, alongT};
  }

  static std::array<double, 3> offsetOf(const ON_3dPoint& corner, const ON_3dPoint& point,
                                        const Frame& frame) {
    const ON_3dVector offset = corner - point;
    return {ON_DotProduct(offset, frame[0]), ON_DotProduct(offset, frame[1]),
            ON_DotProduct(offset, frame[2])};
  }

  static CornerOffsets offsetsOf(const std::array<std::array<double, 3>, 4>& byCorner) {
    CornerOffsets offsets{};
    for (size_t corner = 0; corner < byCorner.size(); ++corner) {
      for (size_t axis = 0; axis < offsets.size(); ++axis) {
        offsets[axis][corner] = byCorner[corner][axis];
      }
    }
    return offsets;
  }

  /// A share of the largest coordinate of the point or a corner, within which every sample lies:
  /// each sample and bound is a handful of roundings, and this is thousands.
  /// Beside a coordinate that is not finite, nothing is bounded and every sample is computed.
  static double marginOf(const ON_3dPoint& point, const BilinearPatch& patch) {
    constexpr double kRoundingShare = 1e-12;
    double scale = 0;
    const auto widen = [&](const ON_3dPoint& p) {
      for (const double coordinate : {p.x, p.y, p.z}) {
        scale = std::isfinite(coordinate) ? std::max(scale, std::abs(coordinate))
                                          : std::numeric_limits<double>::infinity();
        if (std::isinf(scale)) return;
      }
    };
    widen(point);
    for (const ON_3dPoint& corner : patch.corners) widen(corner);
    return kRoundingShare * scale;
  }

  /// No sample of the box is nearer.
  double lowerBound() const { return reach; }

  /// As gridSearchOnPatch, but a sample farther than `ceiling` may be passed over: the distance
  /// returned is then above `ceiling` too, though not always the least.
  PatchHit run(double ceiling) const {
    constexpr double kMostPlainSquare = 1e280;
    if (isBeyond(reach, ceiling)) return {};
    const auto parameter = [](const ON_Interval& side, int k) {
      return side.ParameterAt(kSampleFractions[k]);
    };

    // The offsets of each row's ends, (axis, end) by (axis, end), and the least square of its
    // samples' distances.
    constexpr size_t kEnds = 6;
    std::array<double, kEnds> first{};
    std::array<double, kEnds> step{};
    for (size_t axis = 0; axis < offsets.size(); ++axis) {
      for (size_t end = 0; end < 2; ++end) {
        first[2 * axis + end] = offsets[axis][end];
        step[2 * axis + end] = (offsets[axis][end + 2] - offsets[axis][end]) * kStepShare;
      }
    }
    // Each is written before it is read.
    std::array<std::array<double, kEnds>, kSamplesInLine> rowEnds;
    std::array<double, kSamplesInLine> rowSquare;
    int nearestRow = 0;
    for (int i = 0; i < kSamplesInLine; ++i) {
      std::array<double, kEnds>& ends = rowEnds[i];
      for (size_t k = 0; k < kEnds; ++k) ends[k] = first[k] + step[k] * i;
      rowSquare[i] = leastSquare(ends[0], ends[1]) + leastSquare(ends[2], ends[3]) +
                     leastSquare(ends[4], ends[5]);
      if (rowSquare[i] < rowSquare[nearestRow]) nearestRow = i;
    }
    // A sample near the foot first, to pass over the rest against.
    const std::array<double, kEnds>& nearest = rowEnds[nearestRow];
    const double place = nearest[4] / (nearest[4] - nearest[5]) * kDivisions;
    const int nearestColumn =
        std::isfinite(place) ? static_cast<int>(std::clamp(place, 0.0, 1.0 * kDivisions) + 0.5) : 0;
    const double knownDistance =
        (point - patch.rowAt(parameter(box.s, nearestRow)).pointAt(parameter(box.t, nearestColumn)))
            .Length();
    // Beyond it a sample is neither the nearest nor exact.
    const double beyond =
        std::min(ceiling, std::isnan(knownDistance) ? std::numeric_limits<double>::infinity()
                                                    : std::max(knownDistance, exact));

    PatchHit best;
    // A sample whose square of distance is no smaller than the best one's is no nearer, since a
    // root never falls as its square grows, and the best is not exact. Below this bound, a length
    // is the plain root of its square.
    double bestSquared = std::numeric_limits<double>::infinity();
    double within = reachWithin(std::min(best.distance, beyond));
    for (int i = 0; i < kSamplesInLine; ++i) {
      if (rowSquare[i] > within * within) continue;
      const double s = parameter(box.s, i);
      const BilinearPatch::Row row = patch.rowAt(s);
      const double along = rowEnds[i][4];
      const double alongStep = (rowEnds[i][5] - rowEnds[i][4]) * kStepShare;
      for (int j = 0; j < kSamplesInLine; ++j) {
        if (std::abs(along + alongStep * j) > within) continue;
        const double t = parameter(box.t, j);
        const ON_3dVector offset = point - row.pointAt(t);
        const double squared = offset.LengthSquared();
        if (squared >= bestSquared) continue;
        const double distance = offset.Length();
        if (distance < exact) return {s, t, distance, true};
        if (distance < best.distance) {
          best = {s, t, distance};
          if (squared < kMostPlainSquare) bestSquared = squared;
          within = reachWithin(std::min(best.distance, beyond));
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

  /// Whether everything at least `lowerBound` away lies farther than `distance`.
  bool isBeyond(double lowerBound, double distance) const {
    return lowerBound > reachWithin(distance);
  }

  /// The least bound beyond which everything lies farther than `distance`.
  double reachWithin(double distance) const {
    constexpr double kSureShare = 1 + 2e-9;
    return (distance + margin) * kSureShare;
  }

  const ON_3dPoint& point;
  const BilinearPatch& patch;
  const PatchBox& box;
  double margin;
  CornerOffsets offsets;
  double exact;
  double reach = 0;
};

/// Narrows `box` to the nearer half, in s and t by turns. An exact sample ends it, and is returned
/// with `box` the box whose halves it searched.
std::optional<PatchHit> narrowBox(const ON_3dPoint& point, const BilinearPatch& patch, int halvings,
                                  double tolerance, PatchBox& box) {
  const double exact = kExactSampleShare * tolerance;
  const double margin = BoxSearch::marginOf(point, patch);
  BoxSearch::Corners corners = BoxSearch::cornersOf(patch, box);
  for (int depth = 0; depth < halvings; ++depth) {
    const bool halvesS = depth % 2 == 0;
    const auto halved = halvesS ? &PatchBox::s : &PatchBox::t;
    const ON_Interval whole = box.*halved;
    PatchBox low = box;
    PatchBox high = box;
    low.*halved = ON_Interval(whole[0], whole.Mid());
    high.*halved = ON_Interval(whole.Mid(), whole[1]);

    // The corners of both halves: the box's, and the ends of the cut between them.
    const auto [c00, c01, c10, c11] = corners;
    const ON_3dPoint cutStart =
        halvesS ? patch.pointAt(low.s[1], box.t[0]) : patch.pointAt(box.s[0], low.t[1]);
    const ON_3dPoint cutEnd =
        halvesS ? patch.pointAt(low.s[1], box.t[1]) : patch.pointAt(box.s[1], low.t[1]);
    const BoxSearch::Corners lowCorners = halvesS ? BoxSearch::Corners{c00, c01, cutStart, cutEnd}
                                                  : BoxSearch::Corners{c00, cutStart, c10, cutEnd};
    const BoxSearch::Corners highCorners = halvesS ? BoxSearch::Corners{cutStart, cutEnd, c10, c11}
                                                   : BoxSearch::Corners{cutStart, c01, cutEnd, c11};
    const BoxSearch::Frame frame = BoxSearch::frameOf(corners);
    const auto offset = [&](const ON_3dPoint& p) { return BoxSearch::offsetOf(p, point, frame); };
    const auto o00 = offset(c00);
    const auto o01 = offset(c01);
    const auto o10 = offset(c10);
    const auto o11 = offset(c11);
    const auto oStart = offset(cutStart);
    const auto oEnd = offset(cutEnd);
    const BoxSearch lowSearch(point, patch, low, margin,
                              BoxSearch::offsetsOf(halvesS ? std::array{o00, o01, oStart, oEnd}
                                                           : std::array{o00, oStart, o10, oEnd}),
                              exact);
    const BoxSearch highSearch(point, patch, high, margin,
                               BoxSearch::offsetsOf(halvesS ? std::array{oStart, oEnd, o10, o11}
                                                            : std::array{oStart, o01, oEnd, o11}),
                               exact);

    // The low half is searched first, and the high one taken only when it holds a sample nearer
    // than any of the low one. Where the high half is nearer by its bound, it is searched first
    // instead, to pass over more of the low one.
    PatchHit inLow;
    PatchHit inHigh;
    if (highSearch.lowerBound() < lowSearch.lowerBound()) {
      inHigh = highSearch.run(std::numeric_limits<double>::infinity());
      inLow = lowSearch.run(inHigh.exact ? exact : inHigh.distance);
      if (inLow.exact) return inLow;
      if (inHigh.exact) return inHigh;
    } else {
      inLow = lowSearch.run(std::numeric_limits<double>::infinity());
      if (inLow.exact) return inLow;
      inHigh = highSearch.run(inLow.distance);
      if (inHigh.exact) return inHigh;
    }
    const bool highIsNearer = inHigh.distance < inLow.distance;
    box = highIsNearer ? high : low;
    corners = highIsNearer ? highCorners : lowCorners;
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
  const BoxSearch::Corners corners = BoxSearch::cornersOf(patch, box);
  const BoxSearch::Frame frame = BoxSearch::frameOf(corners);
  std::array<std::array<double, 3>, 4> byCorner{};
  for (size_t k = 0; k < corners.size(); ++k) {
    byCorner[k] = BoxSearch::offsetOf(corners[k], point, frame);
  }
  return BoxSearch(point, patch, box, BoxSearch::marginOf(point, patch),
                   BoxSearch::offsetsOf(byCorner), exact)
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
  constexpr double kLeastSine = 1e-5;  // Between the sides: below it the box has no plane.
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
