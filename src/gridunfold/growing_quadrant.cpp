/*
 * Makes a cell of the net from what its neighbours already know. A new cell first copies the
 * corners it shares with them; the completion phases then find the rest by stepping, by
 * translating or, failing both, from the edge directions. Storing puts the cell in its row, where
 * those started later can copy from it.
 */
#include "gridunfold/growing_quadrant.h"

#include "gridunfold/off_surface.h"

namespace flenvik::gridunfold {

GrowingCell GrowingQuadrant::startCell(int row, int position) const {
  constexpr size_t kSideCount = std::tuple_size_v<NeighbourOrder>;
  GrowingCell growing;
  growing.linkA = row;
  growing.linkB = position;

  const GridIndex index = roles.indexOf(row, position);
  growing.neighbours = fetchNeighbourCells(grids, roles, growing);
  const Neighbours& neighbours = growing.neighbours;
  // Those across a base line are inherited first, each kind in the rules' order.
  std::array<bool, kSideCount> acrossBaseLine{};
  for (size_t k = 0; k < kSideCount; ++k) {
    const GridIndex beyond = index.beyond(rules.neighbourOrder[k]);
    acrossBaseLine[k] = quadrantOf(beyond).quadrantCode != roles.quadrantCode;
  }
  const CellCorners* last = nullptr;
  // Two neighbours can share a corner, and the later copy overwrites the earlier. Going across the
  // base lines first gives neighbours in the cell's own quadrant the last word, also on the edge
  // directions below.
  for (const bool across : {true, false}) {
    for (size_t k = 0; k < kSideCount; ++k) {
      if (acrossBaseLine[k] != across) continue;
      const Side side = rules.neighbourOrder[k];
      if (const auto* neighbour = neighbours.beyond(side)) {
        inheritSide(growing, side, neighbour->corners);
        last = &neighbour->corners;
      }
    }
  }
  // The edge directions are those of the last neighbour.
  if (last) {
    const auto outwardsAlong = [&](Side line, Side outer) {
      return (*last)[cornerBetween(line, outer)] - (*last)[cornerBetween(line, opposite(outer))];
    };
    // Each runs from the inner corner of a side to its outer one, whichever way the quadrant
    // grows.
    growing.edgeDirA = outwardsAlong(Side::kLower, roles.outerAcross);
    growing.edgeDirB = outwardsAlong(Side::kRight, roles.outerAlong);
  }
  return growing;
}

void GrowingQuadrant::inheritSide(GrowingCell& growing, Side side,
                                  const CellCorners& neighbour) const {
  CellCorners& corners = growing.cell.corners;
  for (const Corner corner : cornersOf(side)) {
    // A neighbour on the right holds this cell's lower right corner as its own lower left.
    const Corner twin = mirrored(corner, side);
    corners.point[corner] = neighbour.point[twin];
    corners.face[corner] = neighbour.face[twin];
    corners.computed[corner] = neighbour.computed[twin];
    corners.onSurface[corner] = neighbour.onSurface[twin];
  }
}

void GrowingQuadrant::complete(GrowingCell& growing) const {
  markMissingCorners(growing);
  for (const CompletionPhase& phase : rules.completion) {
    const CellCorners& corners = growing.cell.corners;
    // Tested afresh for each phase, since a corner placed by one may be the source of a later one.
    // With no corner on the surface, no phase runs.
    if (corners.computed[phase.source] && corners.onSurface[phase.source]) {
      runPhase(phase, growing);
    }
  }
}

void GrowingQuadrant::runPhase(const CompletionPhase& phase, GrowingCell& growing) const {
  CellCorners& corners = growing.cell.corners;
  for (const Corner adjacent : {phase.first, phase.second}) {
    // Corners already computed are kept, or the cell would part from the neighbour that gave them.
    if (!corners.computed[adjacent]) stepCorner(growing, phase.source, adjacent);
  }

  const Corner last = diagonalTo(phase.source);
  if (corners.computed[last]) return;
  // The first base on the surface settles the corner; translation is tried only when there is
  // none.
  for (const Corner base : phase.stepBases) {
    if (corners.onSurface[base]) return stepCorner(growing, base, last);
  }
  translateCorner(growing, phase.translationBase, last);
  if (!corners.computed[last]) {
    corners.place(last, PlacedCorner::offSurface(diagonalByEdgeDirections(phase, growing)));
  }
}

/// The last resort, for a corner that no neighbour supports.
ON_3dPoint GrowingQuadrant::diagonalByEdgeDirections(const CompletionPhase& phase,
                                                     const GrowingCell& growing) const {
  // From a source on the outer side the diagonal leads inwards, so the outward direction is
  // reversed.
  const double signA = verticalSideAt(phase.source) == roles.outerAcross ? -1 : 1;
  const double signB = horizontalSideAt(phase.source) == roles.outerAlong ? -1 : 1;
  const ON_3dVector way = signA * unitized(growing.edgeDirA) + signB * unitized(growing.edgeDirB);

  // A corner that is not computed has no place to measure to.
  const CellCorners& corners = growing.cell.corners;
  const ON_3dPoint& source = corners[phase.source];
  const auto sideTo = [&](Corner corner) {
    return corners.computed[corner] ? source.DistanceTo(corners[corner]) : stepper.step();
  };
  // Sides of 3 and 4 put the corner 5 away, halfway between the two directions whatever the sides'
  // ratio.
  return source + std::hypot(sideTo(phase.first), sideTo(phase.second)) * unitized(way);
}

void GrowingQuadrant::stepCorner(GrowingCell& growing, Corner base, Corner target) const {
  growing.cell.corners.place(
      target, stepper.calcNextPoint_with_vector(growing.cell, growing.neighbours, base, target));
}

void GrowingQuadrant::translateCorner(GrowingCell& growing, Corner base, Corner target) const {
  growing.cell.corners.place(target,
                             calcNextPoint_by_translation(growing.neighbours, base, target));
}

void GrowingQuadrant::store(const GrowingCell& growing) {
  const int row = growing.linkA;
  const int position = growing.linkB;
  if (row >= rowCount()) rows.resize(row + 1);
  if (position >= rowLength(row)) rows[row].resize(position + 1);
  // Taken only after both resizes, which may move the places in memory.
  UnfoldCell*& place = rows[row][position];
  // Overwriting keeps the cell's address and spends nothing; only a newly filled place is charged
  // to the budget.
  if (place) {
    *place = growing.cell;
  } else {
    budget.spendOnCell(row, position);
    place = cells.add(growing.cell);
  }
}

bool GrowingQuadrant::touchesSurface(int row, int position, Side side) const {
  const UnfoldCell* cell = cellIn(rows, row, position);
  return cell && cell->corners.touchesSurface(side);
}

}  // namespace flenvik::gridunfold
