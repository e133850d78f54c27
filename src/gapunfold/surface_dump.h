// The diagnostic file of the gap command.

#pragma once

#include <opennurbs.h>

#include <iosfwd>

namespace flenvik {

/// Replaces the file by the surface's grid. Its folder is never created: without it, nothing is
/// written.
void dumpSurfaceGrid(const ON_NurbsSurface& surface);

/// 101 x 101 points at equal parameter steps, one on each line; v runs fastest.
void writeSurfaceGrid(std::ostream& out, const ON_NurbsSurface& surface);

/// "x,y,z"
std::ostream& writePoint(std::ostream& out, const ON_3dPoint& point);

}  // namespace flenvik
