#include "gapunfold/section_grid.h"

#include <cmath>
#include <utility>

namespace flenvik {
namespace {

ON_3dVector directionOf(GridAxis axis) {
  return axis == kAxisX ? ON_3dVector::XAxis : ON_3dVector::YAxis;
}

ON_3dPoint pointOnAxis(GridAxis axis, double value) {
  return ON_3dPoint(value * directionOf(axis));
}

std::vector<PlaneSection> cutAlong(GridAxis axis, const MeshPieces& pieces,
                                   const ON_BoundingBox& box, int steps) {
  const double step = box.Diagonal()[axis] / steps;
  std::vector<PlaneSection> sections;
  for (int i = 0; i <= steps; ++i) {
    const double coordinate = box.m_min[axis] + step * i;
    SectionLines cut;
    sectionMeshes(pointOnAxis(axis, coordinate), directionOf(axis), pieces, cut, kSectionTolerance);
    sections.push_back({coordinate, std::move(cut.segmentLists)});
  }
  return sections;
}

}  // namespace

ON_BoundingBox transformMeshAndBox(MeshPieces& pieces, const ON_Xform& xform) {
  ON_BoundingBox box;
  for (const auto& piece : pieces) {
    for (TriangleCorners& triangle : piece->triangles) {
      for (ON_3dPoint* vertex : {&triangle.vertex0, &triangle.vertex1, &triangle.vertex2}) {
        vertex->Transform(xform);
        box.Set(*vertex, true);
      }
    }
  }
  return box;
}

GridSections cutWithGridPlanes(const MeshPieces& pieces, const ON_BoundingBox& box, int steps) {
  return {cutAlong(kAxisX, pieces, box, steps), cutAlong(kAxisY, pieces, box, steps)};
}

Polyline intersectSectionAt(const PlaneSection& section, double value, GridAxis axis,
                            double tolerance) {
  Polyline crossings;
  for (const auto& segments : section.pieceSegments) {
    for (const SectionSegment& segment : segments) {
      const bool rises = segment.start.point[axis] < segment.end.point[axis];
      const ON_3dPoint& lower = rises ? segment.start.point : segment.end.point;
      const ON_3dPoint& upper = rises ? segment.end.point : segment.start.point;
      if (!(lower[axis] < value && value < upper[axis])) continue;

      if (upper[axis] - value < tolerance) {
        crossings.push_back(upper);
      } else if (value - lower[axis] < tolerance) {
        crossings.push_back(lower);
      } else {
        crossings.push_back(intersectLineWithGridPlane(lower, upper, axis, value));
      }
    }
  }
  return crossings;
}

Polyline sectionPointsOnLine(const PlaneSection& section, double value, GridAxis axis,
                             double tolerance) {
  Polyline points;
  for (const auto& segments : section.pieceSegments) {
    for (const SectionSegment& segment : segments) {
      for (const ON_3dPoint& end : {segment.start.point, segment.end.point}) {
        if (std::abs(end[axis] - value) < tolerance) points.push_back(end);
      }
    }
  }
  return points;
}

SectionGrid placeGridNodes(const GridSections& sections) {
  SectionGrid grid(sections.yPlanes.size(), std::vector<GridNode>(sections.xPlanes.size()));
  for (int row = 0; row < std::ssize(sections.yPlanes); ++row) {
    for (int column = 0; column < std::ssize(sections.xPlanes); ++column) {
      const PlaneSection& rowSection = sections.yPlanes[row];
      const PlaneSection& columnSection = sections.xPlanes[column];
      GridNode& node = grid[row][column];
      node.rowIndex = row;
      node.rowY = rowSection.coordinate;
      node.columnX = columnSection.coordinate;

      Polyline crossings = intersectSectionAt(rowSection, node.columnX, kAxisX, kSectionTolerance);
      if (crossings.empty()) {
        crossings = intersectSectionAt(columnSection, node.rowY, kAxisY, kSectionTolerance);
      }
      // Where a crease of the mesh, or its rim, passes through the node, both sections end there.
      if (crossings.empty()) {
        crossings = sectionPointsOnLine(rowSection, node.columnX, kAxisX, kSectionTolerance);
      }
      if (crossings.empty()) {
        crossings = sectionPointsOnLine(columnSection, node.rowY, kAxisY, kSectionTolerance);
      }
      if (crossings.empty()) continue;
      node.valid = true;
      node.point = crossings.front();
      node.columnIndex = column;
    }
  }
  return grid;
}

ON_3dPoint intersectLineWithGridPlane(const ON_3dPoint& from, const ON_3dPoint& to, GridAxis axis,
                                      double value) {
  const ON_Line line(from, to);
  double t = 0;
  ON_Intersect(line, ON_Plane(pointOnAxis(axis, value), directionOf(axis)), &t);
  return line.PointAt(t);
}

}  // namespace flenvik
