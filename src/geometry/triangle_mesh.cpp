/*
 * Grows a box from the first corner; `false` there discards earlier contents.
 */
#include "geometry/triangle_mesh.h"

namespace flenvik {

ON_BoundingBox boxOfTriangle(const ON_3dPoint& a, const ON_3dPoint& b, const ON_3dPoint& c) {
  ON_BoundingBox box;
  box.Set(a, false);
  box.Set(b, true);
  box.Set(c, true);
  return box;
}

}  // namespace flenvik
