// openNURBS objects seen through a sample grid that has been laid flat.

#pragma once

#include <memory>

#include "faceunfold/sample_grid.h"
#include "geometry/seams.h"
#include "geometry/sketch_writer.h"

namespace flenvik {

/// The bilinear patch over the grid's four flat corners, each moved outwards by 5 % of its
/// diagonal. Empty when they are not placed.
std::unique_ptr<ON_NurbsSurface> buildCornerPatch(const SampleGrid& grid);

/// The thinned image of a curve on the grid's surface.
Polyline flatImageOfCurve(const SampleGrid& grid, const ON_Curve& curve);

/// Both draw into the sketch that is open.
inline void drawPointListSpline(HostApp& app, const Polyline& points) {
  drawPolylineAsSpline(app, points);
}
inline void drawFlatImageOfCurve(HostApp& app, const SampleGrid& grid, const ON_Curve& curve) {
  drawPointListSpline(app, flatImageOfCurve(grid, curve));
}

/// A point that misses the sampled box, but lies within 0.001 of the seam, goes to the seam's other
/// side.
ON_2dPoint wrapIntoSampledBox(const SeamDomain& domain, const UvBox& sampled, ON_2dPoint uv);

}  // namespace flenvik
