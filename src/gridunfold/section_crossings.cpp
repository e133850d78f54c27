/*
 * Finds where the segments of a mesh section meet a sphere or a plane. For a sphere, each segment
 * is classed by which of its ends lie ahead and how far they are from the centre; it then gives
 * hits on the sphere, a candidate end inside it, or nothing. Hits and candidates keep the order of
 * the segments, which matters to a caller that takes the first acceptable hit. Plane crossings
 * need one test per segment and no heading.
 */
#include "gridunfold/section_crossings.h"

namespace flenvik::gridunfold {
namespace {

bool isInUnitInterval(double t) { return t >= 0 && t <= 1; }

/// Whether a segment comes from inside the sphere and ends right on it. That is common, since the
/// step and the mesh both divide a face evenly, and rounding must not lose such a crossing.
bool leavesAtEnd(double toOtherEnd, double toEnd, double radius) {
  constexpr double kOnSphere = 1e-10;
  // With radius 10, a segment from distance 4 to 10 counts, while the next one, from exactly 10 to
  // 16, does not, so their shared point is not reported twice.
  return std::abs(toEnd - radius) < kOnSphere && toOtherEnd < radius - kOnSphere;
}

void addHit(const SectionSegment& segment, const ON_Sphere& sphere, const Heading& heading,
            std::vector<SectionPoint>& hits) {
  const auto point =
      segmentSphereCrossing(ON_Line(segment.start.point, segment.end.point), sphere, heading);
  if (!point) return;
  if (const auto uv = interpolateSectionPoint(segment, *point)) {
    hits.push_back({*uv, *point, segment.start.faceIndex});
  }
}

/// A segment can run through the centre with both ends ahead only when it is square to the heading:
/// on a wall that is meshed beyond its right-angled crease. Either half may be the way on.
void addHitsOfHalves(const SectionSegment& segment, const ON_Sphere& sphere, const Heading& heading,
                     std::vector<SectionPoint>& hits) {
  double t = 0;
  ON_Line(segment.start.point, segment.end.point).ClosestPointTo(sphere.Center(), &t);
  const SectionPoint foot = pointBetween(segment.start, segment.end, t);
  if (!isInUnitInterval(t) || foot.point.DistanceTo(sphere.Center()) >= heading.tolerance) return;
  // Ends at distances 12 and 15 on opposite sides of the centre, with radius 10, can give two
  // hits, one in each half.
  addHit({segment.start, foot}, sphere, heading, hits);
  addHit({foot, segment.end}, sphere, heading, hits);
}

}  // namespace

SphereCrossings intersectSphereWithSections(const SectionLines& lines, const ON_3dPoint& centre,
                                            double radius, const Heading& heading) {
  const ON_Sphere sphere(centre, radius);
  SphereCrossings found;
  for (const SectionSegment& segment : segmentsOf(lines)) {
    const bool startAhead = heading.hasAhead(segment.start.point - centre);
    const bool endAhead = heading.hasAhead(segment.end.point - centre);
    const double toStart = centre.DistanceTo(segment.start.point);
    const double toEnd = centre.DistanceTo(segment.end.point);

    // This goes before the inside tests: an end that rounding leaves just short of the radius
    // would otherwise become a candidate, and the hit would be lost.
    if (startAhead && leavesAtEnd(toEnd, toStart, radius)) {
      found.hits.push_back(segment.start);
    } else if (endAhead && leavesAtEnd(toStart, toEnd, radius)) {
      found.hits.push_back(segment.end);
    } else if (startAhead && endAhead) {
      const auto [nearest, farthest] = std::minmax(toStart, toEnd);
      if (farthest < radius) {
        found.candidates.push_back(toStart > toEnd ? segment.start : segment.end);
      } else if (nearest < radius && farthest > radius) {
        addHit(segment, sphere, heading, found.hits);
      } else if (nearest > radius) {
        addHitsOfHalves(segment, sphere, heading, found.hits);
      }
    } else if (startAhead || endAhead) {
      // The end behind may be inside or outside the sphere, so only the end ahead decides between
      // a candidate and a search for a hit.
      if ((startAhead ? toStart : toEnd) <= radius) {
        found.candidates.push_back(startAhead ? segment.start : segment.end);
      } else {
        addHit(segment, sphere, heading, found.hits);
      }
    }
  }
  return found;
}

std::optional<ON_3dPoint> segmentSphereCrossing(const ON_Line& segment, const ON_Sphere& sphere,
                                                const Heading& heading) {
  ON_3dPoint points[2];
  const int count = ON_Intersect(segment, sphere, points[0], points[1]);
  for (int k = 0; k < count; ++k) {
    double t = 0;
    segment.ClosestPointTo(points[k], &t);
    // The intersection is with the infinite line, so a point may lie outside the segment or behind
    // the centre.
    if (isInUnitInterval(t) && heading.hasAhead(points[k] - sphere.Center())) return points[k];
  }
  return std::nullopt;
}

std::optional<ON_2dPoint> interpolateSectionPoint(const SectionSegment& segment,
                                                  const ON_3dPoint& point) {
  // The distance has no sign, so the point must already lie on the segment. At 2 along a length of
  // 8, t is 0.25; a segment of no length gives no finite t and so no result.
  const double t = segment.start.point.DistanceTo(point) / sectionSegmentLength(segment);
  if (!isInUnitInterval(t)) return std::nullopt;
  return pointBetween(segment.start, segment.end, t).uv;
}

std::vector<SectionPoint> collectPlaneCrossings(const SectionLines& lines, const ON_Plane& plane,
                                                double tolerance) {
  std::vector<SectionPoint> crossings;
  collectPlaneCrossings(lines, plane, tolerance, crossings);
  return crossings;
}

void collectPlaneCrossings(const SectionLines& lines, const ON_Plane& plane, double tolerance,
                           std::vector<SectionPoint>& crossings) {
  const double nearness = kPlaneCrossingShare * tolerance;
  crossings.clear();
  for (const std::vector<SectionSegment>& segments : lines.segmentLists) {
    for (const SectionSegment& segment : segments) {
      // Duplicates stay: an end near the plane that two segments share is listed once for each.
      if (const auto crossing = segmentPlaneCrossing(segment, plane, nearness)) {
        crossings.push_back(*crossing);
      }
    }
  }
}

}  // namespace flenvik::gridunfold
