#pragma once

#include <string>
#include <vector>

#include "standin/document/spline.h"

namespace standin {

struct Sketch {
  std::string name;

  /// The points that each spline passes through, in model space, in millimetres.
  std::vector<Polyline> splines;

  bool open = true;

  /// False once a spline was drawn with direct creation off: it might have snapped to something.
  bool drawnDirectly = true;
};

/// The splines' points in the sketch's own plane; z is what is left, the distance from that plane.
/// A sketch that is parallel to the XY plane keeps its x and y.
std::vector<Polyline> inOwnPlane(const Sketch& sketch);

/// A box with sides along the axes of a sketch's own plane.
struct Extent {
  Point low;
  Point high;

  double width() const { return high.x - low.x; }
  double height() const { return high.y - low.y; }
};

/// The size of the pattern, measured on its splines.
Extent extentOf(const Sketch& sketch);

}  // namespace standin
