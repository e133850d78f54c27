#pragma once

#include <cstdint>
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
  using Handle = uint32_t;  ///< Small: on a fine grid, most of the time goes to touching memory.

  /// For a grid, which has about two edges to a node.
  void reserve(size_t nodeCount) {
    nodes.reserve(nodeCount);
    edges.reserve(2 * nodeCount);
  }

  Handle addNode(const BasicPoint& point) {
    nodes.push_back({point, kNoEdge});
    return static_cast<Handle>(nodes.size() - 1);
  }

  BasicPoint& operator[](Handle node) { return nodes[node].point; }
  const BasicPoint& operator[](Handle node) const { return nodes[node].point; }

  void addEdge(Handle from, Handle to, double length) {
    edges.push_back({length, to, nodes[from].lastEdge});
    nodes[from].lastEdge = static_cast<Handle>(edges.size() - 1);
  }

  /// Does not find an edge that runs the other way.
  std::optional<double> edgeLength(Handle from, Handle to) const {
    for (Handle edge = nodes[from].lastEdge; edge != kNoEdge; edge = edges[edge].previous) {
      if (edges[edge].target == to) return edges[edge].length;
    }
    return std::nullopt;
  }

 private:
  static constexpr Handle kNoEdge = UINT32_MAX;

  /// A node's edges are chained through one pool: a fine grid has too many nodes for a list each.
  struct Edge {
    double length;
    Handle target;
    Handle previous;
  };

  struct BasicPointNode {
    BasicPoint point;
    Handle lastEdge;
  };

  std::vector<BasicPointNode> nodes;
  std::vector<Edge> edges;
};

}  // namespace flenvik
