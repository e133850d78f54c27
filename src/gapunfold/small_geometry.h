// Conveniences for work in the best-fit frame.

#pragma once

#include <opennurbs.h>

#include <concepts>

namespace flenvik {

struct FrameTransforms {
  ON_Xform frameToWorld;
  ON_Xform worldToFrame;
};

FrameTransforms frameTransforms(const ON_3dPoint& origin, const ON_3dVector& x,
                                const ON_3dVector& y, const ON_3dVector& z);

inline double pointDistance(const ON_3dPoint& a, const ON_3dPoint& b) { return a.DistanceTo(b); }

/// The point as the host's tessellation would hold it.
ON_3dPoint roundedToSinglePrecision(const ON_3dPoint& point);

/// An index below 0 gives x, and one above 2 gives z.
double* coordinateAddress(ON_3dPoint& point, std::integral auto index) {
  if (index < 1) return &point.x;
  return index < 2 ? &point.y : &point.z;
}

double coordinateAt(ON_3dPoint point, std::integral auto index) {
  return *coordinateAddress(point, index);
}

/// Never negative.
double planeTriangleArea(const ON_2dPoint& a, const ON_2dPoint& b, const ON_2dPoint& c);

/// Moves both corners outwards by a tenth of the diagonal.
ON_BoundingBox enlargedBox(const ON_BoundingBox& box);

}  // namespace flenvik
