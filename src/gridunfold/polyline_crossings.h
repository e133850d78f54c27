// Where stored lines, face outlines and sections pass through a plane. No command needs these.

#pragma once

#include <vector>

#include "geometry/mesh_section.h"

namespace flenvik::gridunfold {

/// False when a line passes, within a fifth of a step of `corner`, through the plane at `knee`.
/// Lines that run along the plane's unit normal do not count.
bool isClearOfStoredLines(const std::vector<Polyline>& storedLines, double stepLength,
                          const ON_3dPoint& knee, const ON_3dPoint& corner,
                          const ON_3dVector& normal);

/// Polylines of two points are passed over.
Polyline boundaryPlaneCrossings(const std::vector<std::vector<Polyline>>& boundaryPolylines,
                                const ON_Plane& plane);

struct SectionCrossing {
  SectionPoint point;
  SectionSegment segment;  ///< The one that it lies on.
};

/// An end within `tolerance` of the plane is a crossing.
std::vector<SectionCrossing> sectionLineCrossings(const ON_3dPoint& origin,
                                                  const ON_3dVector& normal,
                                                  const SectionLines& lines, double tolerance);

}  // namespace flenvik::gridunfold
