/*
 * Gives empty grid nodes a point by continuing the valid nodes beside them. A search finds an
 * empty node next to a valid one, and the fill extends each pair of nodes that leads up to it
 * along its column or row. Where there is no such pair, it takes a single neighbour's height.
 */
#include "gapunfold/extrapolation.h"

namespace flenvik {
namespace {

/// Where the two nodes in that direction point to, with the rise from the nearer one halved.
std::optional<ON_3dPoint> continuedFrom(GridDirection direction, const SectionGrid& grid,
                                        NodeIndex index) {
  const GridNode* nearer = validNeighbour(grid, index, direction, 1);
  const GridNode* farther = validNeighbour(grid, index, direction, 2);
  if (!nearer || !farther) return std::nullopt;

  const double position = grid[index.row][index.column].position(direction.axis);
  ON_3dPoint point =
      intersectLineWithGridPlane(nearer->point, farther->point, direction.axis, position);
  // With equal steps, heights of 2 at the farther node and 4 at the nearer one point to 6, which
  // is halved to 5.
  point.z = (point.z + nearer->point.z) / 2;
  return point;
}

ON_3dPoint extrapolatedPoint(const SectionGrid& grid, NodeIndex index) {
  std::optional<ON_3dPoint> point;
  for (const GridDirection direction : kGridDirections) {
    // The first direction that has a pair sets x, y and the starting height.
    if (!point) point = continuedFrom(direction, grid, index);
  }
  if (!point) return levelWithNeighbour(grid, index);

  // A running mean: the later a direction comes here, the more it weighs.
  for (const GridDirection direction : {kDown, kRight, kLeft}) {
    // Only z is averaged. Up has no turn here, since its point, if there is one, is already the
    // start. Heights of 8 up, 4 down and 2 right give 6, then 4.
    if (const auto other = continuedFrom(direction, grid, index)) {
      point->z = (other->z + point->z) / 2;
    }
  }
  return *point;
}

}  // namespace

const GridNode* validNeighbour(const SectionGrid& grid, NodeIndex from, GridDirection direction,
                               int steps) {
  const int row = from.row + steps * direction.rowStep;
  const int column = from.column + steps * direction.columnStep;
  // The row is tested first, because grid[row] is read for the column test.
  if (row < 0 || row >= std::ssize(grid) || column < 0 || column >= std::ssize(grid[row])) {
    return nullptr;
  }
  return grid[row][column].valid ? &grid[row][column] : nullptr;
}

bool hasValidNeighbour(const SectionGrid& grid, int range, NodeIndex index) {
  for (const GridDirection direction : kGridDirections) {
    for (int steps = 1; steps <= range; ++steps) {
      if (validNeighbour(grid, index, direction, steps)) return true;
    }
  }
  return false;
}

bool hasAdjacentValidNode(const SectionGrid& grid, NodeIndex index) {
  return hasValidNeighbour(grid, 1, index);
}

// Empty-handed both when the grid is full and when it has no valid node at all.
std::optional<NodeIndex> findFillCandidate(const SectionGrid& grid) {
  for (int row = 0; row < std::ssize(grid); ++row) {
    for (int column = 0; column < std::ssize(grid[row]); ++column) {
      const NodeIndex index{row, column};
      if (!grid[row][column].valid && hasAdjacentValidNode(grid, index)) return index;
    }
  }
  return std::nullopt;
}

void extrapolateGridNodes(SectionGrid& grid, std::span<const NodeIndex> candidates) {
  for (const NodeIndex index : candidates) {
    GridNode& node = grid[index.row][index.column];
    // Nodes are filled in the order given, and each sees the grid as the ones before left it, so
    // another order can give other heights.
    if (!node.valid) node.fill(extrapolatedPoint(grid, index));
  }
}

ON_3dPoint levelWithNeighbour(const SectionGrid& grid, NodeIndex index) {
  const GridNode& node = grid[index.row][index.column];
  for (const GridDirection direction : kGridDirections) {
    if (const GridNode* neighbour = validNeighbour(grid, index, direction)) {
      return ON_3dPoint(node.columnX, node.rowY, neighbour->point.z);
    }
  }
  return ON_3dPoint(node.columnX, node.rowY, 0);
}

}  // namespace flenvik
