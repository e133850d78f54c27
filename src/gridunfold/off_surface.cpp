/*
 * Places corners that the surface can't supply, working from the cells beyond a new cell's sides.
 * Translation picks one or two supporting neighbours and hands the case of two to
 * calcCornerOffSurface, while the respacing functions adjust points that already have a position.
 */
#include "gridunfold/off_surface.h"

#include <algorithm>

#include "gridunfold/corner_support.h"

namespace flenvik::gridunfold {

std::optional<PlacedCorner> calcNextPoint_by_translation(const Neighbours& neighbours, Corner base,
                                                         Corner target) {
  // Either may be null, when no cell lies on that side.
  const UnfoldCell* vertical = neighbours.beyond(verticalSupportOf(target));
  const UnfoldCell* horizontal = neighbours.beyond(horizontalSupportOf(target));
  if (vertical && horizontal && areAdjacent(base, target)) {
    return calcCornerOffSurface(target, *vertical, *horizontal);
  }
  if (!vertical && !horizontal) return std::nullopt;

  // Also reached with both neighbours present when `base` is not next to `target`; the vertical
  // one then wins.
  const Side support = vertical ? verticalSupportOf(target) : horizontalSupportOf(target);
  const UnfoldCell& neighbour = vertical ? *vertical : *horizontal;
  return PlacedCorner::offSurface(neighbour.corners[target] +
                                  leadTowards(target, neighbour, support));
}

PlacedCorner calcCornerOffSurface(Corner target, const UnfoldCell& vertical,
                                  const UnfoldCell& horizontal) {
  const Arm armV(target, vertical, verticalSupportOf(target));
  const Arm armH(target, horizontal, horizontalSupportOf(target));
  const ON_3dPoint& start = armV.knee.point;

  // From the knee of V, run parallel to the arm of H until level with its knee.
  const double level = ON_DotProduct(armH.knee.point - start, armH.direction);
  // With arms of 10 and 8 the limit is 20: a level of 12 is used as it is, while -1 or 20 falls
  // back to the length of H's arm.
  const bool withinReach = level >= 0 && level < 2 * std::max(armV.length, armH.length);
  return PlacedCorner::offSurface(start + (withinReach ? level : armH.length) * armH.direction);
}

// Only the distance changes, not the direction, so `moved` must already hold a position distinct
// from the anchor.
void setCornerAtStepDistance(const ON_3dPoint& anchor, ON_3dPoint& moved, double stepLength) {
  moved = anchor + stepLength * unitized(moved - anchor);
}

void respaceIsolatedMissingCorners(GrowingCell& growing, double stepLength) {
  struct Respacing {
    Corner moved, firstAnchor, secondAnchor;  // The second wins a tie.
  };
  // Both anchors are the corners beside the moved one, never the diagonal one.
  constexpr Respacing kRespacings[] = {{kUpperLeft, kUpperRight, kLowerLeft},
                                       {kUpperRight, kLowerRight, kUpperLeft},
                                       {kLowerLeft, kLowerRight, kUpperLeft},
                                       {kLowerRight, kUpperRight, kLowerLeft}};
  CellCorners& corners = growing.cell.corners;
  const std::array<bool, 4>& missing = growing.missing;
  const auto distortion = [&](Corner a, Corner b) {
    return std::abs(corners[a].DistanceTo(corners[b]) - stepLength);
  };
  for (const auto& [moved, first, second] : kRespacings) {
    // Anchors are inherited corners, which this loop never moves, so two opposite missing corners
    // can't affect each other.
    if (!missing[moved] || missing[first] || missing[second]) continue;
    // With a step of 10 and sides of 13 and 9, the distortions are 3 and 1, so the first side is
    // cut to 10 and the other follows as it may.
    const Corner anchor = distortion(moved, first) > distortion(moved, second) ? first : second;
    setCornerAtStepDistance(corners.point[anchor], corners.point[moved], stepLength);
  }
}

}  // namespace flenvik::gridunfold
