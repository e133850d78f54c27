#pragma once

#include <TopoDS_Face.hxx>
#include <vector>

#include "standin/geometry/surface.h"

namespace standin {

/// The corners of the face's triangles in metres, counter-clockwise from outside. They stray from
/// `surface`, which is the face's own, by about `tolerance` millimetres.
std::vector<float> tessellate(const TopoDS_Face& face, Surface& surface, double tolerance);

}  // namespace standin
