// An index over the squares of one face's sample grid, so that a cut visits only a few of them.

#pragma once

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "geometry/points.h"

namespace flenvik::gridunfold {

/// Rows of equally many points.
using PointGrid = std::vector<Polyline>;

/// Limits a cut to the part that its caller will look at. Without either, it is the whole cut.
struct CutWindow {
  struct Ball {
    ON_3dPoint centre;
    double radius;
  };

  /// The points within `halfWidth` of a plane.
  struct Slab {
    ON_Plane plane;
    double halfWidth;
  };

  std::optional<Ball> ball = std::nullopt;
  std::optional<Slab> slab = std::nullopt;
};

/// The squares [row, endRow) x [column, endColumn) of a grid.
struct SquareBlock {
  int row, endRow, column, endColumn;
};

/// A block tree's search: the squares of the leaves whose box meets both the plane and the window,
/// as every ancestor's box does, in order. `tree.nodes` are in the order of a walk from the root,
/// each with the size of its subtree and the first of its squares; the tree tells how a node's box
/// meets a plane, a slab and a ball.
template <typename Tree>
void searchBlockTree(const Tree& tree, const ON_Plane& plane, const CutWindow& window,
                     std::vector<int>& squares);

class BlockTree {
 public:
  /// Anything that comes within `margin` of a square counts as meeting it.
  BlockTree(const PointGrid& points, double margin);

  /// At least the squares that meet both the plane and the window, numbered row by row and in that
  /// order. They replace what `squares` held.
  void squaresMeeting(const ON_Plane& plane, const CutWindow& window,
                      std::vector<int>& squares) const;

 private:
  template <typename Tree>
  friend void searchBlockTree(const Tree& tree, const ON_Plane& plane, const CutWindow& window,
                              std::vector<int>& squares);

  using Block = SquareBlock;

  /// The grid's points row by row, one array for each coordinate, so that two neighbours in a row
  /// are one load.
  struct Coordinates {
    explicit Coordinates(const PointGrid& points);
    ON_3dPoint operator()(int row, int column) const {
      const size_t k = static_cast<size_t>(row) * pointsInRow + column;
      return ON_3dPoint(x[k], y[k], z[k]);
    }

    void release();

    int pointsInRow;
    std::vector<double> x, y, z;
  };

  /// Turned with its block, so that it stays tight however the part lies in space.
  struct Box {
    /// With the axes that `axesOf` gives the block, worked out already.
    Box(const Coordinates& points, const Block& block, const std::array<ON_3dVector, 3>& axes,
        double margin);

    /// The block's sides from its first corner, down its first column and along its first row.
    static std::pair<ON_3dVector, ON_3dVector> edgesOf(const Coordinates& points,
                                                       const Block& block);
    /// `axesAlong` those sides.
    static std::array<ON_3dVector, 3> axesOf(const Coordinates& points, const Block& block);

    ON_3dPoint centre;
    std::array<ON_3dVector, 3> axes;
    std::array<double, 3> halfSizes{};
  };

  /// A box without its axes, in one cache line: most boxes that a cut visits are passed over
  /// with this alone. A node's descendants follow it directly.
  struct alignas(64) Node {
    std::array<double, 3> centre;
    std::array<double, 3> halfSizes;
    double halfDiagonal;  ///< The length of `halfSizes`: no point of the box is farther off.
    int firstSquare;
    int size;  ///< Of its subtree; 1 for a single square.
  };

  /// A box's axes, the first two side by side, so that both meet a normal at once.
  struct FrameAxes {
    static FrameAxes of(const std::array<ON_3dVector, 3>& axes) {
      return {{axes[0].x, axes[1].x},
              {axes[0].y, axes[1].y},
              {axes[0].z, axes[1].z},
              {axes[2].x, axes[2].y, axes[2].z}};
    }

    ON_3dVector operator[](int k) const {
      return k < 2 ? ON_3dVector(firstTwoX[k], firstTwoY[k], firstTwoZ[k])
                   : ON_3dVector(third.data());
    }

    std::array<double, 2> firstTwoX, firstTwoY, firstTwoZ;
    std::array<double, 3> third;
  };

  /// Gives node k the block's squares.
  void setBlock(size_t k, const Block& block);
  /// Gives node k its box's centre and sizes.
  void setBox(size_t k, const Box& box);
  /// Gives the two halves of node k, which is more than one square, their blocks.
  void halve(size_t k);
  /// Gives the two halves of node k their boxes' axes.
  void setAxesOfHalves(size_t k);

  /// Whether the box lies farther than `halfWidth` from the plane, told without its axes. False
  /// where that is not sure.
  bool isClearOf(size_t node, const ON_Plane& plane, double halfWidth) const;
  /// Whether the box comes within `halfWidth` of the plane.
  bool reaches(size_t node, const ON_Plane& plane, double halfWidth) const;
  bool meets(size_t node, const CutWindow::Ball& ball) const;
  struct PlanePair;
  /// `reaches` both planes, each within its half width.
  bool meetsBoth(size_t node, const PlanePair& planes) const;

  Coordinates points;  ///< Until the tree is made.
  double margin;
  // The nodes in the order of a walk from the root, each with its axes at the same place.
  std::unique_ptr<Node[]> nodes;
  std::unique_ptr<FrameAxes[]> frames;  ///< Those of `nodes[k]` at k.
  std::unique_ptr<Block[]> blocks;      ///< That of `nodes[k]`, until the tree is made.
};

template <typename Tree>
void searchBlockTree(const Tree& tree, const ON_Plane& plane, const CutWindow& window,
                     std::vector<int>& squares) {
  // A node is passed over with all that it holds unless `meets` holds for it.
  const auto collect = [&](const auto& meets) {
    squares.clear();
    const size_t count = static_cast<size_t>(tree.nodes[0].size);
    for (size_t k = 0; k < count;) {
      const bool met = meets(k);
      if (met && tree.nodes[k].size == 1) squares.push_back(tree.nodes[k].firstSquare);
      k += met ? 1 : tree.nodes[k].size;
    }
    std::ranges::sort(squares);
  };
  if (window.slab && !window.ball) {
    // The growth's own cut, the most common.
    const typename Tree::PlanePair planes(window.slab->plane, window.slab->halfWidth, plane, 0);
    collect([&](size_t k) { return tree.meetsBoth(k, planes); });
    return;
  }
  collect([&](size_t k) {
    const bool inSlab =
        !window.slab || (!tree.isClearOf(k, window.slab->plane, window.slab->halfWidth) &&
                         tree.reaches(k, window.slab->plane, window.slab->halfWidth));
    return inSlab && (!window.ball || tree.meets(k, *window.ball)) &&
           !tree.isClearOf(k, plane, 0) && tree.reaches(k, plane, 0);
  });
}

}  // namespace flenvik::gridunfold
