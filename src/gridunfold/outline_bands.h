// An index of an outline's edges by bands of v, so that a test of one point looks only at the edges
// that can matter to it. The answers are those of a test over every edge.

#pragma once

#include <span>
#include <vector>

#include "geometry/points.h"

namespace flenvik::gridunfold {

class OutlineBands {
 public:
  /// Edge k runs from vertex k to the next; the last closes the outline. An edge counts for every
  /// v within `reach` of its own range of v.
  OutlineBands(const UvPolyline& polygon, double reach);

  /// At least the edges that count for `v`, each once, in their order. All of them for a v that is
  /// not a number.
  std::span<const int> edgesNear(double v) const;

 private:
  int bandOf(double v) const;

  double low = 0;
  double bandHeight = 0;
  int bandCount = 1;
  std::vector<int>
      bandStarts;  ///< Band b holds edges[bandStarts[b]] up to edges[bandStarts[b + 1]].
  std::vector<int> edges;
  std::vector<int> allEdges;
};

}  // namespace flenvik::gridunfold
