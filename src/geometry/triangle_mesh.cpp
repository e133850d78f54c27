#include "geometry/triangle_mesh.h"

namespace flenvik {

TriangleCorners::TriangleCorners(const ON_3dPoint& vertex0, const ON_3dPoint& vertex1,
                                 const ON_3dPoint& vertex2, const ON_2dPoint& uv0,
                                 const ON_2dPoint& uv1, const ON_2dPoint& uv2, int faceIndex)
    : vertex0(vertex0),
      vertex1(vertex1),
      vertex2(vertex2),
      uv0(uv0),
      uv1(uv1),
      uv2(uv2),
      faceIndex(faceIndex) {}

ON_BoundingBox boxOfTriangle(const ON_3dPoint& a, const ON_3dPoint& b, const ON_3dPoint& c) {
  ON_BoundingBox box;
  box.Set(a, false);
  box.Set(b, true);
  box.Set(c, true);
  return box;
}

}  // namespace flenvik
