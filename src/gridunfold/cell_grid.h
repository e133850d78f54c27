// Where the cells of the four quadrants are kept.
//
// The base cross parts the net into quadrants. Each grows as a list of rows: a row runs
// *vertically*, away from the horizontal base line, and the rows follow each other away from the
// vertical base line. The later stages work on the transposed lists, the columns.

#pragma once

#include <vector>

#include "gridunfold/unfold_cell.h"

namespace flenvik::gridunfold {

/// An empty entry is a filler: it keeps the positions of the cells behind it. A strip that runs
/// obliquely to the net has far more fillers than cells, so a filler is no more than a null.
using CellLine = std::vector<UnfoldCell*>;
using CellGrid = std::vector<CellLine>;

/// Owns the cells of a net. A cell keeps its address until the store goes, however the grids that
/// point to it are resized, squared or transposed. Cells come in blocks: a run has up to millions.
class CellStore {
 public:
  CellStore() = default;
  CellStore(CellStore&&) = default;
  CellStore& operator=(CellStore&&) = default;
  CellStore(const CellStore&) = delete;
  CellStore& operator=(const CellStore&) = delete;

  UnfoldCell* add(const UnfoldCell& cell);

 private:
  std::vector<std::vector<UnfoldCell>> blocks;  ///< Each has its full capacity from the start.
};

/// Whether the grid has an entry there, be it a cell or a filler.
inline bool hasPlace(const CellGrid& grid, int line, int position) {
  return line >= 0 && line < std::ssize(grid) && position >= 0 && position < std::ssize(grid[line]);
}

/// Null for a filler and outside the grid.
inline UnfoldCell* cellIn(const CellGrid& grid, int line, int position) {
  return hasPlace(grid, line, position) ? grid[line][position] : nullptr;
}

/// Line by line, without the fillers.
std::vector<UnfoldCell*> cellsOf(const CellGrid& grid);

void padRowsToEqualLength(CellGrid& rows);
void destroyGridCells(CellGrid& grid);

/// Makes each cell valid only if all its corners are computed.
void keepCompleteCellsValid(CellLine& line);

struct RowGrids {
  const UnfoldCell* cellAt(GridIndex index) const;

  CellGrid upperRightRows, upperLeftRows, lowerRightRows, lowerLeftRows;
  CellStore cells;
};

/// How many cells ahead a walk across the rows asks for the cells that it will reach.
inline constexpr int kPrefetchDistance = 8;

/// Asks the processor to fetch the cell, if there is one, while the caller works on others. It
/// changes nothing. The cells lie in the order in which they grew, row by row, so a walk along a
/// column meets each in a page of its own and would wait for every one.
void prefetchCell(const UnfoldCell* cell);

struct ColumnGrids {
  bool isOutside(GridIndex index) const;

  /// `prefetchCell` of the cell there.
  void prefetch(GridIndex index) const;

  /// Null where there is no valid cell.
  UnfoldCell* fetchCellAt(GridIndex index);
  void invalidateCellAt(GridIndex index);

  /// False where there is no valid cell.
  bool setCellSideLengthAt(GridIndex index, Side side, double length);

  CellGrid upperRightColumns, upperLeftColumns, lowerRightColumns, lowerLeftColumns;
  CellStore cells;
};

ColumnGrids squareAndTransposeGrids(RowGrids&& rows);

/// How a quadrant lies. The roles of a cell's corners, drawn for the upper right one:
///
///     along  --- diagonal
///       |           |
///     origin --- across        The origin corner is the one nearest the reference point.
struct Quadrant {
  GridIndex indexOf(int row, int position) const {
    return {outerAcross == Side::kRight ? row : ~row,
            outerAlong == Side::kUpper ? position : ~position};
  }

  int quadrantCode;
  Side outerAcross;  ///< Towards the next row.
  Side outerAlong;   ///< Towards the next cell of the row.
  Corner origin, across, along, diagonal;
  CellGrid RowGrids::*rows;
  CellGrid ColumnGrids::*columns;
};

// clang-format off
inline constexpr Quadrant kUpperRightQuadrant{1, Side::kRight, Side::kUpper,
    kLowerLeft, kLowerRight, kUpperLeft, kUpperRight,
    &RowGrids::upperRightRows, &ColumnGrids::upperRightColumns};
inline constexpr Quadrant kUpperLeftQuadrant{0, Side::kLeft, Side::kUpper,
    kLowerRight, kLowerLeft, kUpperRight, kUpperLeft,
    &RowGrids::upperLeftRows, &ColumnGrids::upperLeftColumns};
inline constexpr Quadrant kLowerRightQuadrant{3, Side::kRight, Side::kLower,
    kUpperLeft, kUpperRight, kLowerLeft, kLowerRight,
    &RowGrids::lowerRightRows, &ColumnGrids::lowerRightColumns};
inline constexpr Quadrant kLowerLeftQuadrant{2, Side::kLeft, Side::kLower,
    kUpperRight, kUpperLeft, kLowerRight, kLowerLeft,
    &RowGrids::lowerLeftRows, &ColumnGrids::lowerLeftColumns};
// clang-format on

/// Each borders only on earlier ones towards its base lines.
inline constexpr std::array kQuadrants{kUpperRightQuadrant, kUpperLeftQuadrant, kLowerRightQuadrant,
                                       kLowerLeftQuadrant};

inline const Quadrant& quadrantOf(GridIndex index) {
  if (index.j >= 0) return index.i >= 0 ? kUpperRightQuadrant : kUpperLeftQuadrant;
  return index.i >= 0 ? kLowerRightQuadrant : kLowerLeftQuadrant;
}

/// Every quadrant counts from its base lines: -1, -2, ... are kept at 0, 1, ...
constexpr int storedIndex(int signedIndex) { return signedIndex >= 0 ? signedIndex : ~signedIndex; }

// The look-ups by signed index are the engine's innermost loops.

inline const UnfoldCell* RowGrids::cellAt(GridIndex index) const {
  return cellIn(this->*quadrantOf(index).rows, storedIndex(index.i), storedIndex(index.j));
}

inline bool ColumnGrids::isOutside(GridIndex index) const {
  return !hasPlace(this->*quadrantOf(index).columns, storedIndex(index.j), storedIndex(index.i));
}

inline void ColumnGrids::prefetch(GridIndex index) const {
  prefetchCell(
      cellIn(this->*quadrantOf(index).columns, storedIndex(index.j), storedIndex(index.i)));
}

inline UnfoldCell* ColumnGrids::fetchCellAt(GridIndex index) {
  UnfoldCell* cell =
      cellIn(this->*quadrantOf(index).columns, storedIndex(index.j), storedIndex(index.i));
  return cell && cell->valid ? cell : nullptr;
}

/// The neighbours of a cell of `quadrant`, by its links. They may lie across a base line. All four
/// grids are looked into, but a quadrant grows, extends and closes before the next one starts, so
/// across a base line only the quadrants grown before it can answer. Inline: returned from a call,
/// the four pointers were read back before they were all written.
inline Neighbours fetchNeighbourCells(const RowGrids& grids, const Quadrant& quadrant,
                                      const GrowingCell& growing) {
  const GridIndex index = quadrant.indexOf(growing.linkA, growing.linkB);
  return {.above = grids.cellAt(index.beyond(Side::kUpper)),
          .left = grids.cellAt(index.beyond(Side::kLeft)),
          .right = grids.cellAt(index.beyond(Side::kRight)),
          .below = grids.cellAt(index.beyond(Side::kLower))};
}

}  // namespace flenvik::gridunfold
