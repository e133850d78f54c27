#include "gridunfold/extension.h"

namespace flenvik::gridunfold {
namespace {

/// The cursor of a walk.
struct GrowStep {
  void advance(Side heading, const Quadrant& roles) {
    const bool outwards = heading == roles.outerAcross || heading == roles.outerAlong;
    (isHorizontal(heading) ? column : row) += outwards ? 1 : -1;
  }

  int row = -1;
  int column = -1;  ///< The position in the row.
  bool more = true;
};

GrowStep stepBeyond(int row, int position, Side side, const Quadrant& roles) {
  GrowStep step{row, position};
  step.advance(side, roles);
  return step;
}

bool isFiller(const CellGrid& rows, const GrowStep& at) {
  return hasPlace(rows, at.row, at.column) && !cellIn(rows, at.row, at.column);
}

/// The highest index below `count` that passes the test, or -1.
template <class Test>
int lastIndexWhere(int count, Test test) {
  int index = count - 1;
  while (index >= 0 && !test(index)) --index;
  return index;
}

// ---- Outwards

/// Lets the inward passes see that the earlier rows lack a cell beside a new end of `row`.
void lengthenEarlierRows(CellGrid& rows, int row, int position) {
  for (int earlier = 0; earlier < row; ++earlier) {
    if (std::ssize(rows[earlier]) <= position) rows[earlier].emplace_back();
  }
}

/// Walks on from the cell at that place, if it has none beyond it, until the surface ends.
void walkOutwards(GrowingQuadrant& quadrant, const ExtensionPass& pass, int row, int position) {
  GrowStep step = stepBeyond(row, position, pass.side, quadrant.roles);
  if (cellIn(quadrant.rows, step.row, step.column)) return;
  if (!quadrant.touchesSurface(row, position, pass.side)) return;

  const Side heading = pass.walk.heading;
  while (step.more && !quadrant.budget.isExhausted()) {
    GrowingCell growing = quadrant.startCell(step.row, step.column);
    quadrant.complete(growing);
    if (heading == quadrant.roles.outerAlong && !hasPlace(quadrant.rows, step.row, step.column)) {
      lengthenEarlierRows(quadrant.rows, step.row, step.column);
    }
    quadrant.store(growing);
    step.more = growing.cell.corners.touchesSurface(heading);
    step.advance(heading, quadrant.roles);
  }
}

void extendOutwardAcross(GrowingQuadrant& quadrant, const ExtensionPass& pass) {
  if (pass.starts == ExtensionPass::kEvery) {
    // Row 0 is the first to be asked for a place, so no longer row is ever reached.
    for (int position = 0; position < quadrant.rowLength(0); ++position) {
      for (int row = 0; hasPlace(quadrant.rows, row, position); ++row) {
        walkOutwards(quadrant, pass, row, position);
      }
    }
    return;
  }
  for (int position = 0; position < quadrant.rowLength(0); ++position) {
    const auto isOpen = [&](int row) { return quadrant.touchesSurface(row, position, pass.side); };
    const int row = lastIndexWhere(quadrant.rowCount(), isOpen);
    if (row >= 0) walkOutwards(quadrant, pass, row, position);
  }
}

void extendOutwardAlong(GrowingQuadrant& quadrant, const ExtensionPass& pass) {
  for (int row = 0; row < quadrant.rowCount(); ++row) {
    const auto isOpen = [&](int k) { return quadrant.touchesSurface(row, k, pass.side); };
    const int position = lastIndexWhere(quadrant.rowLength(row), isOpen);
    if (position >= 0) walkOutwards(quadrant, pass, row, position);
  }
}

// ---- Inwards

/// False when the cell's neighbours give too little to keep it.
bool fillGapCell(const GrowingQuadrant& quadrant, GrowingCell& growing) {
  const Corner origin = quadrant.roles.origin;
  const CellCorners& corners = growing.cell.corners;
  if (corners.computed[origin]) return corners.allComputed();
  for (const Corner base : quadrant.rules.gapFill.bases) {
    if (!corners.computed[base]) continue;
    quadrant.translateCorner(growing, base, origin);
    return true;
  }
  return false;
}

/// Makes the cell at a filler's place; false when it stays a filler.
bool growInwardCell(GrowingQuadrant& quadrant, const GrowStep& at) {
  GrowingCell growing = quadrant.startCell(at.row, at.column);
  const CellCorners& corners = growing.cell.corners;
  if (corners.touchesSurface(quadrant.roles.outerAcross) ||
      corners.touchesSurface(quadrant.roles.outerAlong)) {
    quadrant.complete(growing);
  } else if (!fillGapCell(quadrant, growing)) {
    return false;
  }
  quadrant.store(growing);
  return true;
}

/// Walks from beside the cell at that place, over fillers, towards a base line. False when there
/// is nothing to start from.
bool walkInwards(GrowingQuadrant& quadrant, const ExtensionPass& pass, int row, int position) {
  GrowStep step = stepBeyond(row, position, pass.side, quadrant.roles);
  if (!isFiller(quadrant.rows, step)) return false;
  if (!quadrant.touchesSurface(row, position, pass.side)) return false;

  while (step.more && isFiller(quadrant.rows, step) && !quadrant.budget.isExhausted()) {
    step.more = growInwardCell(quadrant, step) || !pass.walk.endsAtUnfilledGap;
    step.advance(pass.walk.heading, quadrant.roles);
  }
  return true;
}

void extendInwardAcross(GrowingQuadrant& quadrant, const ExtensionPass& pass) {
  for (int row = quadrant.rowCount() - 1; row > 0; --row) {
    for (int position = 0; position < quadrant.rowLength(row); ++position) {
      walkInwards(quadrant, pass, row, position);
    }
  }
}

void extendInwardAlong(GrowingQuadrant& quadrant, const ExtensionPass& pass) {
  const int spared = pass.starts == ExtensionPass::kAllButRowEnd ? 1 : 0;
  for (int row = 0; row < quadrant.rowCount(); ++row) {
    for (int position = 1; position < quadrant.rowLength(row) - spared; ++position) {
      // A walk's first cell lies in this row, and may be the next start.
      int start = position;
      while (walkInwards(quadrant, pass, row, start)) --start;
    }
  }
}

// ---- The rim

void closeBeyond(GrowingQuadrant& quadrant, const Closing& closing, int row, int position) {
  const GrowStep at = stepBeyond(row, position, closing.side, quadrant.roles);
  GrowingCell growing = quadrant.startCell(at.row, at.column);
  CellCorners& corners = growing.cell.corners;

  const auto& [first, second] = closing.corners;
  if (!corners.computed[first.target] && !corners.computed[second.target]) {
    const UnfoldCell& last = *quadrant.rows[row][position];
    for (const Corner corner : cornersOf(closing.side)) {
      const ON_3dVector lead = leadTowards(corner, last, closing.side);
      corners.place(corner, PlacedCorner::offSurface(last.corners[corner] + lead));
    }
  }
  for (const auto& [target, base, stepsOnSurface] : closing.corners) {
    if (corners.computed[target]) continue;
    if (stepsOnSurface) {
      quadrant.stepCorner(growing, base, target);
    } else {
      quadrant.translateCorner(growing, base, target);
    }
  }
  quadrant.store(growing);
}

}  // namespace

bool runExtensionCycle(GrowingQuadrant& quadrant) {
  const int64_t cellsBefore = quadrant.budget.cellCount();
  extendOutwardAcross(quadrant, quadrant.rules.outwardAcross);
  extendOutwardAlong(quadrant, quadrant.rules.outwardAlong);
  extendInwardAcross(quadrant, quadrant.rules.inwardAcross);
  extendInwardAlong(quadrant, quadrant.rules.inwardAlong);
  return quadrant.budget.cellCount() > cellsBefore;
}

void closeQuadrant(GrowingQuadrant& quadrant) {
  for (int row = 0; row < quadrant.rowCount(); ++row) {
    const auto hasCell = [&](int position) { return cellIn(quadrant.rows, row, position); };
    const int position = lastIndexWhere(quadrant.rowLength(row), hasCell);
    if (position >= 0) closeBeyond(quadrant, quadrant.rules.closeRows, row, position);
  }
  for (int position = 0; position < quadrant.rowLength(0); ++position) {
    const auto hasCell = [&](int row) { return cellIn(quadrant.rows, row, position); };
    const int row = lastIndexWhere(quadrant.rowCount(), hasCell);
    if (row >= 0) closeBeyond(quadrant, quadrant.rules.closePositions, row, position);
  }
}

}  // namespace flenvik::gridunfold
