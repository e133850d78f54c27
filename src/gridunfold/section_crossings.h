// Where a section of the sample mesh passes through a sphere or a plane.

#pragma once

#include <cmath>
#include <optional>
#include <ranges>
#include <vector>

#include "geometry/mesh_section.h"

namespace flenvik::gridunfold {

/// An end of a segment this near a plane is a crossing, as a share of the engine's tolerance (1e-7
/// on faces half a metre across). A corner is off by as much, and the rows that grow from it
/// magnify the error: a whole tolerance is enough to fold the net of a long, oblique strip.
constexpr double kPlaneCrossingShare = 0.01;

/// The segments of all faces, in order, where they lie.
inline auto segmentsOf(const SectionLines& lines) { return std::views::join(lines.segmentLists); }

inline double sectionSegmentLength(const SectionSegment& segment) {
  return cornerDistance(segment.start, segment.end);
}

/// The way that a step takes. A point square to it, within `tolerance`, is still ahead: that is
/// where the surface goes on from a corner on a right-angled crease.
struct Heading {
  bool hasAhead(const ON_3dVector& offset) const {
    return ON_DotProduct(offset, direction) > -tolerance;
  }

  ON_3dVector direction;
  double tolerance;
};

struct SphereCrossings {
  std::vector<SectionPoint> hits;        ///< Ahead of the centre, on the sphere.
  std::vector<SectionPoint> candidates;  ///< Ends of segments that are ahead and inside.
};

SphereCrossings intersectSphereWithSections(const SectionLines& lines, const ON_3dPoint& centre,
                                            double radius, const Heading& heading);

/// The segment's first point on the sphere that is ahead of the centre.
std::optional<ON_3dPoint> segmentSphereCrossing(const ON_Line& segment, const ON_Sphere& sphere,
                                                const Heading& heading);

/// The (u, v) of a point on the segment.
std::optional<ON_2dPoint> interpolateSectionPoint(const SectionSegment& segment,
                                                  const ON_3dPoint& point);

/// An end within `nearness` of the plane is the crossing. Inline: the growth asks it of every
/// segment of most of its cuts.
inline std::optional<SectionPoint> segmentPlaneCrossing(const SectionSegment& segment,
                                                        const ON_Plane& plane, double nearness) {
  const double startHeight = plane.DistanceTo(segment.start.point);
  const double endHeight = plane.DistanceTo(segment.end.point);
  if (std::abs(startHeight) < nearness) return segment.start;
  if (std::abs(endHeight) < nearness) return segment.end;
  if (startHeight * endHeight > 0) return std::nullopt;
  return pointBetween(segment.start, segment.end, startHeight / (startHeight - endHeight));
}

/// With `kPlaneCrossingShare` of the engine's `tolerance` as the nearness.
std::vector<SectionPoint> collectPlaneCrossings(const SectionLines& lines, const ON_Plane& plane,
                                                double tolerance);

/// The same, into `crossings`, which it empties first.
void collectPlaneCrossings(const SectionLines& lines, const ON_Plane& plane, double tolerance,
                           std::vector<SectionPoint>& crossings);

}  // namespace flenvik::gridunfold
