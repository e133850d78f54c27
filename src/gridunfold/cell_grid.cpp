#include "gridunfold/cell_grid.h"

#include <algorithm>

namespace flenvik::gridunfold {
namespace {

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

UnfoldCell* CellStore::add(const UnfoldCell& cell) {
  // Below the size at which the allocator maps a block of its own, whose pages are all fresh:
  // blocks of megabytes made the peak of a small run several megabytes higher.
  constexpr size_t kBlockBytes = 100 * 1024;
  constexpr size_t kBlockLength = kBlockBytes / sizeof(UnfoldCell);
  if (blocks.empty() || blocks.back().size() == kBlockLength)
    blocks.emplace_back().reserve(kBlockLength);
  return &blocks.back().emplace_back(cell);
}

void prefetchCell(const UnfoldCell* cell) {
  constexpr size_t kLineBytes = 64;
  if (cell == nullptr) return;
  for (size_t offset = 0; offset < sizeof(UnfoldCell); offset += kLineBytes) {
    __builtin_prefetch(reinterpret_cast<const char*>(cell) + offset);
  }
}

std::vector<UnfoldCell*> cellsOf(const CellGrid& grid) {
  std::vector<UnfoldCell*> cells;
  for (const CellLine& line : grid) {
    for (const auto& cell : line) {
      if (cell) cells.push_back(cell);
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

void keepCompleteCellsValid(CellLine& line) {
  for (const auto& cell : line) {
    if (!cell) continue;
    cell->valid = cell->corners.allComputed();
  }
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
    // Row by row, as the cells lie.
    for (CellLine& row : rows.*quadrant.rows) keepCompleteCellsValid(row);
    columns.*quadrant.columns = transposed(rows.*quadrant.rows);
    destroyGridCells(rows.*quadrant.rows);
  }
  columns.cells = std::move(rows.cells);
  return columns;
}

}  // namespace flenvik::gridunfold
