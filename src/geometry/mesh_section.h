// Cutting triangle meshes with planes.

#pragma once

#include <array>
#include <optional>
#include <vector>

#include "geometry/triangle_mesh.h"

namespace flenvik {

struct SectionPoint {
  ON_2dPoint uv{0, 0};
  ON_3dPoint point{0, 0, 0};
  int faceIndex = 0;
  int index = -1;  ///< Spare: no cut sets it.
};

/// The cut through one triangle. Which end is which has no meaning.
struct SectionSegment {
  SectionPoint start;
  SectionPoint end;
};

/// One plane's cut through a mesh: a list for each piece that it meets, and none for the others.
struct SectionLines {
  double planeCoordinate = 0;  ///< For the caller to fill.
  std::vector<std::vector<SectionSegment>> segmentLists;
};

/// A vertex is on the cutting plane within this share of the cut's tolerance.
constexpr double kOnPlaneShare = 0.01;

inline double cornerDistance(const SectionPoint& a, const SectionPoint& b) {
  return a.point.DistanceTo(b.point);
}

/// The segment's parameter where the plane passes strictly between its ends.
std::optional<double> segmentCrossesPlane(const ON_Line& segment, const ON_Plane& plane);

/// The point at parameter `t` from `a` to `b`, on the face of `a`.
SectionPoint pointBetween(const SectionPoint& a, const SectionPoint& b, double t);

/// The same, from the parts of the two points.
inline SectionPoint pointBetween(const ON_2dPoint& uvA, const ON_3dPoint& pointA,
                                 const ON_2dPoint& uvB, const ON_3dPoint& pointB, int faceIndex,
                                 double t) {
  const ON_3dPoint uv =
      ON_Line(ON_3dPoint(uvA.x, uvA.y, 0), ON_3dPoint(uvB.x, uvB.y, 0)).PointAt(t);
  return {ON_2dPoint(uv.x, uv.y), ON_Line(pointA, pointB).PointAt(t), faceIndex};
}

/// Nothing for a triangle that the plane misses, touches in one point, or contains.
std::optional<SectionSegment> sectionTriangle(const TriangleCorners& triangle,
                                              const ON_Plane& plane, double tolerance);

/// The same, for a plane at these heights above the triangle's corners.
std::optional<SectionSegment> sectionTriangle(const TriangleCorners& triangle,
                                              const std::array<double, 3>& height,
                                              double tolerance);

/// The same, appended to `segments` where there is one. Quicker when the cuts of many triangles
/// are gathered.
void appendSectionOfTriangle(const TriangleCorners& triangle, const std::array<double, 3>& height,
                             double tolerance, std::vector<SectionSegment>& segments);

/// Appends the cut to `section`.
void sectionMeshes(const ON_3dPoint& origin, const ON_3dVector& normal, const MeshPieces& pieces,
                   SectionLines& section, double tolerance);

}  // namespace flenvik
