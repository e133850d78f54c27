#include "gridunfold/block_tree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "gridunfold/box_lanes.h"

namespace flenvik::gridunfold {
namespace {

/// The least and the most of the values that each lane was given, and zero.
struct LaneExtent {
  void add(Lanes along) {
    low = along < low ? along : low;
    high = high < along ? along : high;
  }

  Lanes low{0, 0};
  Lanes high{0, 0};
};

Lanes loadPair(const double* first) {
  Lanes pair;
  std::memcpy(&pair, first, sizeof pair);
  return pair;
}

}  // namespace

/// Each lane has the arithmetic of `isClearOf` and `reaches`.
struct BlockTree::PlanePair : PlaneLanes {
  PlanePair(const ON_Plane& a, double halfWidthA, const ON_Plane& b, double halfWidthB)
      : PlaneLanes(a, halfWidthA, b, halfWidthB),
        normalsA{Lanes{a.zaxis.x, a.zaxis.x}, Lanes{a.zaxis.y, a.zaxis.y},
                 Lanes{a.zaxis.z, a.zaxis.z}},
        normalsB{Lanes{b.zaxis.x, b.zaxis.x}, Lanes{b.zaxis.y, b.zaxis.y},
                 Lanes{b.zaxis.z, b.zaxis.z}} {}

  /// The coordinates of one plane's normal in both lanes, to meet the first two axes of a box.
  std::array<Lanes, 3> normalsA, normalsB;
};

BlockTree::Coordinates::Coordinates(const PointGrid& points)
    : pointsInRow(static_cast<int>(points.front().size())) {
  const size_t count = points.size() * points.front().size();
  x.reserve(count);
  y.reserve(count);
  z.reserve(count);
  for (const Polyline& row : points) {
    for (const ON_3dPoint& point : row) {
      x.push_back(point.x);
      y.push_back(point.y);
      z.push_back(point.z);
    }
  }
}

void BlockTree::Coordinates::release() {
  x = {};
  y = {};
  z = {};
}

std::pair<ON_3dVector, ON_3dVector> BlockTree::Box::edgesOf(const Coordinates& points,
                                                            const Block& block) {
  const ON_3dPoint corner = points(block.row, block.column);
  return {points(block.endRow, block.column) - corner, points(block.row, block.endColumn) - corner};
}

std::array<ON_3dVector, 3> BlockTree::Box::axesOf(const Coordinates& points, const Block& block) {
  const auto [down, along] = edgesOf(points, block);
  return axesAlong(down, along);
}

BlockTree::Box::Box(const Coordinates& points, const Block& block,
                    const std::array<ON_3dVector, 3>& axes, double margin)
    : centre(points(block.row, block.column)), axes(axes) {
  // Two neighbours of a row side by side, each lane with the arithmetic of ON_DotProduct,
  // std::min and std::max alone. The least and the most of a set do not depend on the order in
  // which it is read, nor on reading a point twice, and both lanes start from the same zeros.
  const ON_3dPoint corner = centre;
  const Lanes cornerX{corner.x, corner.x};
  const Lanes cornerY{corner.y, corner.y};
  const Lanes cornerZ{corner.z, corner.z};
  const auto bothLanes = [](const ON_3dVector& axis) {
    return std::array<Lanes, 3>{Lanes{axis.x, axis.x}, Lanes{axis.y, axis.y},
                                Lanes{axis.z, axis.z}};
  };
  const std::array<Lanes, 3> first = bothLanes(axes[0]);
  const std::array<Lanes, 3> second = bothLanes(axes[1]);
  const std::array<Lanes, 3> third = bothLanes(axes[2]);
  LaneExtent alongFirst, alongSecond, alongThird;
  for (int row = block.row; row <= block.endRow; ++row) {
    const size_t start = static_cast<size_t>(row) * points.pointsInRow + block.column;
    const size_t last = start + (block.endColumn - block.column);
    // A row has at least two points; of an odd number, the last pair takes one again.
    for (size_t pair = start; pair <= last; pair += 2) {
      const size_t k = std::min(pair, last - 1);
      const Lanes x = loadPair(&points.x[k]) - cornerX;
      const Lanes y = loadPair(&points.y[k]) - cornerY;
      const Lanes z = loadPair(&points.z[k]) - cornerZ;
      alongFirst.add(x * first[0] + y * first[1] + z * first[2]);
      alongSecond.add(x * second[0] + y * second[1] + z * second[2]);
      alongThird.add(x * third[0] + y * third[1] + z * third[2]);
    }
  }
  const std::array<LaneExtent, 3> extents{alongFirst, alongSecond, alongThird};
  for (int k = 0; k < 3; ++k) {
    const double least = std::min(extents[k].low[0], extents[k].low[1]);
    const double most = std::max(extents[k].high[0], extents[k].high[1]);
    centre += axes[k] * ((least + most) / 2);
    halfSizes[k] = (most - least) / 2 + margin;
  }
}

inline bool BlockTree::isClearOf(size_t node, const ON_Plane& plane, double halfWidth) const {
  // Along a unit normal, no point of the box is farther from its centre than the length of its
  // half sizes (their dot products with the normal are the half sizes times the cosines of the
  // axes, whose squares sum to one). The share is far more than the rounding of either side.
  constexpr double kSureShare = 1 + 1e-9;
  const double distance = std::abs(plane.DistanceTo(ON_3dPoint(nodes[node].centre.data())));
  return distance > (halfWidth + nodes[node].halfDiagonal) * kSureShare;
}

inline bool BlockTree::reaches(size_t node, const ON_Plane& plane, double halfWidth) const {
  const std::array<double, 3>& halfSizes = nodes[node].halfSizes;
  const FrameAxes& axes = frames[node];
  const double distance = std::abs(plane.DistanceTo(ON_3dPoint(nodes[node].centre.data())));
  double reach = halfWidth;
  for (int k = 0; k < 3; ++k) reach += halfSizes[k] * std::abs(ON_DotProduct(axes[k], plane.zaxis));
  return distance <= reach;
}

inline bool BlockTree::meets(size_t node, const CutWindow::Ball& ball) const {
  const std::array<double, 3>& halfSizes = nodes[node].halfSizes;
  const FrameAxes& axes = frames[node];
  // The sum only grows, so it may stop once it is too large.
  const double mostSquaredGap = ball.radius * ball.radius;
  double squaredGap = 0;
  for (int k = 0; k < 3; ++k) {
    const double offset =
        std::abs(ON_DotProduct(ball.centre - ON_3dPoint(nodes[node].centre.data()), axes[k]));
    const double gap = std::max(offset - halfSizes[k], 0.0);
    squaredGap += gap * gap;
    if (squaredGap > mostSquaredGap) return false;
  }
  return squaredGap <= mostSquaredGap;
}

BlockTree::BlockTree(const PointGrid& points, double margin) : points(points), margin(margin) {
  // A square is a leaf and every other block has two children.
  const int rows = static_cast<int>(points.size()) - 1;
  const int columns = static_cast<int>(points.front().size()) - 1;
  const size_t count = 2 * static_cast<size_t>(rows) * columns - 1;
  nodes = std::make_unique_for_overwrite<Node[]>(count);
  frames = std::make_unique_for_overwrite<FrameAxes[]>(count);
  blocks = std::make_unique_for_overwrite<Block[]>(count);
  // First every node's block, then every box's axes, then their extents. In this order a node's
  // parent comes first, and each pass is a run of independent pieces of work, so that the roots
  // and quotients of one box overlap those of the next.
  setBlock(0, {0, rows, 0, columns});
  for (size_t k = 0; k < count; ++k) {
    if (nodes[k].size > 1) halve(k);
  }
  frames[0] = FrameAxes::of(Box::axesOf(this->points, blocks[0]));
  for (size_t k = 0; k < count; ++k) {
    if (nodes[k].size > 1) setAxesOfHalves(k);
  }
  for (size_t k = 0; k < count; ++k) {
    const FrameAxes& axes = frames[k];
    setBox(k, Box(this->points, blocks[k], {axes[0], axes[1], axes[2]}, margin));
  }
  // Only the making of nodes needs them.
  this->points.release();
  blocks.reset();
}

void BlockTree::setBlock(size_t k, const Block& block) {
  const int rows = block.endRow - block.row;
  const int columns = block.endColumn - block.column;
  nodes[k].firstSquare = block.row * (points.pointsInRow - 1) + block.column;
  nodes[k].size = 2 * rows * columns - 1;
  blocks[k] = block;
}

void BlockTree::setBox(size_t k, const Box& box) {
  const auto [a, b, c] = box.halfSizes;
  Node& node = nodes[k];
  node.centre = {box.centre.x, box.centre.y, box.centre.z};
  node.halfSizes = box.halfSizes;
  node.halfDiagonal = std::sqrt(a * a + b * b + c * c);
}

void BlockTree::halve(size_t k) {
  const Block& block = blocks[k];
  const int rows = block.endRow - block.row;
  const int columns = block.endColumn - block.column;
  // Halve what is longer in space: the squares of a narrow face are needles.
  const int middleRow = block.row + rows / 2;
  const int middleColumn = block.column + columns / 2;
  const ON_3dPoint middle = points(middleRow, middleColumn);
  const bool halveRows =
      columns == 1 || (rows > 1 && middle.DistanceTo(points(block.endRow, middleColumn)) >
                                       middle.DistanceTo(points(middleRow, block.endColumn)));
  Block first = block;
  Block second = block;
  if (halveRows) {
    first.endRow = second.row = middleRow;
  } else {
    first.endColumn = second.column = middleColumn;
  }
  setBlock(k + 1, first);
  setBlock(k + 1 + static_cast<size_t>(nodes[k + 1].size), second);
}

void BlockTree::setAxesOfHalves(size_t k) {
  const Block& first = blocks[k + 1];
  const size_t secondNode = k + 1 + static_cast<size_t>(nodes[k + 1].size);
  const Block& second = blocks[secondNode];
  // The halves' axes side by side.
  const auto [firstDown, firstAlong] = Box::edgesOf(points, first);
  const auto [secondDown, secondAlong] = Box::edgesOf(points, second);
  const auto both = axesAlongBoth(VectorLanes::of(firstDown, secondDown),
                                  VectorLanes::of(firstAlong, secondAlong));
  if (!both) {
    frames[k + 1] = FrameAxes::of(axesAlong(firstDown, firstAlong));
    frames[secondNode] = FrameAxes::of(axesAlong(secondDown, secondAlong));
    return;
  }
  const auto [xAxes, yAxes, zAxes] = *both;
  frames[k + 1] = FrameAxes::of({xAxes[0], yAxes[0], zAxes[0]});
  frames[secondNode] = FrameAxes::of({xAxes[1], yAxes[1], zAxes[1]});
}

inline bool BlockTree::meetsBoth(size_t node, const PlanePair& planes) const {
  constexpr double kSureShare = 1 + 1e-9;  // As in isClearOf.
  const Node& box = nodes[node];
  const Lanes distance = absolute((box.centre[0] - planes.x) * planes.normalX +
                                  (box.centre[1] - planes.y) * planes.normalY +
                                  (box.centre[2] - planes.z) * planes.normalZ);
  if (isTrueInEither(distance > (planes.halfWidth + box.halfDiagonal) * kSureShare)) return false;

  // The cosines of the first two axes with each normal, and of the third with both, each lane
  // with the arithmetic of the dot product alone.
  const FrameAxes& axes = frames[node];
  const Lanes firstTwoX = loadPair(&axes.firstTwoX[0]);
  const Lanes firstTwoY = loadPair(&axes.firstTwoY[0]);
  const Lanes firstTwoZ = loadPair(&axes.firstTwoZ[0]);
  const Lanes alongA = absolute(firstTwoX * planes.normalsA[0] + firstTwoY * planes.normalsA[1] +
                                firstTwoZ * planes.normalsA[2]);
  const Lanes alongB = absolute(firstTwoX * planes.normalsB[0] + firstTwoY * planes.normalsB[1] +
                                firstTwoZ * planes.normalsB[2]);
  const std::array<double, 3>& third = axes.third;
  const Lanes alongThird = absolute(Lanes{third[0], third[0]} * planes.normalX +
                                    Lanes{third[1], third[1]} * planes.normalY +
                                    Lanes{third[2], third[2]} * planes.normalZ);
  Lanes reach = planes.halfWidth;
  reach += box.halfSizes[0] * Lanes{alongA[0], alongB[0]};
  reach += box.halfSizes[1] * Lanes{alongA[1], alongB[1]};
  reach += box.halfSizes[2] * alongThird;
  return isTrueInBoth(distance <= reach);
}

void BlockTree::squaresMeeting(const ON_Plane& plane, const CutWindow& window,
                               std::vector<int>& squares) const {
  searchBlockTree(*this, plane, window, squares);
}

}  // namespace flenvik::gridunfold
