#include "gridunfold/side_lengths.h"

#include "geometry/lengths.h"

namespace flenvik::gridunfold {
namespace {

using enum Side;

// The lengths that a neighbour has measured already are 0 for a side that it lacks, or could not
// measure: a plain number, as an optional one came back from the calls through memory, and was
// read before it was all written.

double lengthFromNeighbour(ColumnGrids& grids, GridIndex index, Side side) {
  const UnfoldCell* neighbour = grids.fetchCellAt(index.beyond(side));
  return neighbour ? neighbour->sideLength(opposite(side)) : 0;
}

// The neighbour nearer a base line is measured first; on the line itself, the upper or right one.

double sharedHorizontalSide(ColumnGrids& grids, GridIndex index, Side side) {
  const bool facesBaseLine = side == kLower ? index.j > 0 : index.j < 0;
  return facesBaseLine ? lengthFromNeighbour(grids, index, side) : 0;
}

double sharedVerticalSide(ColumnGrids& grids, GridIndex index, Side side) {
  const bool facesBaseLine = side == kLeft ? index.i > 0 : index.i < 0;
  return facesBaseLine ? lengthFromNeighbour(grids, index, side) : 0;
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

/// Measures `cell`, the valid cell at the cursor. The measure is a constant, so that the sides and
/// corners of a walk are known where it is compiled.
template <const Measure& measure>
bool measureCell(ColumnGrids& grids, GridCursor& cursor, UnfoldCell& cell, double tolerance) {
  const UnfoldCell* ahead = grids.fetchCellAt(cursor.beyond(measure.onward));
  const Side onward = ahead ? measure.onward : opposite(measure.onward);
  const UnfoldCell* next = ahead ? ahead : grids.fetchCellAt(cursor.beyond(onward));
  if (!next) {
    if (measure.dropsLoneCell) cell.valid = false;
    cursor.more = !measure.dropsLoneCell;
    return true;
  }

  for (const Side side : measure.sides) {
    const Corner from = cornerBetween(side, opposite(onward));
    const Corner to = cornerBetween(side, onward);
    const double shared = measure.sharedSide(grids, cursor, side);
    const auto length = shared != 0 ? shared
                                    : arcStepLength(cell.corners[from], cell.corners[to],
                                                    next->corners[to], tolerance);
    if (!length) return false;
    setCellSideLength(cell, side, *length);
  }
  return true;
}

template <const Measure& measure>
bool measureQuadrant(ColumnGrids& grids, const Quadrant& quadrant, double tolerance) {
  const CellGrid& lines = grids.*quadrant.columns;
  for (int line = 0; line < std::ssize(lines); ++line) {
    // The walk keeps to its line, one place outwards a cell, so the line itself is looked into.
    const CellLine& places = lines[line];
    const int placeCount = static_cast<int>(places.size());
    int place = 0;
    for (GridCursor cursor{quadrant.indexOf(0, line)}; cursor.more && place < placeCount;
         cursor.advance(quadrant.outerAcross), ++place) {
      const int later = place + kPrefetchDistance;
      if (later < placeCount) prefetchCell(places[later]);
      grids.prefetch(cursor.ahead(quadrant.outerAcross, kPrefetchDistance).beyond(measure.onward));
      UnfoldCell* cell = places[place];
      if (cell && cell->valid && !measureCell<measure>(grids, cursor, *cell, tolerance)) {
        return false;
      }
    }
  }
  return true;
}

template <const Measure& onRight, const Measure& onLeft>
bool measureAll(ColumnGrids& grids, double tolerance) {
  for (const Quadrant& quadrant : kQuadrants) {
    const bool measured = quadrant.outerAcross == kRight
                              ? measureQuadrant<onRight>(grids, quadrant, tolerance)
                              : measureQuadrant<onLeft>(grids, quadrant, tolerance);
    if (!measured) return false;
  }
  return true;
}

}  // namespace

bool measureHorizontalSides(ColumnGrids& grids, double tolerance) {
  return measureAll<measureHorizontalSides_right, measureHorizontalSides_left>(grids, tolerance);
}

bool measureVerticalSides(ColumnGrids& grids, double tolerance) {
  return measureAll<measureVerticalSides_right, measureVerticalSides_left>(grids, tolerance);
}

}  // namespace flenvik::gridunfold
