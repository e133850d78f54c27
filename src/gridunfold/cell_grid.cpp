#include "gridunfold/cell_grid.h"

#include <algorithm>

namespace flenvik::gridunfold {
namespace {

/// Every quadrant counts from its base lines: -1, -2, ... are kept at 0, 1, ...
int stored(int signedIndex) { return signedIndex >= 0 ? signedIndex : ~signedIndex; }

/// Moves the cells out of `rows`, which are equally long.
CellGrid transposed(CellGrid& rows) {
  CellGrid columns(rows.empty() ? 0 : rows.front().size());
  for (size_t position = 0; position < columns.size(); ++position) {
    columns[position].reserve(rows.size());
    for (CellLine& row : rows) columns[position].push_back(std::move(row[position]));
  }
  return columns;
}

}  // namespace

bool hasPlace(const CellGrid& grid, int line, int position) {
  return line >= 0 && line < std::ssize(grid) && position >= 0 && position < std::ssize(grid[line]);
}

UnfoldCell* cellIn(const CellGrid& grid, int line, int position) {
  return hasPlace(grid, line, position) ? grid[line][position].get() : nullptr;
}

std::vector<UnfoldCell*> cellsOf(const CellGrid& grid) {
  std::vector<UnfoldCell*> cells;
  for (const CellLine& line : grid) {
    for (const auto& cell : line) {
      if (cell) cells.push_back(cell.get());
    }
  }
  return cells;
}

void padRowsToEqualLength(CellGrid& rows) {
  size_t longest = 0;
  for (const CellLine& row : rows) longest = std::max(longest, row.size());
  for (CellLine& row : rows) row.resize(longest);
}

void destroyGridCells(CellGrid& grid) { grid = CellGrid(); }

void refreshCellQuads(CellLine& column) {
  for (const auto& cell : column) {
    if (!cell) continue;
    for (const Corner corner : kCorners) cell->quad[corner] = cell->corners[corner];
    cell->valid = cell->corners.allComputed();
  }
}

const UnfoldCell* RowGrids::cellAt(GridIndex index) const {
  return cellIn(this->*quadrantOf(index).rows, stored(index.i), stored(index.j));
}

bool ColumnGrids::isOutside(GridIndex index) const {
  return !hasPlace(this->*quadrantOf(index).columns, stored(index.j), stored(index.i));
}

UnfoldCell* ColumnGrids::fetchCellAt(GridIndex index) {
  UnfoldCell* cell = cellIn(this->*quadrantOf(index).columns, stored(index.j), stored(index.i));
  return cell && cell->valid ? cell : nullptr;
}

void ColumnGrids::invalidateCellAt(GridIndex index) {
  if (UnfoldCell* cell = fetchCellAt(index)) cell->valid = false;
}

bool ColumnGrids::setCellSideLengthAt(GridIndex index, Side side, double length) {
  UnfoldCell* cell = fetchCellAt(index);
  if (cell) setCellSideLength(*cell, side, length);
  return cell != nullptr;
}

ColumnGrids squareAndTransposeGrids(RowGrids&& rows) {
  ColumnGrids columns;
  for (const Quadrant& quadrant : kQuadrants) {
    padRowsToEqualLength(rows.*quadrant.rows);
    columns.*quadrant.columns = transposed(rows.*quadrant.rows);
    destroyGridCells(rows.*quadrant.rows);
    for (CellLine& column : columns.*quadrant.columns) refreshCellQuads(column);
  }
  return columns;
}

const Quadrant& quadrantOf(GridIndex index) {
  if (index.j >= 0) return index.i >= 0 ? kUpperRightQuadrant : kUpperLeftQuadrant;
  return index.i >= 0 ? kLowerRightQuadrant : kLowerLeftQuadrant;
}

Neighbours fetchNeighbourCells(const RowGrids& grids, const Quadrant& quadrant,
                               const UnfoldCell& cell) {
  const GridIndex index = quadrant.indexOf(cell.corners.linkA, cell.corners.linkB);
  return {.above = grids.cellAt(index.beyond(Side::kUpper)),
          .left = grids.cellAt(index.beyond(Side::kLeft)),
          .right = grids.cellAt(index.beyond(Side::kRight)),
          .below = grids.cellAt(index.beyond(Side::kLower))};
}

}  // namespace flenvik::gridunfold
