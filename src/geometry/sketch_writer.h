// The only place that changes the host's document.

#pragma once

#include <span>
#include <string>

#include "geometry/outline_check.h"
#include "geometry/points.h"
#include "host/application.h"

namespace flenvik {

/// The two ways in which the commands open their sketch.
enum class SketchOpening {
  kKeepSelection,   ///< The grid engine's: insertSketch(0).
  kClearSelection,  ///< The face unfolding's: clearSelection(1), insertSketch(1).
};

std::string unfoldedSketchName(int runNumber);

/// What a command draws, in this order: the outline of its pattern, then the edges and curves that
/// were picked to be drawn on it. Only the outline need close.
struct SketchPattern {
  std::span<const Polyline> curves;
  size_t outlineCurves = std::dynamic_extent;  ///< The first so many; the rest are marks.
  OutlinePieces pieces = OutlinePieces::kSideBySide;
};

/// Draws one spline through each list into a new sketch of the active document, names the sketch
/// and leaves it open. Opens no sketch when there is no curve, the HostWatch saw a failure, a point
/// is not finite or the outline has a fault (`findOutlineFault`). True when the whole sketch was
/// drawn and named.
bool writeSketch(HostApp& app, const SketchPattern& pattern, const std::string& name,
                 SketchOpening opening);

/// Draws one spline into the sketch that is open.
void drawPolylineAsSpline(HostApp& app, const Polyline& points);

}  // namespace flenvik
