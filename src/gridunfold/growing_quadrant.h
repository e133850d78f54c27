// One quadrant while it grows: making a cell from its neighbours, and storing it.

#pragma once

#include "gridunfold/growth_budget.h"
#include "gridunfold/growth_rules.h"
#include "gridunfold/stepping.h"

namespace flenvik::gridunfold {

/// Until the grids are squared, every cell that exists is valid.
class GrowingQuadrant {
 public:
  GrowingQuadrant(const GrowthRules& rules, RowGrids& grids, const SurfaceStepper& stepper,
                  GrowthBudget& budget)
      : rules(rules),
        roles(rules.quadrant),
        rows(grids.*roles.rows),
        stepper(stepper),
        budget(budget),
        grids(grids),
        cells(grids.cells) {}

  /// A cell for that place, with its neighbours and the corners that they have. They may lie
  /// across a base line: all four grids are looked into, but a quadrant grows, extends and closes
  /// before the next one starts, so there only the quadrants grown before it can answer.
  GrowingCell startCell(int row, int position) const;

  /// Finds the missing corners, provided that one corner is on the surface.
  void complete(GrowingCell& growing) const;

  void stepCorner(GrowingCell& growing, Corner base, Corner target) const;
  void translateCorner(GrowingCell& growing, Corner base, Corner target) const;

  /// At the cell's own place, over whatever is there. Fillers lead up to it.
  void store(const GrowingCell& growing);

  /// Whether there is a cell, and that side of it touches the surface.
  bool touchesSurface(int row, int position, Side side) const;

  int rowCount() const { return static_cast<int>(rows.size()); }
  int rowLength(int row) const { return static_cast<int>(rows[row].size()); }

  const GrowthRules& rules;
  const Quadrant& roles;
  CellGrid& rows;
  const SurfaceStepper& stepper;
  GrowthBudget& budget;

 private:
  void inheritSide(GrowingCell& growing, Side side, const CellCorners& neighbour) const;
  void runPhase(const CompletionPhase& phase, GrowingCell& growing) const;
  ON_3dPoint diagonalByEdgeDirections(const CompletionPhase& phase,
                                      const GrowingCell& growing) const;

  const RowGrids& grids;
  CellStore& cells;
};

}  // namespace flenvik::gridunfold
