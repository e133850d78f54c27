#include "gapunfold/small_geometry.h"

#include <cmath>

namespace flenvik {

FrameTransforms frameTransforms(const ON_3dPoint& origin, const ON_3dVector& x,
                                const ON_3dVector& y, const ON_3dVector& z) {
  const ON_Xform frameToWorld(origin, x, y, z);
  return {frameToWorld, frameToWorld.Inverse()};
}

ON_3dPoint roundedToSinglePrecision(const ON_3dPoint& point) {
  // Without volatile, GCC 12.2 at -O2 vectorises x and y and drops their rounding.
  const volatile auto x = static_cast<float>(point.x);
  const volatile auto y = static_cast<float>(point.y);
  const volatile auto z = static_cast<float>(point.z);
  return ON_3dPoint(x, y, z);
}

double planeTriangleArea(const ON_2dPoint& a, const ON_2dPoint& b, const ON_2dPoint& c) {
  return std::abs(a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y)) / 2;
}

ON_BoundingBox enlargedBox(const ON_BoundingBox& box) {
  constexpr double kMargin = 0.1;
  const ON_3dVector margin = kMargin * box.Diagonal();
  return ON_BoundingBox(box.m_min - margin, box.m_max + margin);
}

}  // namespace flenvik
