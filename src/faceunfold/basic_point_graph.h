#pragma once

#include <optional>
#include <vector>

#include "geometry/points.h"

namespace flenvik {

/// One sample of a surface.
struct BasicPoint {
  int i = -1;  ///< Its row, which is the index of its u.
  int j = -1;  ///< Its column, the index of its v.
  double u = 0;
  double v = 0;
  bool placed = false;
  ON_3dPoint point{0, 0, 0};
  ON_3dPoint flat{0, 0, 0};  ///< Once it is placed.
};

/// Samples, and on directed edges the surface lengths between them.
class BasicPointGraph {
 public:
  using Handle = size_t;

  Handle addNode(const BasicPoint& point) {
    nodes.push_back({point, {}});
    return nodes.size() - 1;
  }

  BasicPoint& operator[](Handle node) { return nodes[node].point; }
  const BasicPoint& operator[](Handle node) const { return nodes[node].point; }

  void addEdge(Handle from, Handle to, double length) { nodes[from].edges.push_back({to, length}); }

  /// Does not find an edge that runs the other way.
  std::optional<double> edgeLength(Handle from, Handle to) const {
    for (const Edge& edge : nodes[from].edges) {
      if (edge.target == to) return edge.length;
    }
    return std::nullopt;
  }

 private:
  struct Edge {
    Handle target;
    double length;
  };

  struct BasicPointNode {
    BasicPoint point;
    std::vector<Edge> edges;
  };

  std::vector<BasicPointNode> nodes;
};

}  // namespace flenvik
