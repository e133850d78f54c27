// The straight edges of a cone or a cylinder, which are its rulings.

#pragma once

#include <optional>

#include "faceunfold/analytic_frame.h"
#include "geometry/curve_pair_record.h"

namespace flenvik {

/// From the model into a frame whose +x points at the first straight edge, and whose z runs away
/// from a cone's apex. Nothing when no straight edge has an end off the axis.
std::optional<ON_Xform> frameAtStraightEdge(const AnalyticFrame& frame, const PolylineLoops& loops);

/// Redraws each record that has come loose from a curved neighbour as the line between its two
/// neighbours. `angles` holds a value for each point of each record; a curve has more than two.
void reattachStraightEdges(CurveRecordLoop& loop, const std::vector<std::vector<double>>& angles);

}  // namespace flenvik
