#include "gridunfold/growing_quadrant.h"

#include "gridunfold/off_surface.h"

namespace flenvik::gridunfold {

UnfoldCell GrowingQuadrant::startCell(int row, int position) const {
  UnfoldCell cell;
  cell.corners.linkA = row;
  cell.corners.linkB = position;

  const GridIndex index = roles.indexOf(row, position);
  for (const bool acrossBaseLine : {true, false}) {
    for (const Side side : rules.neighbourOrder) {
      const GridIndex beyond = index.beyond(side);
      if ((quadrantOf(beyond).quadrantCode != roles.quadrantCode) != acrossBaseLine) continue;
      if (const auto* neighbour = grids.cellAt(beyond)) {
        inheritSide(cell.corners, side, neighbour->corners);
      }
    }
  }
  return cell;
}

void GrowingQuadrant::inheritSide(CellCorners& corners, Side side,
                                  const CellCorners& neighbour) const {
  for (const Corner corner : cornersOf(side)) {
    const Corner twin = mirrored(corner, side);
    corners.point[corner] = neighbour.point[twin];
    corners.computed[corner] = neighbour.computed[twin];
    corners.onSurface[corner] = neighbour.onSurface[twin];
  }

  const auto outwardsAlong = [&](Side line, Side outer) {
    return neighbour[cornerBetween(line, outer)] - neighbour[cornerBetween(line, opposite(outer))];
  };
  corners.edgeDirA = outwardsAlong(Side::kLower, roles.outerAcross);
  corners.edgeDirB = outwardsAlong(Side::kRight, roles.outerAlong);
}

void GrowingQuadrant::complete(UnfoldCell& cell) const {
  markMissingCorners(cell);
  for (const CompletionPhase& phase : rules.completion) {
    const CellCorners& corners = cell.corners;
    if (corners.computed[phase.source] && corners.onSurface[phase.source]) runPhase(phase, cell);
  }
}

void GrowingQuadrant::runPhase(const CompletionPhase& phase, UnfoldCell& cell) const {
  CellCorners& corners = cell.corners;
  for (const Corner adjacent : {phase.first, phase.second}) {
    if (!corners.computed[adjacent]) stepCorner(cell, phase.source, adjacent);
  }

  const Corner last = diagonalTo(phase.source);
  if (corners.computed[last]) return;
  for (const Corner base : phase.stepBases) {
    if (corners.onSurface[base]) return stepCorner(cell, base, last);
  }
  translateCorner(cell, phase.translationBase, last);
  if (!corners.computed[last]) {
    corners.place(last, PlacedCorner::offSurface(diagonalByEdgeDirections(phase, corners)));
  }
}

/// The last resort, for a corner that no neighbour supports.
ON_3dPoint GrowingQuadrant::diagonalByEdgeDirections(const CompletionPhase& phase,
                                                     const CellCorners& corners) const {
  const double signA = verticalSideAt(phase.source) == roles.outerAcross ? -1 : 1;
  const double signB = horizontalSideAt(phase.source) == roles.outerAlong ? -1 : 1;
  const ON_3dVector way = signA * unitized(corners.edgeDirA) + signB * unitized(corners.edgeDirB);

  // A corner that is not computed has no place to measure to.
  const ON_3dPoint& source = corners[phase.source];
  const auto sideTo = [&](Corner corner) {
    return corners.computed[corner] ? source.DistanceTo(corners[corner]) : stepper.step();
  };
  return source + std::hypot(sideTo(phase.first), sideTo(phase.second)) * unitized(way);
}

void GrowingQuadrant::stepCorner(UnfoldCell& cell, Corner base, Corner target) const {
  const Neighbours neighbours = fetchNeighbourCells(grids, roles, cell);
  cell.corners.place(target, stepper.calcNextPoint_with_vector(cell, neighbours, base, target));
}

void GrowingQuadrant::translateCorner(UnfoldCell& cell, Corner base, Corner target) const {
  const Neighbours neighbours = fetchNeighbourCells(grids, roles, cell);
  cell.corners.place(target, calcNextPoint_by_translation(neighbours, base, target));
}

void GrowingQuadrant::store(const UnfoldCell& cell) {
  const int row = cell.corners.linkA;
  const int position = cell.corners.linkB;
  if (row >= rowCount()) rows.resize(row + 1);
  if (position >= rowLength(row)) rows[row].resize(position + 1);
  UnfoldCell*& place = rows[row][position];
  if (place) {
    *place = cell;
  } else {
    budget.spendOnCell(row, position);
    place = cells.add(cell);
  }
}

bool GrowingQuadrant::touchesSurface(int row, int position, Side side) const {
  const UnfoldCell* cell = cellIn(rows, row, position);
  return cell && cell->corners.touchesSurface(side);
}

}  // namespace flenvik::gridunfold
