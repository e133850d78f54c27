// What a cell's neighbours tell about one of its corners.
//
//         H |      target       The corner rests on the two neighbours that do not touch it: V,
//      -----KH - - - +          beyond the horizontal side opposite the corner, and H, beyond the
//           |        :          vertical one. Each offers an arm from the diagonal corner D to a
//      -----D-------KV          knee, and the target is the fourth corner of their parallelogram.
//           |    V   |

#pragma once

#include "gridunfold/unfold_cell.h"

namespace flenvik::gridunfold {

/// The side of a cell beyond which V lies.
constexpr Side verticalSupportOf(Corner target) { return opposite(horizontalSideAt(target)); }

/// The side of a cell beyond which H lies.
constexpr Side horizontalSupportOf(Corner target) { return opposite(verticalSideAt(target)); }

/// The side of the neighbour beyond `support` that ends in the knee and points at the target.
inline ON_3dVector leadTowards(Corner target, const UnfoldCell& neighbour, Side support) {
  return neighbour.corners[target] - neighbour.corners[mirrored(target, support)];
}

/// The side that a cell shares with its neighbour beyond `support`.
struct Arm {
  Arm(Corner target, const UnfoldCell& neighbour, Side support)
      : knee(neighbour.corners.sectionPoint(target)),
        onSurface(neighbour.corners.onSurface[target]) {
    const Corner root = mirrored(diagonalTo(target), support);
    const ON_3dVector span = knee.point - neighbour.corners[root];
    direction = unitized(span);
    length = span.Length();
  }

  SectionPoint knee;
  bool onSurface;  ///< Whether the knee is.
  ON_3dVector direction;
  double length;
};

}  // namespace flenvik::gridunfold
