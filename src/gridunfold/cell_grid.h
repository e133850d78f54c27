// Where the cells of the four quadrants are kept.
//
// The base cross parts the net into quadrants. Each grows as a list of rows: a row runs
// *vertically*, away from the horizontal base line, and the rows follow each other away from the
// vertical base line. The later stages work on the transposed lists, the columns.

#pragma once

#include <memory>
#include <vector>

#include "gridunfold/unfold_cell.h"

namespace flenvik::gridunfold {

/// An empty entry is a filler: it keeps the positions of the cells behind it. A strip that runs
/// obliquely to the net has far more fillers than cells.
using CellLine = std::vector<std::unique_ptr<UnfoldCell>>;
using CellGrid = std::vector<CellLine>;

/// Whether the grid has an entry there, be it a cell or a filler.
bool hasPlace(const CellGrid& grid, int line, int position);

/// Null for a filler and outside the grid.
UnfoldCell* cellIn(const CellGrid& grid, int line, int position);

/// Line by line, without the fillers.
std::vector<UnfoldCell*> cellsOf(const CellGrid& grid);

void padRowsToEqualLength(CellGrid& rows);
void destroyGridCells(CellGrid& grid);

/// Fixes each cell's `quad`, and makes it valid only if all its corners are computed.
void refreshCellQuads(CellLine& column);

struct RowGrids {
  const UnfoldCell* cellAt(GridIndex index) const;

  CellGrid upperRightRows, upperLeftRows, lowerRightRows, lowerLeftRows;
};

struct ColumnGrids {
  bool isOutside(GridIndex index) const;

  /// Null where there is no valid cell.
  UnfoldCell* fetchCellAt(GridIndex index);
  void invalidateCellAt(GridIndex index);

  /// False where there is no valid cell.
  bool setCellSideLengthAt(GridIndex index, Side side, double length);

  CellGrid upperRightColumns, upperLeftColumns, lowerRightColumns, lowerLeftColumns;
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

const Quadrant& quadrantOf(GridIndex index);

/// The neighbours of a cell of `quadrant`, by its links. They may lie across a base line. All four
/// grids are looked into, but a quadrant grows, extends and closes before the next one starts, so
/// across a base line only the quadrants grown before it can answer.
Neighbours fetchNeighbourCells(const RowGrids& grids, const Quadrant& quadrant,
                               const UnfoldCell& cell);

}  // namespace flenvik::gridunfold
