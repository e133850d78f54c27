#include "gridunfold/sample_mesh.h"

#include <algorithm>

#include "geometry/lengths.h"

namespace flenvik::gridunfold {
namespace {

constexpr int kTrianglesInSquare = 2;

inline double twiceAreaOf(const ON_3dPoint& a, const ON_3dPoint& b, const ON_3dPoint& c) {
  return ON_CrossProduct(b - a, c - a).Length();
}

double borderLengthOf(const PointGrid& points) {
  double length = polylineLength(points.front()) + polylineLength(points.back());
  for (size_t i = 1; i < points.size(); ++i) {
    length += points[i - 1].front().DistanceTo(points[i].front());
    length += points[i - 1].back().DistanceTo(points[i].back());
  }
  return length;
}

/// The plane through `origin` square to `normal`, as `ON_Plane(origin, normal)` makes it but
/// without the axes in the plane, which neither the block tree nor a triangle's cut reads: every
/// cut makes a plane.
ON_Plane cuttingPlane(const ON_3dPoint& origin, const ON_3dVector& normal) {
  ON_Plane plane;
  plane.origin = origin;
  plane.zaxis = normal;
  plane.zaxis.Unitize();
  return plane;
}

/// `SampleMesh::sectionSampleTriangle`, for a plane at these heights above the corners, appended.
inline void cutIfMet(const TriangleCorners& triangle, const std::array<double, 3>& heights,
                     double onPlane, double tolerance, std::vector<SectionSegment>& segments) {
  const auto [lowest, highest] = std::minmax({heights[0], heights[1], heights[2]});
  if (lowest >= onPlane || highest <= -onPlane) return;
  appendSectionOfTriangle(triangle, heights, tolerance, segments);
}

}  // namespace

void SampleMesh::addFace(const PointGrid& samplePoints,
                         const std::vector<UvPolyline>& sampleParams) {
  const int faceIndex = static_cast<int>(faceTriangles.size());
  std::vector<TriangleCorners>& triangles = faceTriangles.emplace_back();
  triangles.reserve(kTrianglesInSquare * samplePoints.size() * samplePoints.front().size());

  const PointGrid& p = samplePoints;
  const std::vector<UvPolyline>& uv = sampleParams;
  // Square (i, j) is the triangle a b c and then a c d:
  //   d --- c      row i + 1
  //   |   / |
  //   a --- b      row i
  // The area is summed while each triangle is at hand, in the order of a walk over them all.
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    for (size_t j = 0; j + 1 < p[i].size(); ++j) {
      const ON_3dPoint& a = p[i][j];
      const ON_3dPoint& b = p[i][j + 1];
      const ON_3dPoint& c = p[i + 1][j + 1];
      const ON_3dPoint& d = p[i + 1][j];
      triangles.emplace_back(a, b, c, uv[i][j], uv[i][j + 1], uv[i + 1][j + 1], faceIndex);
      triangles.emplace_back(a, c, d, uv[i][j], uv[i + 1][j + 1], uv[i + 1][j], faceIndex);
      twiceArea += twiceAreaOf(a, b, c);
      twiceArea += twiceAreaOf(a, c, d);
    }
  }

  for (const Polyline& row : samplePoints) {
    for (const ON_3dPoint& point : row) sampleBox.Set(point, true);
  }
  border += borderLengthOf(samplePoints);
  faceTrees.emplace_back(samplePoints, 2 * kOnPlaneShare * tolerance);
}

SectionLines SampleMesh::sectionSampleMesh(const ON_3dPoint& origin, const ON_3dVector& normal,
                                           const CutWindow& window) const {
  SectionLines lines;
  sectionSampleMesh(origin, normal, window, lines);
  return lines;
}

void SampleMesh::sectionSampleMesh(const ON_3dPoint& origin, const ON_3dVector& normal,
                                   const CutWindow& window, SectionLines& lines) const {
  std::vector<std::vector<SectionSegment>>& spare = scratch.spareLists;
  for (std::vector<SectionSegment>& list : lines.segmentLists) {
    list.clear();
    spare.push_back(std::move(list));
  }
  lines.segmentLists.clear();
  lines.planeCoordinate = 0;
  if (normal.LengthSquared() == 0) return;  // Every triangle would lie in that plane.

  const ON_Plane plane = cuttingPlane(origin, normal);
  const double onPlane = kOnPlaneShare * tolerance;
  work += static_cast<int64_t>(faceTriangles.size());
  for (size_t face = 0; face < faceTriangles.size(); ++face) {
    faceTrees[face].squaresMeeting(plane, window, scratch.squares);
    work += kTrianglesInSquare * static_cast<int64_t>(scratch.squares.size());
    if (scratch.squares.empty()) continue;
    if (spare.empty()) spare.emplace_back();
    std::vector<SectionSegment> list = std::move(spare.back());
    spare.pop_back();
    for (const int square : scratch.squares) {
      // The heights of the corners that `addFace` names. Both triangles hold a and c, whose
      // heights are worked out once.
      const TriangleCorners* pair = &faceTriangles[face][kTrianglesInSquare * square];
      const double a = plane.DistanceTo(pair[0].vertex0);
      const double b = plane.DistanceTo(pair[0].vertex1);
      const double c = plane.DistanceTo(pair[0].vertex2);
      const double d = plane.DistanceTo(pair[1].vertex2);
      cutIfMet(pair[0], {a, b, c}, onPlane, tolerance, list);
      cutIfMet(pair[1], {a, c, d}, onPlane, tolerance, list);
    }
    (list.empty() ? spare : lines.segmentLists).push_back(std::move(list));
  }
}

std::optional<SectionSegment> SampleMesh::sectionSampleTriangle(const TriangleCorners& triangle,
                                                                const ON_Plane& plane) const {
  // With the bare signs, rounding would decide whether a mesh edge in the plane is found.
  const double onPlane = kOnPlaneShare * tolerance;
  const std::array<double, 3> heights{plane.DistanceTo(triangle.vertex0),
                                      plane.DistanceTo(triangle.vertex1),
                                      plane.DistanceTo(triangle.vertex2)};
  const auto [lowest, highest] = std::minmax({heights[0], heights[1], heights[2]});
  if (lowest >= onPlane || highest <= -onPlane) return std::nullopt;
  return sectionTriangle(triangle, heights, tolerance);
}

}  // namespace flenvik::gridunfold
