/*
 * Builds a binary tree of oriented boxes over the squares of a point grid, and tests those boxes
 * against planes and balls. addNode stores a node ahead of its two halves, so a branch is an
 * unbroken run in `nodes`, and `nodeAxes` holds the axes of the same node at the same index. The
 * walk through the tree is left to gridunfold::searchBlockTree, which squaresMeeting hands the
 * tree, the plane and the window.
 */
#include "gridunfold/plain_block_tree.h"

#include <algorithm>
#include <cmath>

#include "gridunfold/box_lanes.h"

namespace flenvik::test {

using gridunfold::absolute;
using gridunfold::axesAlong;
using gridunfold::isTrueInBoth;
using gridunfold::isTrueInEither;
using gridunfold::Lanes;

// `centre` starts at the block's first corner and has to be initialised before `axes`, which read
// it. The points are then measured from that corner along the three axes, and their extents give
// the final centre and half sizes.
PlainBlockTree::Box::Box(const PointGrid& points, const Block& block, double margin)
    : centre(points[block.row][block.column]),
      axes(axesAlong(points[block.endRow][block.column] - centre,
                     points[block.row][block.endColumn] - centre)) {
  // The first two axes side by side, each lane with the arithmetic of ON_DotProduct, std::min and
  // std::max alone.
  const ON_3dPoint corner = centre;
  const Lanes axisX{axes[0].x, axes[1].x};
  const Lanes axisY{axes[0].y, axes[1].y};
  const Lanes axisZ{axes[0].z, axes[1].z};
  Lanes low{0, 0};
  Lanes high{0, 0};
  double lowThird = 0;
  double highThird = 0;
  for (int row = block.row; row <= block.endRow; ++row) {
    for (int column = block.column; column <= block.endColumn; ++column) {
      const ON_3dVector offset = points[row][column] - corner;
      const Lanes along = Lanes{offset.x, offset.x} * axisX + Lanes{offset.y, offset.y} * axisY +
                          Lanes{offset.z, offset.z} * axisZ;
      low = along < low ? along : low;
      high = high < along ? along : high;
      const double third = ON_DotProduct(offset, axes[2]);
      lowThird = std::min(lowThird, third);
      highThird = std::max(highThird, third);
    }
  }
  const std::array<double, 3> lows{low[0], low[1], lowThird};
  const std::array<double, 3> highs{high[0], high[1], highThird};
  for (int k = 0; k < 3; ++k) {
    // With extents of -1 and 3 the centre moves by 1 and the half size is 2, plus the margin.
    centre += axes[k] * ((lows[k] + highs[k]) / 2);
    halfSizes[k] = (highs[k] - lows[k]) / 2 + margin;
  }
}

// A false answer leaves the matter open. Half sizes 3, 4 and 0 have a half diagonal of 5, so with
// a half width of 1 the box is clear beyond 6.
inline bool PlainBlockTree::isClearOf(size_t node, const ON_Plane& plane, double halfWidth) const {
  // Along a unit normal, no point of the box is farther from its centre than the length of its
  // half sizes (their dot products with the normal are the half sizes times the cosines of the
  // axes, whose squares sum to one). The share is far more than the rounding of either side.
  constexpr double kSureShare = 1 + 1e-9;
  const double distance = std::abs(plane.DistanceTo(nodes[node].centre));
  return distance > (halfWidth + nodes[node].halfDiagonal) * kSureShare;
}

// The full test with the axes: for half sizes 3, 4 and 0, a half width of 1 and a normal along the
// first axis, the reach is 1 + 3 = 4. A plane at 5 is refused here though isClearOf cannot rule it
// out.
inline bool PlainBlockTree::reaches(size_t node, const ON_Plane& plane, double halfWidth) const {
  const std::array<double, 3>& halfSizes = nodes[node].halfSizes;
  const std::array<ON_3dVector, 3>& axes = nodeAxes[node];
  const double distance = std::abs(plane.DistanceTo(nodes[node].centre));
  double reach = halfWidth;
  for (int k = 0; k < 3; ++k) reach += halfSizes[k] * std::abs(ON_DotProduct(axes[k], plane.zaxis));
  return distance <= reach;
}

// Along each axis the gap is how far the ball's centre lies outside the box, or 0. Gaps of 3 and 4
// still touch a ball of radius 5, as 9 + 16 is 25.
inline bool PlainBlockTree::meets(size_t node, const CutWindow::Ball& ball) const {
  const std::array<double, 3>& halfSizes = nodes[node].halfSizes;
  const std::array<ON_3dVector, 3>& axes = nodeAxes[node];
  // The sum only grows, so it may stop once it is too large.
  const double mostSquaredGap = ball.radius * ball.radius;
  double squaredGap = 0;
  for (int k = 0; k < 3; ++k) {
    const double offset = std::abs(ON_DotProduct(ball.centre - nodes[node].centre, axes[k]));
    const double gap = std::max(offset - halfSizes[k], 0.0);
    squaredGap += gap * gap;
    if (squaredGap > mostSquaredGap) return false;
  }
  return squaredGap <= mostSquaredGap;
}

PlainBlockTree::PlainBlockTree(const PointGrid& points, double margin) {
  const int rows = static_cast<int>(points.size()) - 1;
  const int columns = static_cast<int>(points.front().size()) - 1;
  nodes.reserve(2 * points.size() * points.front().size());
  nodeAxes.reserve(nodes.capacity());
  // The grid needs at least two rows and two columns of points, since the halving stops only at a
  // single square.
  addNode(points, {0, rows, 0, columns}, margin);
}

void PlainBlockTree::addNode(const PointGrid& points, const Block& block, double margin) {
  const int squaresInRow = static_cast<int>(points.front().size()) - 1;
  const size_t self = nodes.size();
  const Box box(points, block, margin);
  const auto [a, b, c] = box.halfSizes;
  nodes.push_back({box.centre, box.halfSizes, std::sqrt(a * a + b * b + c * c),
                   block.row * squaresInRow + block.column});
  nodeAxes.push_back(box.axes);

  const int rows = block.endRow - block.row;
  const int columns = block.endColumn - block.column;
  if (rows == 1 && columns == 1) return;

  // Halve what is longer in space: the squares of a narrow face are needles.
  const int middleRow = block.row + rows / 2;
  const int middleColumn = block.column + columns / 2;
  const ON_3dPoint& middle = points[middleRow][middleColumn];
  const bool halveRows =
      columns == 1 || (rows > 1 && middle.DistanceTo(points[block.endRow][middleColumn]) >
                                       middle.DistanceTo(points[middleRow][block.endColumn]));
  Block first = block;
  Block second = block;
  if (halveRows) {
    // The halves share the middle row of points but no square: 0 to 5 splits into 0 to 2 and 2 to
    // 5.
    first.endRow = second.row = middleRow;
  } else {
    first.endColumn = second.column = middleColumn;
  }
  addNode(points, first, margin);
  addNode(points, second, margin);
  // Known only once both halves are stored. It counts the node itself, so `self` plus this size is
  // the first index after the branch.
  nodes[self].size = static_cast<int>(nodes.size() - self);
}

// Does the work of isClearOf and reaches for two planes at once, one in each lane. True means that
// the box reaches both planes, not that it touches their common line.
inline bool PlainBlockTree::meetsBoth(size_t node, const PlanePair& planes) const {
  constexpr double kSureShare = 1 + 1e-9;  // As in isClearOf.
  const Node& box = nodes[node];
  const Lanes distance = absolute((box.centre.x - planes.x) * planes.normalX +
                                  (box.centre.y - planes.y) * planes.normalY +
                                  (box.centre.z - planes.z) * planes.normalZ);
  if (isTrueInEither(distance > (planes.halfWidth + box.halfDiagonal) * kSureShare)) return false;

  const std::array<ON_3dVector, 3>& axes = nodeAxes[node];
  Lanes reach = planes.halfWidth;
  for (int k = 0; k < 3; ++k) {
    reach += box.halfSizes[k] * absolute(axes[k].x * planes.normalX + axes[k].y * planes.normalY +
                                         axes[k].z * planes.normalZ);
  }
  return isTrueInBoth(distance <= reach);
}

void PlainBlockTree::squaresMeeting(const ON_Plane& plane, const CutWindow& window,
                                    std::vector<int>& squares) const {
  gridunfold::searchBlockTree(*this, plane, window, squares);
}

}  // namespace flenvik::test
