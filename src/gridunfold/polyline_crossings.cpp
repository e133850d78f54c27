/*
 * Walks polylines or section segments piece by piece and tests each piece against one plane. The
 * first function stops at the first crossing too near a corner, while the other two gather all
 * they find, in the order of their input. Each call builds its result afresh and keeps no state.
 */
#include "gridunfold/polyline_crossings.h"

#include "gridunfold/section_crossings.h"

namespace flenvik::gridunfold {

bool isClearOfStoredLines(const std::vector<Polyline>& storedLines, double stepLength,
                          const ON_3dPoint& knee, const ON_3dPoint& corner,
                          const ON_3dVector& normal) {
  constexpr double kAlongNormal = 0.015;  // 1 - cosine: about ten degrees.
  constexpr double kClearanceShare = 0.2;
  const ON_Plane plane(knee, normal);
  for (const Polyline& line : storedLines) {
    for (size_t k = 1; k < line.size(); ++k) {
      const ON_Line piece(line[k - 1], line[k]);
      // The normal is not unitized here, so it must come with unit length for this product to be a
      // cosine.
      if (std::abs(1 - ON_DotProduct(unitized(piece.Direction()), normal)) < kAlongNormal) continue;
      double t = 0;
      ON_Intersect(piece, plane, &t);  // A piece parallel to the plane is judged by its middle.
      // The plane goes through the knee, but nearness is measured from the corner: with a step of
      // 5, a crossing less than 1 away fails.
      if (t >= 0 && t <= 1 && piece.PointAt(t).DistanceTo(corner) < kClearanceShare * stepLength) {
        return false;
      }
    }
  }
  return true;
}

Polyline boundaryPlaneCrossings(const std::vector<std::vector<Polyline>>& boundaryPolylines,
                                const ON_Plane& plane) {
  Polyline crossings;
  for (const auto& outline : boundaryPolylines) {
    for (const Polyline& edge : outline) {
      if (edge.size() <= 2) continue;
      for (size_t k = 1; k < edge.size(); ++k) {
        const ON_Line piece(edge[k - 1], edge[k]);
        double t = 0;
        // The intersection is with the piece's endless line, so t is held to the piece. Both ends
        // count: a vertex in the plane, between pieces on either side, is found at t = 1 and again
        // at t = 0.
        if (ON_Intersect(piece, plane, &t) && t >= 0 && t <= 1) {
          crossings.push_back(piece.PointAt(t));
        }
      }
    }
  }
  return crossings;
}

std::vector<SectionCrossing> sectionLineCrossings(const ON_3dPoint& origin,
                                                  const ON_3dVector& normal,
                                                  const SectionLines& lines, double tolerance) {
  const ON_Plane plane(origin, normal);
  std::vector<SectionCrossing> crossings;
  for (const SectionSegment& segment : segmentsOf(lines)) {
    if (const auto point = segmentPlaneCrossing(segment, plane, tolerance)) {
      crossings.push_back({*point, segment});
    }
  }
  return crossings;
}

}  // namespace flenvik::gridunfold
