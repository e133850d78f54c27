// Choosing where a cone or a cylinder is cut open.

#pragma once

#include <optional>

#include "faceunfold/analytic_frame.h"
#include "faceunfold/cut_ray.h"

namespace flenvik {

struct FaceCut {
  ON_3dVector direction;  ///< In the model, from the axis towards the cut.

  /// The loops, in the model, with the polylines split that cross the cut.
  PolylineLoops cutLoopPolylines;

  /// The loops that run around the axis. Each meets the cut once.
  std::vector<int> wrappingLoopIndices;
};

/// A face that does not reach around the axis is cut in its gap; one that does, along a ruling that
/// misses its holes and its straight edges. Nothing when there is no such place. Every polyline
/// needs two points.
std::optional<FaceCut> findCutDirection(const PolylineLoops& loops, const AnalyticFrame& frame);

}  // namespace flenvik
