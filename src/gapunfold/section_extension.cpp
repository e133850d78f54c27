#include "gapunfold/section_extension.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace flenvik {
namespace {

void extendNode(SectionGrid& grid, NodeIndex index, const GridSections& sections) {
  GridNode& node = grid[index.row][index.column];
  for (const GridDirection direction : kGridDirections) {
    if (const auto point = extendNodeAlongSection(grid, index, direction, sections)) {
      node.fill(*point);
      node.extended = true;
      return;
    }
  }
  node.fill(levelWithNeighbour(grid, index));
}

/// The segment end nearest to the plane at `middle`, no farther from it than `reach`. The sign of
/// `reach` chooses the side.
std::optional<ON_3dPoint> nearestEnd(const PlaneSection& section, GridAxis axis, double middle,
                                     double reach) {
  std::optional<ON_3dPoint> nearest;
  double least = std::abs(reach);
  for (const auto& segments : section.pieceSegments) {
    for (const SectionSegment& segment : segments) {
      for (const ON_3dPoint& end : {segment.start.point, segment.end.point}) {
        const double distance = reach < 0 ? middle - end[axis] : end[axis] - middle;
        if (distance < 0 || distance > least) continue;
        least = distance;
        nearest = end;
      }
    }
  }
  return nearest;
}

}  // namespace

void extrapolateAlongSections(SectionGrid& grid, std::span<const NodeIndex> candidates,
                              bool& followSections, const GridSections& sections) {
  if (!std::exchange(followSections, false)) {
    extrapolateGridNodes(grid, candidates);
    return;
  }
  for (const NodeIndex index : candidates) {
    if (!grid[index.row][index.column].valid) extendNode(grid, index, sections);
  }
}

std::optional<ON_3dPoint> extendNodeAlongSection(const SectionGrid& grid, NodeIndex index,
                                                 GridDirection direction,
                                                 const GridSections& sections) {
  const GridNode* neighbour = validNeighbour(grid, index, direction);
  if (!neighbour) return std::nullopt;

  const GridAxis axis = direction.axis;
  const double target = grid[index.row][index.column].position(axis);
  const ON_Interval step(neighbour->position(axis), target);
  const auto isInStep = [&](const SectionPoint& end) {
    return step.Min() < end.point[axis] && end.point[axis] < step.Max();
  };
  const auto distanceTo = [&](const ON_3dPoint& end) { return neighbour->point.DistanceTo(end); };

  const PlaneSection& section =
      axis == kAxisX ? sections.yPlanes[index.row] : sections.xPlanes[index.column];
  for (const auto& segments : section.pieceSegments) {
    for (const auto& [start, end] : segments) {
      if (!isInStep(start) && !isInStep(end)) continue;
      const ON_3dPoint farther = std::ranges::max(start.point, end.point, {}, distanceTo);
      if (distanceTo(farther) <= kSectionTolerance) continue;
      return intersectLineWithGridPlane(neighbour->point, farther, axis, target);
    }
  }
  return std::nullopt;
}

std::optional<ON_3dPoint> sectionCrossingAtMidPlane(const GridNode& a, const GridNode& b,
                                                    std::span<const PlaneSection> sections,
                                                    int index, GridAxis sectionAxis) {
  const GridAxis axis = sectionAxis == kAxisX ? kAxisY : kAxisX;
  const ON_Interval step(a.position(axis), b.position(axis));
  const auto before = nearestEnd(sections[index], axis, step.Mid(), -step.Length());
  const auto after = nearestEnd(sections[index], axis, step.Mid(), step.Length());
  if (!before || !after) return std::nullopt;
  return intersectLineWithGridPlane(*before, *after, axis, step.Mid());
}

}  // namespace flenvik
