// Between the kernel's millimetres and the metres of the host interfaces. Parameters are never
// scaled, so a derivative is scaled like a point.

#pragma once

#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>

#include "standin/geometry/point.h"

namespace standin {

inline double toMetres(double millimetres) { return millimetres / kMillimetresPerMetre; }

inline gp_Pnt fromMetres(double x, double y, double z) {
  return gp_XYZ(x, y, z) * kMillimetresPerMetre;
}

inline void writeMetres(const gp_XYZ& millimetres, double* values) {
  for (int i = 0; i < 3; ++i) values[i] = toMetres(millimetres.Coord(i + 1));
}

inline void writeDirection(const gp_Dir& direction, double* values) {
  direction.Coord(values[0], values[1], values[2]);
}

inline Point toPoint(const gp_XYZ& xyz) { return {xyz.X(), xyz.Y(), xyz.Z()}; }
inline gp_Pnt toKernel(const Point& point) { return {point.x, point.y, point.z}; }

}  // namespace standin
