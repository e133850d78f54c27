#pragma once

#include "on_point.h"

/// A 4 x 4 matrix that acts on column vectors.
class ON_Xform {
 public:
  /// Not the identity: it sends every point to the origin.
  ON_Xform() = default;

  /// Carries the world's frame to the given one. The axes are taken as they are.
  ON_Xform(const ON_3dPoint& origin, const ON_3dVector& x, const ON_3dVector& y,
           const ON_3dVector& z);

  static const ON_Xform IdentityTransformation;

  /// Finite, but without meaning, for a singular matrix.
  ON_Xform Inverse() const;

  /// Becomes the reflection in a plane. The normal may have any length.
  void Mirror(ON_3dPoint pointOnPlane, ON_3dVector normal);

  ON_Xform operator*(const ON_Xform& first) const;
  ON_3dPoint operator*(const ON_3dPoint& p) const;
  ON_3dVector operator*(const ON_3dVector& v) const;
  ON_4dPoint operator*(const ON_4dPoint& p) const;

  double m_xform[4][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}};
};
