// The exact development of cones and cylinders.
//
// The cut lies at angle 0 of the frame. A cylinder unrolls along +x, with its axis along y. A cone
// unrolls counter-clockwise about the origin, which is its apex, starting on the +x axis.

#pragma once

#include <optional>

#include "faceunfold/analytic_frame.h"
#include "geometry/curve_pair_record.h"

namespace flenvik {

struct Development {
  AnalyticFrame frame;  ///< Aimed at the cut.

  /// The loops that have any points. The first also holds the two sides of the cut, if the face
  /// had to be opened.
  std::vector<CurveRecordLoop> loops;
};

/// Nothing for a face that no straight cut opens in one piece, such as a strip wound more than
/// once around the axis.
std::optional<Development> developConeOrCylinder(const AnalyticSurfaceParams& analyticParams,
                                                 PolylineLoops loops);

/// The image of a polyline of the model that does not cross the cut.
Polyline developBoundaryPolyline(const AnalyticFrame& frame, const Polyline& points);

/// The image of any polyline of the model: in pieces, if it crosses the cut.
std::vector<Polyline> developCurve(const AnalyticFrame& frame, const Polyline& points);

}  // namespace flenvik
