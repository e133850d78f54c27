/*
 * Stores each face as a grid of samples and makes triangles from it on demand. Adding a face also
 * updates the totals, the common box and a search tree for that face. A cut asks each tree for the
 * squares that may meet the plane, measures the heights of their corners, and makes a triangle
 * only if those heights do not clear the plane. Triangles are numbered through all faces in the
 * order of adding, so a number is first resolved to a face and a place in it. Cuts are const but
 * write to shared scratch storage and a work counter, so only one may run on a mesh at a time.
 */
#include "gridunfold/sample_mesh.h"

#include <algorithm>

#include "geometry/lengths.h"

namespace flenvik::gridunfold {
namespace {

inline double twiceAreaOf(const ON_3dPoint& a, const ON_3dPoint& b, const ON_3dPoint& c) {
  return ON_CrossProduct(b - a, c - a).Length();
}

// The first and last rows are whole sides of the grid; the other two sides are summed from the end
// points of successive rows.
double borderLengthOf(const PointGrid& points) {
  double length = polylineLength(points.front()) + polylineLength(points.back());
  for (size_t i = 1; i < points.size(); ++i) {
    length += points[i - 1].front().DistanceTo(points[i].front());
    length += points[i - 1].back().DistanceTo(points[i].back());
  }
  return length;
}

/// Whether corners at these heights above a plane lie on one side of it, each farther than
/// `onPlane`. With the bare signs, rounding would decide whether a mesh edge in the plane is found.
inline bool liesClearOfPlane(const std::array<double, 3>& heights, double onPlane) {
  // Heights 2, 0 and 3 do not clear the plane, since the lowest is under onPlane, so a triangle
  // that merely touches the plane goes on to be cut.
  const auto [lowest, highest] = std::minmax({heights[0], heights[1], heights[2]});
  return lowest >= onPlane || highest <= -onPlane;
}

/// `SampleMesh::sectionSampleTriangle`, for a plane at these heights above the corners, appended.
/// The triangle is made only where the plane meets it.
template <typename MakeTriangle>
inline void cutIfMet(const MakeTriangle& makeTriangle, const std::array<double, 3>& heights,
                     double onPlane, double tolerance, std::vector<SectionSegment>& segments) {
  if (liesClearOfPlane(heights, onPlane)) return;
  appendSectionOfTriangle(makeTriangle(), heights, tolerance, segments);
}

}  // namespace

// All rows must be as long as the first, and the parameters must have the same shape as the
// points, because both are flattened and later read by one shared index. Samples of 3 x 4 give 6
// squares and 12 triangles.
void SampleMesh::addFace(const PointGrid& samplePoints,
                         const std::vector<UvPolyline>& sampleParams) {
  FaceGrid& grid = faces.emplace_back();
  grid.pointsInRow = samplePoints.front().size();
  grid.squareCount = (samplePoints.size() - 1) * (grid.pointsInRow - 1);
  grid.points.reserve(samplePoints.size() * grid.pointsInRow);
  grid.params.reserve(grid.points.capacity());
  for (size_t i = 0; i < samplePoints.size(); ++i) {
    grid.points.insert(grid.points.end(), samplePoints[i].begin(), samplePoints[i].end());
    grid.params.insert(grid.params.end(), sampleParams[i].begin(), sampleParams[i].end());
  }
  triangles += kTrianglesInSquare * grid.squareCount;

  // The area in the order of a walk over the triangles.
  const PointGrid& p = samplePoints;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    for (size_t j = 0; j + 1 < p[i].size(); ++j) {
      const ON_3dPoint& a = p[i][j];
      const ON_3dPoint& b = p[i][j + 1];
      const ON_3dPoint& c = p[i + 1][j + 1];
      const ON_3dPoint& d = p[i + 1][j];
      twiceArea += twiceAreaOf(a, b, c);
      twiceArea += twiceAreaOf(a, c, d);
    }
  }

  for (const Polyline& row : samplePoints) {
    for (const ON_3dPoint& point : row) sampleBox.Set(point, true);
  }
  border += borderLengthOf(samplePoints);
  // The tree receives the tolerance as it is now, while a cut reads it anew, so it should not
  // change once faces are added.
  faceTrees.emplace_back(samplePoints, 2 * kOnPlaneShare * tolerance);
}

// With 4 samples in a row, triangle 7 is the second half of square 3. That square opens the second
// row, so its corner a is sample 4 and the triangle's corners are samples 4, 9 and 8.
TriangleCorners SampleMesh::triangleOf(int face, size_t k) const {
  const FaceGrid& grid = faces[face];
  return triangleAt(grid, grid.firstCornerOf(k / kTrianglesInSquare), halfOf(k), face);
}

// Takes whole faces off k until the rest fits. With faces of 12 and 8 triangles, 15 gives face 1,
// place 3. The walk has no end check, so k must be below the total count.
std::pair<int, size_t> SampleMesh::placeOf(size_t k) const {
  int face = 0;
  while (k >= triangleCount(face)) k -= triangleCount(face++);
  return {face, k};
}

TriangleCorners SampleMesh::triangle(size_t k) const {
  const auto [face, inFace] = placeOf(k);
  return triangleOf(face, inFace);
}

std::array<ON_3dPoint, 3> SampleMesh::verticesOf(size_t k) const {
  const auto [face, inFace] = placeOf(k);
  const FaceGrid& grid = faces[face];
  const auto [first, second, third] =
      cornersAt(grid, grid.firstCornerOf(inFace / kTrianglesInSquare), halfOf(inFace));
  return {grid.points[first], grid.points[second], grid.points[third]};
}

SectionLines SampleMesh::sectionSampleMesh(const ON_3dPoint& origin, const ON_3dVector& normal,
                                           const CutWindow& window) const {
  SectionLines lines;
  sectionSampleMesh(origin, normal, window, lines);
  return lines;
}

void SampleMesh::sectionSampleMesh(const ON_3dPoint& origin, const ON_3dVector& normal,
                                   const CutWindow& window, SectionLines& lines) const {
  // The caller's old lists are emptied and moved here, so their storage can serve this cut or a
  // later one.
  std::vector<std::vector<SectionSegment>>& spare = scratch.spareLists;
  for (std::vector<SectionSegment>& list : lines.segmentLists) {
    list.clear();
    spare.push_back(std::move(list));
  }
  lines.segmentLists.clear();
  lines.planeCoordinate = 0;
  // The lines are already reset by now, so a zero normal yields an empty cut, not the previous
  // one.
  if (normal.LengthSquared() == 0) return;  // Every triangle would lie in that plane.

  const ON_Plane plane = cuttingPlane(origin, normal);
  const double onPlane = kOnPlaneShare * tolerance;
  // One unit for each face's tree and two for each square returned: 3 faces and 10 squares add 23.
  work += static_cast<int64_t>(faces.size());
  for (size_t face = 0; face < faces.size(); ++face) {
    faceTrees[face].squaresMeeting(plane, window, scratch.squares);
    work += kTrianglesInSquare * static_cast<int64_t>(scratch.squares.size());
    if (scratch.squares.empty()) continue;
    if (spare.empty()) spare.emplace_back();
    // A list is started only for a face with squares to cut, and is handed over only if it gained
    // segments. A list's position in the result is therefore no face number; the triangles carry
    // that themselves.
    std::vector<SectionSegment> list = std::move(spare.back());
    spare.pop_back();
    const FaceGrid& grid = faces[face];
    const int faceIndex = static_cast<int>(face);
    for (const int square : scratch.squares) {
      // Both triangles hold a and c, whose heights are worked out once.
      const size_t first = grid.firstCornerOf(static_cast<size_t>(square));
      const ON_3dPoint* lower = &grid.points[first];
      const ON_3dPoint* upper = lower + grid.pointsInRow;
      const double a = plane.DistanceTo(lower[0]);
      const double b = plane.DistanceTo(lower[1]);
      const double c = plane.DistanceTo(upper[1]);
      const double d = plane.DistanceTo(upper[0]);
      // The heights must follow the corner order of the half being made: a, b, c for half 0 and a,
      // c, d for half 1.
      cutIfMet([&] { return triangleAt(grid, first, 0, faceIndex); }, {a, b, c}, onPlane, tolerance,
               list);
      cutIfMet([&] { return triangleAt(grid, first, 1, faceIndex); }, {a, c, d}, onPlane, tolerance,
               list);
    }
    (list.empty() ? spare : lines.segmentLists).push_back(std::move(list));
  }
}

// Applies the same clearance as the cut of the whole mesh, so a triangle is judged alike by both.
// The plane's normal must have unit length for the heights to be distances.
std::optional<SectionSegment> SampleMesh::sectionSampleTriangle(const TriangleCorners& triangle,
                                                                const ON_Plane& plane) const {
  const std::array<double, 3> heights{plane.DistanceTo(triangle.vertex0),
                                      plane.DistanceTo(triangle.vertex1),
                                      plane.DistanceTo(triangle.vertex2)};
  if (liesClearOfPlane(heights, kOnPlaneShare * tolerance)) return std::nullopt;
  return sectionTriangle(triangle, heights, tolerance);
}

}  // namespace flenvik::gridunfold
