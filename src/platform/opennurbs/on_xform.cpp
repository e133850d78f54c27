/*
 * Builds, combines, inverts and applies 4 x 4 transforms. Eigen does the products and the inverse
 * on views of m_xform. Points are multiplied with w = 1, so that translation counts, and vectors
 * with w = 0, so that it does not.
 */
#include "on_xform.h"

#include <Eigen/Core>
#include <Eigen/LU>

namespace {

using Matrix = Eigen::Matrix<double, 4, 4, Eigen::RowMajor>;

// The map shares m_xform's memory, so assigning to it changes the transform. RowMajor matches the
// array's layout.
Eigen::Map<Matrix> matrixOf(ON_Xform& xform) { return Eigen::Map<Matrix>(xform.m_xform[0]); }

Eigen::Map<const Matrix> matrixOf(const ON_Xform& xform) {
  return Eigen::Map<const Matrix>(xform.m_xform[0]);
}

}  // namespace

// Spells out the axes, because ON_3dVector::XAxis and the like belong to another source file and
// may be initialised later.
const ON_Xform ON_Xform::IdentityTransformation(ON_3dPoint(0, 0, 0), ON_3dVector(1, 0, 0),
                                                ON_3dVector(0, 1, 0), ON_3dVector(0, 0, 1));

ON_Xform::ON_Xform(const ON_3dPoint& origin, const ON_3dVector& x, const ON_3dVector& y,
                   const ON_3dVector& z)
    : m_xform{{x.x, y.x, z.x, origin.x},
              {x.y, y.y, z.y, origin.y},
              {x.z, y.z, z.z, origin.z},
              {0, 0, 0, 1}} {}

ON_Xform ON_Xform::Inverse() const {
  ON_Xform inverse;
  const Matrix inverted = matrixOf(*this).inverse();
  // If the inverse has an infinity or NaN, the default matrix is returned.
  if (inverted.allFinite()) matrixOf(inverse) = inverted;
  return inverse;
}

// For the plane z = 5 the origin becomes 5 - (-5) = 10, so z = 3 goes to -3 + 10 = 7. A zero
// normal gives the identity.
void ON_Xform::Mirror(ON_3dPoint pointOnPlane, ON_3dVector normal) {
  normal.Unitize();
  const auto reflect = [&](const ON_3dVector& v) {
    return v - 2 * ON_DotProduct(v, normal) * normal;
  };
  *this = ON_Xform(pointOnPlane - reflect(ON_3dVector(pointOnPlane)), reflect(ON_3dVector(1, 0, 0)),
                   reflect(ON_3dVector(0, 1, 0)), reflect(ON_3dVector(0, 0, 1)));
}

ON_Xform ON_Xform::operator*(const ON_Xform& first) const {
  ON_Xform product;
  matrixOf(product) = matrixOf(*this) * matrixOf(first);
  return product;
}

ON_4dPoint ON_Xform::operator*(const ON_4dPoint& p) const {
  const auto row = [&](int i) {
    return m_xform[i][0] * p.x + m_xform[i][1] * p.y + m_xform[i][2] * p.z + m_xform[i][3] * p.w;
  };
  return ON_4dPoint(row(0), row(1), row(2), row(3));
}

ON_3dPoint ON_Xform::operator*(const ON_3dPoint& p) const {
  const ON_4dPoint image = *this * ON_4dPoint(p.x, p.y, p.z, 1);
  return ON_3dPoint(image.x, image.y, image.z) / (image.w != 0 ? image.w : 1);
}

ON_3dVector ON_Xform::operator*(const ON_3dVector& v) const {
  const ON_4dPoint image = *this * ON_4dPoint(v.x, v.y, v.z, 0);
  return ON_3dVector(image.x, image.y, image.z);
}

void ON_3dPoint::Transform(const ON_Xform& xform) { *this = xform * *this; }
