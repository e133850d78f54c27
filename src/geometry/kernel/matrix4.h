#pragma once

#include <array>

#include "geometry/kernel/vec3.h"

namespace flenvik {

/// An affine transformation. The bottom row is stored but never applied.
struct Matrix4 {
  using Elements = std::array<double, 16>;

  /// The identity, or all zero.
  explicit Matrix4(bool identity);
  Matrix4(const Vec3& axis, double angle) { setRotation(axis, angle); }

  void setIdentity() { setScale({1, 1, 1}); }
  void setColumns(const Elements& columns) { m = columns; }
  void setRows(const Elements& rows);
  /// Maps the unit vectors to the three axes, and the origin to `origin`.
  void setFrame(const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis, const Vec3& origin);
  void setScale(const Vec3& factors);
  void setTranslation(const Vec3& offset);
  /// By the right-hand rule about an axis through the origin, in radians. A zero axis means z.
  void setRotation(const Vec3& axis, double angle);

  Vec3 transformPoint(const Vec3& point) const;
  Vec3 transformVector(const Vec3& vector) const;

  Elements m{};  ///< Column by column: row r of column c is m[4c + r].
};

}  // namespace flenvik
