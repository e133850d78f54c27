/*
 * Completes grid cells that have three valid corners by laying a plane through them and reading
 * its height at the fourth. Neighbouring cells share their nodes, so one filled corner can make
 * the next cell ready, and the sweeps repeat until nothing changes. The cells refer to the grid
 * and do not copy it, so it must outlive them.
 */
#include "gapunfold/cells.h"

#include <ostream>

#include "gapunfold/surface_dump.h"

namespace flenvik {
namespace {

enum Corner { kA, kB, kC, kD };

/// The plane for a missing corner is spanned from the opposite one.
struct Completion {
  Corner missing, base, first, second;
};
constexpr Completion kCompletions[] = {
    {kD, kA, kB, kC}, {kC, kB, kA, kD}, {kA, kD, kB, kC}, {kB, kC, kD, kA}};

/// A vertical plane has no crossing, and puts the corner at half of this height.
constexpr double kPlumbLineHeight = 100;

GridNode& cornerOf(const GridCell& cell, Corner corner) {
  // The enum's order matters: corner / 2 is the row offset and corner % 2 the column offset, so
  // kC, which is 2, lies one row up in the same column.
  return cell.grid[cell.row + corner / 2][cell.column + corner % 2];
}

int validCorners(const GridCell& cell) {
  int count = 0;
  for (const Corner corner : {kA, kB, kC, kD}) count += cornerOf(cell, corner).valid;
  return count;
}

void complete(const GridCell& cell, const Completion& completion) {
  const ON_3dPoint& base = cornerOf(cell, completion.base).point;
  const ON_3dVector first = unitized(cornerOf(cell, completion.first).point - base);
  const ON_3dVector second = unitized(cornerOf(cell, completion.second).point - base);
  const ON_Plane plane(base, unitized(ON_CrossProduct(first, second)));

  GridNode& node = cornerOf(cell, completion.missing);
  const ON_Line plumbLine(ON_3dPoint(node.columnX, node.rowY, 0),
                          ON_3dPoint(node.columnX, node.rowY, kPlumbLineHeight));
  double t = 0;
  // t is a share of the plumb line's length and may lie outside 0 to 1: a height of 250 gives 2.5.
  ON_Intersect(plumbLine, plane, &t);
  node.fill(plumbLine.PointAt(t));
}

}  // namespace

std::vector<GridCell> buildGridCells(SectionGrid& grid) {
  std::vector<GridCell> cells;
  for (int row = 0; row + 1 < std::ssize(grid); ++row) {
    for (int column = 0; column + 1 < std::ssize(grid[0]); ++column) {
      cells.push_back({grid, row, column});
    }
  }
  return cells;
}

bool fillCellCorner(GridCell& cell) {
  // Past this line exactly one corner is empty, so the loop below completes just one.
  if (cell.done || isCellComplete(cell) || validCorners(cell) < 3) return false;
  for (const Completion& completion : kCompletions) {
    if (!cornerOf(cell, completion.missing).valid) complete(cell, completion);
  }
  cell.done = true;
  return true;
}

void completeCells(std::vector<GridCell>& cells) {
  // A sweep sees corners filled earlier in it, but cells already passed need another. The loop
  // ends because a cell returns true at most once, being done afterwards.
  for (bool changed = true; changed;) {
    changed = false;
    for (GridCell& cell : cells) changed |= fillCellCorner(cell);
  }
}

bool isCellComplete(GridCell& cell) {
  if (validCorners(cell) < 4) return false;
  cell.done = true;
  return true;
}

void dumpCellLines(const GridCell& cell, std::ostream& out) {
  if (validCorners(cell) < 4) return;
  // In order around the cell, so that no line is a diagonal.
  constexpr std::pair<Corner, Corner> kSides[] = {{kA, kB}, {kB, kD}, {kD, kC}, {kC, kA}};
  for (const auto& [from, to] : kSides) {
    writePoint(out << "_Line ", cornerOf(cell, from).point) << ' ';
    writePoint(out, cornerOf(cell, to).point) << '\n';
  }
}

}  // namespace flenvik
