// What the table of shapes is built with. Lengths are millimetres, angles degrees.

#pragma once

#include <Geom_Surface.hxx>
#include <TopoDS_Face.hxx>
#include <functional>
#include <gp_Ax2.hxx>
#include <vector>

#include "standin/geometry/range.h"

namespace flenvik::test {

using Faces = std::vector<TopoDS_Face>;
using SurfaceHandle = Handle(Geom_Surface);

double radians(double degrees);

/// The range of an angle, in radians.
standin::Range arc(double fromDegrees, double toDegrees);

/// A cubic B-spline surface over the unit square, whose control points `point` gives.
SurfaceHandle bSplineSurface(int countU, int countV,
                             const std::function<gp_Pnt(double u, double v)>& point);

TopoDS_Face patch(const SurfaceHandle& surface, standin::Range u, standin::Range v);

/// The patch as two faces that meet at the middle of `u`.
Faces patchInTwo(const SurfaceHandle& surface, standin::Range u, standin::Range v);

TopoDS_Face polygon(const std::vector<gp_Pnt>& corners);

/// In the XY plane.
TopoDS_Face rectangle(standin::Range x, standin::Range y);
TopoDS_Face disc(double radius);

/// What is left of the face by a drill that starts at the origin of `axis`.
TopoDS_Face drilled(const TopoDS_Face& face, const gp_Ax2& axis, double radius);

/// What is left of the face without `part`: a solid, or a face on the same surface.
TopoDS_Face without(const TopoDS_Face& face, const TopoDS_Shape& part);

/// One shape in which touching faces share their edges. The faces keep their order.
TopoDS_Shape sew(const Faces& faces);

}  // namespace flenvik::test
