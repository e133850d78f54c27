// The block tree's boxes and node tests as they were first written, every box made at the start
// in a plain form, and searched by the tree's own walk. The tree in use must find the very same
// squares.

#pragma once

#include "gridunfold/block_tree.h"
#include "gridunfold/box_lanes.h"

namespace flenvik::test {

using gridunfold::CutWindow;
using gridunfold::PointGrid;

class PlainBlockTree {
 public:
  PlainBlockTree(const PointGrid& points, double margin);
  void squaresMeeting(const ON_Plane& plane, const CutWindow& window,
                      std::vector<int>& squares) const;

 private:
  template <typename Tree>
  friend void gridunfold::searchBlockTree(const Tree& tree, const ON_Plane& plane,
                                          const CutWindow& window, std::vector<int>& squares);

  using Block = gridunfold::SquareBlock;

  struct Box {
    Box(const PointGrid& points, const Block& block, double margin);

    ON_3dPoint centre;
    std::array<ON_3dVector, 3> axes;
    std::array<double, 3> halfSizes{};
  };

  struct alignas(64) Node {
    ON_3dPoint centre;
    std::array<double, 3> halfSizes;
    double halfDiagonal;
    int firstSquare;
    int size = 1;
  };

  void addNode(const PointGrid& points, const Block& block, double margin);
  bool isClearOf(size_t node, const ON_Plane& plane, double halfWidth) const;
  bool reaches(size_t node, const ON_Plane& plane, double halfWidth) const;
  bool meets(size_t node, const CutWindow::Ball& ball) const;
  /// Each lane has the arithmetic of `isClearOf` and `reaches`.
  using PlanePair = gridunfold::PlaneLanes;
  bool meetsBoth(size_t node, const PlanePair& planes) const;

  std::vector<Node> nodes;
  std::vector<std::array<ON_3dVector, 3>> nodeAxes;
};

}  // namespace flenvik::test
