// The last stage of filling a section grid: one node beyond the valid ones, from which the cells
// can be completed further.

#pragma once

#include <optional>
#include <span>

#include "gapunfold/section_grid.h"

namespace flenvik {

struct NodeIndex {
  int row, column;
};

struct GridDirection {
  int rowStep, columnStep;
  GridAxis axis;
};

/// The grid is read like a page, with row 0 on top.
constexpr GridDirection kUp{-1, 0, kAxisY};
constexpr GridDirection kDown{1, 0, kAxisY};
constexpr GridDirection kLeft{0, -1, kAxisX};
constexpr GridDirection kRight{0, 1, kAxisX};
constexpr GridDirection kGridDirections[] = {kUp, kDown, kLeft, kRight};

/// The node some steps away; null when it is empty or beyond the grid.
const GridNode* validNeighbour(const SectionGrid& grid, NodeIndex from, GridDirection direction,
                               int steps = 1);

/// Whether a valid node lies within `range` steps along the column or the row.
bool hasValidNeighbour(const SectionGrid& grid, int range, NodeIndex index);
bool hasAdjacentValidNode(const SectionGrid& grid, NodeIndex index);

/// The first empty node, in row-major order, next to a valid one.
std::optional<NodeIndex> findFillCandidate(const SectionGrid& grid);

/// Fills each of these nodes that is empty. It continues every pair of valid nodes that points at
/// it, at half their slope.
void extrapolateGridNodes(SectionGrid& grid, std::span<const NodeIndex> candidates);

/// For a node with nothing to continue: its place in the grid, at the height of its first valid
/// neighbour, or on the best-fit plane without one.
ON_3dPoint levelWithNeighbour(const SectionGrid& grid, NodeIndex index);

}  // namespace flenvik
