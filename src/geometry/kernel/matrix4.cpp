/*
 * Builds affine matrices and applies them to points and vectors. Each builder ends in
 * `setColumns`, by way of `setFrame` or of `setRows`, which transposes first, so the storage order
 * is settled in one place. A point also takes the translation in the fourth column; a vector does
 * not.
 */
#include "geometry/kernel/matrix4.h"

#include <cmath>

namespace flenvik {
namespace {

/// A unitized axis whose squared length is below this was zero.
constexpr double kNoAxis = 0.01F;

Vec3 column(const Matrix4& matrix, size_t index) {
  return {matrix.m[4 * index], matrix.m[4 * index + 1], matrix.m[4 * index + 2]};
}

}  // namespace

Matrix4::Matrix4(bool identity) {
  if (identity) setIdentity();
}

void Matrix4::setRows(const Elements& rows) {
  Elements columns{};
  for (size_t r = 0; r < 4; ++r) {
    // The element at row 0, column 3 moves from index 3 to index 12.
    for (size_t c = 0; c < 4; ++c) columns[4 * c + r] = rows[4 * r + c];
  }
  setColumns(columns);
}

void Matrix4::setFrame(const Vec3& xAxis, const Vec3& yAxis, const Vec3& zAxis,
                       const Vec3& origin) {
  setColumns({xAxis.x, xAxis.y, xAxis.z, 0,  //
              yAxis.x, yAxis.y, yAxis.z, 0,  //
              zAxis.x, zAxis.y, zAxis.z, 0,  //
              origin.x, origin.y, origin.z, 1});
}

void Matrix4::setScale(const Vec3& factors) {
  setFrame({factors.x, 0, 0}, {0, factors.y, 0}, {0, 0, factors.z}, {});
}

void Matrix4::setTranslation(const Vec3& offset) {
  setFrame({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, offset);
}

void Matrix4::setRotation(const Vec3& axis, double angle) {
  if (angle == 0) return setIdentity();

  const Vec3 unit = axis.unitized();
  const auto [x, y, z] = unit.squaredLength() < kNoAxis ? Vec3(0, 0, 1) : unit;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double k = 1 - c;
  // Rodrigues' rotation formula. A quarter turn about z has c = 0, s = 1 and k = 1, so the first
  // column is (0, 1, 0): x turns into y.
  setRows({x * x * k + c, x * y * k - z * s, x * z * k + y * s, 0,  //
           x * y * k + z * s, y * y * k + c, y * z * k - x * s, 0,  //
           x * z * k - y * s, y * z * k + x * s, z * z * k + c, 0,  //
           0, 0, 0, 1});
}

Vec3 Matrix4::transformPoint(const Vec3& point) const {
  return transformVector(point) + column(*this, 3);
}

Vec3 Matrix4::transformVector(const Vec3& vector) const {
  // A weighted sum of the first three columns, which are the images of the unit vectors.
  return column(*this, 0) * vector.x + column(*this, 1) * vector.y + column(*this, 2) * vector.z;
}

}  // namespace flenvik
