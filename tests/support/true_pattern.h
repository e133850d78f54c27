#pragma once

#include <vector>

#include "standin/document/spline.h"
#include "standin/geometry/step_file.h"

namespace flenvik::test {

/// What a command does with an edge between two of the selected faces.
enum class SharedEdges {
  kLeftOut,     ///< The grid engine, and the gap command by default. Holes are still drawn.
  kDrawnTwice,  ///< The ruled command, and the gap command with its check box.
};

/// What the pattern of some faces should measure, in millimetres. It comes from the kernel alone.
struct TruePattern {
  /// Of the edges that should be drawn, once for each time.
  std::vector<double> edgeLengths;

  /// That the drawn edges should enclose.
  double area = 0;

  /// Whether every face unrolls without stretching. A development keeps the length of every edge
  /// and the area of every face, so these are then what the pattern must measure, even where the
  /// faces cannot be laid out in one piece and `outline` is empty.
  bool developable = false;

  /// How many faces close on themselves. Each is cut open, and both sides of the cut are drawn.
  int cuts = 0;

  /// The edges, laid flat exactly; empty unless every face is developable and
  /// they join in one piece. Since a tube or a cone
  /// may be cut anywhere, its edges are repeated for a second turn.
  std::vector<standin::Polyline> outline;
};

/// Faces are numbered as `standin::Part` numbers them.
TruePattern truePattern(const TopoDS_Shape& shape, const std::vector<int>& faces,
                        SharedEdges sharedEdges = SharedEdges::kLeftOut);

}  // namespace flenvik::test
