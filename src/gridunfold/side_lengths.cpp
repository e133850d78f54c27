#include "gridunfold/side_lengths.h"

#include "geometry/lengths.h"

namespace flenvik::gridunfold {
namespace {

using enum Side;

/// Nothing for a side that the neighbour lacks, or could not measure.
std::optional<double> lengthFromNeighbour(ColumnGrids& grids, GridIndex index, Side side) {
  const UnfoldCell* neighbour = grids.fetchCellAt(index.beyond(side));
  if (!neighbour || neighbour->sideLength(opposite(side)) == 0) return std::nullopt;
  return neighbour->sideLength(opposite(side));
}

// The neighbour nearer a base line is measured first; on the line itself, the upper or right one.

std::optional<double> sharedHorizontalSide(ColumnGrids& grids, GridIndex index, Side side) {
  const bool facesBaseLine = side == kLower ? index.j > 0 : index.j < 0;
  return facesBaseLine ? lengthFromNeighbour(grids, index, side) : std::nullopt;
}

std::optional<double> sharedVerticalSide(ColumnGrids& grids, GridIndex index, Side side) {
  const bool facesBaseLine = side == kLeft ? index.i > 0 : index.i < 0;
  return facesBaseLine ? lengthFromNeighbour(grids, index, side) : std::nullopt;
}

struct Measure {
  std::array<Side, 2> sides;
  Side onward;  ///< The arcs' third points come from there if they can, else from the other way.
  decltype(&sharedHorizontalSide) sharedSide;
  bool dropsLoneCell;
};

constexpr Measure measureHorizontalSides_right{
    {kLower, kUpper}, kRight, sharedHorizontalSide, false};
constexpr Measure measureHorizontalSides_left{{kLower, kUpper}, kLeft, sharedHorizontalSide, false};
constexpr Measure measureVerticalSides_right{{kLeft, kRight}, kUpper, sharedVerticalSide, true};
constexpr Measure measureVerticalSides_left = measureVerticalSides_right;

/// Measures the valid cell at the cursor.
bool measureCell(ColumnGrids& grids, const Measure& measure, GridCursor& cursor, double tolerance) {
  const Quad& quad = grids.fetchCellAt(cursor)->quad;
  const bool forwards = grids.fetchCellAt(cursor.beyond(measure.onward)) != nullptr;
  const Side onward = forwards ? measure.onward : opposite(measure.onward);
  const UnfoldCell* next = grids.fetchCellAt(cursor.beyond(onward));
  if (!next) {
    if (measure.dropsLoneCell) grids.invalidateCellAt(cursor);
    cursor.more = !measure.dropsLoneCell;
    return true;
  }

  for (const Side side : measure.sides) {
    const Corner from = cornerBetween(side, opposite(onward));
    const Corner to = cornerBetween(side, onward);
    auto length = measure.sharedSide(grids, cursor, side);
    if (!length) length = arcStepLength(quad[from], quad[to], next->quad[to], tolerance);
    if (!length) return false;
    grids.setCellSideLengthAt(cursor, side, *length);
  }
  return true;
}

bool measureAll(ColumnGrids& grids, const Measure& onRight, const Measure& onLeft,
                double tolerance) {
  for (const Quadrant& quadrant : kQuadrants) {
    const Measure& measure = quadrant.outerAcross == kRight ? onRight : onLeft;
    for (int line = 0; line < std::ssize(grids.*quadrant.columns); ++line) {
      for (GridCursor cursor{quadrant.indexOf(0, line)}; cursor.more && !grids.isOutside(cursor);
           cursor.advance(quadrant.outerAcross)) {
        if (!grids.fetchCellAt(cursor)) continue;
        if (!measureCell(grids, measure, cursor, tolerance)) return false;
      }
    }
  }
  return true;
}

}  // namespace

bool measureHorizontalSides(ColumnGrids& grids, double tolerance) {
  return measureAll(grids, measureHorizontalSides_right, measureHorizontalSides_left, tolerance);
}

bool measureVerticalSides(ColumnGrids& grids, double tolerance) {
  return measureAll(grids, measureVerticalSides_right, measureVerticalSides_left, tolerance);
}

}  // namespace flenvik::gridunfold
