#include "gridunfold/stepping.h"

#include <algorithm>

#include "gridunfold/polyline_crossings.h"
#include "gridunfold/section_crossings.h"

namespace flenvik::gridunfold {
namespace {

double longerOf(const Arm& a, const Arm& b) { return std::max(a.length, b.length); }

/// Whether to cut the mesh through the knee of `armH` and not through that of `armV`: prefer a
/// knee on the surface, and of two such, the arm that bends more sharply at the shared corner.
bool prefersHorizontalArm(const Arm& armV, const Arm& armH, const UnfoldCell& vertical,
                          const UnfoldCell& horizontal, double tolerance) {
  if (!armV.onSurface || !armH.onSurface) return armH.onSurface;
  const auto frame = sharedCornerFrame(vertical, horizontal, tolerance);
  if (!frame) return false;
  const ON_3dVector normal = unitized(frame->normal);
  return std::abs(ON_DotProduct(normal, armH.direction)) >
         std::abs(ON_DotProduct(normal, armV.direction));
}

/// Turns each direction, in the plane of both, until it is square to the other arm. The section
/// through one knee then runs parallel to the other arm even in a sheared cell.
void squareToEachOther(Arm& armV, Arm& armH) {
  const ON_3dVector normal = unitized(ON_CrossProduct(armV.direction, armH.direction));
  const ON_3dVector squareToH = unitized(ON_CrossProduct(armH.direction, normal));
  armH.direction = unitized(ON_CrossProduct(normal, armV.direction));
  armV.direction = squareToH;
}

}  // namespace

std::optional<PlacedCorner> SurfaceStepper::calcNextPoint_with_vector(const UnfoldCell& cell,
                                                                      const Neighbours& neighbours,
                                                                      Corner base,
                                                                      Corner target) const {
  if (!areAdjacent(base, target)) return std::nullopt;
  const UnfoldCell* vertical = neighbours.beyond(verticalSupportOf(target));
  const UnfoldCell* horizontal = neighbours.beyond(horizontalSupportOf(target));
  if (vertical && horizontal) return calcCornerFromTwoNeighbours(target, *vertical, *horizontal);
  if (!vertical && !horizontal) return std::nullopt;

  const Side support = vertical ? verticalSupportOf(target) : horizontalSupportOf(target);
  const SectionPoint knee = cell.corners.sectionPoint(mirrored(target, support));
  return stepOnSurface(knee, unitized(knee.point - cell.corners[diagonalTo(target)]),
                       unitized(leadTowards(target, *neighbours.beyond(support), support)));
}

PlacedCorner SurfaceStepper::stepOnSurface(const SectionPoint& start, const ON_3dVector& normal,
                                           const ON_3dVector& direction) const {
  const SectionLines& lines = scratchLines;
  mesh.sectionSampleMesh(start.point, normal, {.ball = {{start.point, stepLength}}}, scratchLines);
  const auto [hits, candidates] =
      intersectSphereWithSections(lines, start.point, stepLength, {direction, mesh.tolerance});

  for (const SectionPoint& hit : hits) {
    if (outlines.isInsideFaceRegion(hit)) return {hit, true};
  }
  // Beyond the outline, the face's own surface is still the best guide.
  if (hits.size() == 1 && hits.front().faceIndex == start.faceIndex) return {hits.front(), false};
  return stepPastEdge(start.point, direction, candidates);
}

bool SurfaceStepper::cutsSurfaceAt(const ON_3dPoint& point, const ON_3dVector& normal) const {
  mesh.sectionSampleMesh(point, normal, {.ball = {{point, mesh.tolerance}}}, scratchLines);
  return !scratchLines.segmentLists.empty();
}

/// The section ends within the step, so carry on the way that it was going.
PlacedCorner SurfaceStepper::stepPastEdge(const ON_3dPoint& start, const ON_3dVector& direction,
                                          const std::vector<SectionPoint>& candidates) const {
  // Of the engine's tolerance: 0.01 on faces half a metre across.
  constexpr double kShortestGuideShare = 1000;
  const double shortestGuide = kShortestGuideShare * mesh.tolerance;
  const SectionPoint* farthest = nullptr;
  for (const SectionPoint& candidate : candidates) {
    const bool farther =
        !farthest || start.DistanceTo(candidate.point) > start.DistanceTo(farthest->point);
    if (farther && outlines.isInsideFaceRegion(candidate)) farthest = &candidate;
  }
  if (farthest) {
    const ON_3dVector guide = farthest->point - start;
    if (guide.Length() <= shortestGuide) {
      return PlacedCorner::offSurface(start + stepLength * direction);
    }
    return PlacedCorner::offSurfaceOn(farthest->faceIndex, start + stepLength * unitized(guide));
  }

  ON_3dVector straightest = direction;
  double bestAgreement = 0;
  for (const SectionPoint& candidate : candidates) {
    // The direction to a point that coincides with the start is only rounding.
    if (start.DistanceTo(candidate.point) < mesh.tolerance) continue;
    const ON_3dVector way = unitized(candidate.point - start);
    const double agreement = ON_DotProduct(way, direction);
    if (agreement > bestAgreement) {
      bestAgreement = agreement;
      straightest = way;
    }
  }
  return PlacedCorner::offSurface(start + stepLength * straightest);
}

PlacedCorner SurfaceStepper::calcCornerFromTwoNeighbours(Corner target, const UnfoldCell& vertical,
                                                         const UnfoldCell& horizontal) const {
  Arm armV(target, vertical, verticalSupportOf(target));
  Arm armH(target, horizontal, horizontalSupportOf(target));
  const bool throughH = prefersHorizontalArm(armV, armH, vertical, horizontal, mesh.tolerance);
  if (armV.onSurface && armH.onSurface) squareToEachOther(armV, armH);

  const Arm& cutting = throughH ? armH : armV;
  const Arm& other = throughH ? armV : armH;
  auto corner = crossSections(cutting, other);
  if (!corner) return followSectionPastEdge(cutting, other);
  if (checkStoredLines) {
    corner->onSurface = isClearOfStoredLines(storedLines, stepLength, cutting.knee.point,
                                             corner->where.point, cutting.direction);
  }
  return *corner;
}

std::optional<PlacedCorner> SurfaceStepper::crossSections(const Arm& cutting,
                                                          const Arm& other) const {
  const ON_Plane plane = cuttingPlane(other.knee.point, other.direction);
  const SectionLines& lines = scratchLines;
  mesh.sectionSampleMesh(cutting.knee.point, cutting.direction,
                         {.slab = {{plane, kPlaneCrossingShare * mesh.tolerance}}}, scratchLines);
  std::vector<SectionPoint>& crossings = scratchCrossings;
  collectPlaneCrossings(lines, plane, mesh.tolerance, crossings);
  const double reach = 2 * longerOf(cutting, other);

  if (crossings.size() == 1) {
    const SectionPoint& only = crossings.front();
    if (!(cornerDistance(only, other.knee) < reach)) return std::nullopt;
    const bool inside = outlines.isInsideFaceRegion(only);
    if (!inside && only.faceIndex != cutting.knee.faceIndex) return std::nullopt;
    return PlacedCorner{only, inside};
  }

  // At a right-angled crease the second plane holds a whole face, and with it a string of
  // crossings. The corner is the one that best completes the parallelogram.
  const ON_3dPoint expected = cutting.knee.point + other.length * other.direction;
  std::optional<PlacedCorner> best;
  double bestMiss = kFarAway;
  for (const SectionPoint& crossing : crossings) {
    const double miss = crossing.point.DistanceTo(expected);
    if (miss < bestMiss - mesh.tolerance && cornerDistance(crossing, cutting.knee) < reach &&
        outlines.isInsideFaceRegion(crossing)) {
      best = PlacedCorner{crossing, true};
      bestMiss = miss;
    }
  }
  return best;
}

PlacedCorner SurfaceStepper::followSectionPastEdge(const Arm& cutting, const Arm& other) const {
  const ON_3dPoint& knee = cutting.knee.point;
  const double reach = longerOf(cutting, other);
  const SectionLines& lines = scratchLines;
  mesh.sectionSampleMesh(knee, cutting.direction, {.ball = {{knee, reach}}}, scratchLines);
  const auto guide = farthestForwardEndPoint(lines, reach, knee, other.direction);
  const ON_3dVector way = guide ? unitized(*guide - knee) : other.direction;
  return PlacedCorner::offSurface(knee + other.length * way);
}

std::optional<ON_3dPoint> SurfaceStepper::farthestForwardEndPoint(
    const SectionLines& lines, double reach, const ON_3dPoint& from,
    const ON_3dVector& direction) const {
  std::optional<ON_3dPoint> farthest;
  // A point that coincides with `from` would give a direction of pure rounding, and fold the net.
  double farthestDistance = mesh.tolerance;
  for (const SectionSegment& segment : segmentsOf(lines)) {
    for (const SectionPoint& end : {segment.start, segment.end}) {
      const double distance = end.point.DistanceTo(from);
      if (distance > farthestDistance && distance < reach &&
          ON_DotProduct(end.point - from, direction) > 0 && outlines.isInsideFaceRegion(end)) {
        farthest = end.point;
        farthestDistance = distance;
      }
    }
  }
  return farthest;
}

std::optional<CornerFrame> sharedCornerFrame(const UnfoldCell& a, const UnfoldCell& b,
                                             double tolerance) {
  // Of the engine's tolerance: 1e-7 on faces half a metre across.
  constexpr double kSameCornerShare = 0.01;
  const double sameCorner = kSameCornerShare * tolerance;
  // Most corners are a cell apart, and the square of their distance tells so without a root:
  // below the upper bound a length is the plain root of its square, and the share is far more
  // than the rounding of either side.
  const double surelyApart = sameCorner * sameCorner * (1 + 1e-9);
  constexpr double kMostPlainSquare = 1e280;
  for (const Corner onA : {kUpperLeft, kUpperRight, kLowerLeft, kLowerRight}) {
    const Corner onB = diagonalTo(onA);
    const double squared = (b.corners[onB] - a.corners[onA]).LengthSquared();
    if (squared > surelyApart && squared < kMostPlainSquare) continue;
    if (!(a.corners[onA].DistanceTo(b.corners[onB]) < sameCorner)) continue;
    const ON_3dVector verticalOfA = unitized(leadTowards(onA, a, verticalSupportOf(onA)));
    const ON_3dVector horizontalOfB = unitized(leadTowards(onB, b, horizontalSupportOf(onB)));
    return CornerFrame{b.corners[onB], ON_CrossProduct(horizontalOfB, verticalOfA)};
  }
  return std::nullopt;
}

}  // namespace flenvik::gridunfold
