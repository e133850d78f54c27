#pragma once

#include <TopoDS_Face.hxx>
#include <vector>

#include "standin/geometry/surface.h"

namespace standin {

/// 0.1 mm; less for a face under 100 mm across, more for one over 5 m.
double usualMeshTolerance(const TopoDS_Face& face);

/// The corners of the face's triangles in metres, counter-clockwise from outside. They stray from
/// `surface`, which is the face's own, by about `tolerance` millimetres.
std::vector<float> tessellate(const TopoDS_Face& face, Surface& surface, double tolerance);

}  // namespace standin
