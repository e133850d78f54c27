#include "on_point.h"

#include <array>

const ON_3dVector ON_3dVector::ZeroVector(0, 0, 0);
const ON_3dVector ON_3dVector::XAxis(1, 0, 0);
const ON_3dVector ON_3dVector::YAxis(0, 1, 0);
const ON_3dVector ON_3dVector::ZAxis(0, 0, 1);
const ON_3dPoint ON_3dPoint::Origin(0, 0, 0);

bool ON_3dVector::Unitize() {
  const double length = Length();
  if (!(length > 0) || std::isinf(length)) {
    *this = {0, 0, 0};
    return false;
  }
  *this = {x / length, y / length, z / length};
  return true;
}

bool ON_3dVector::PerpendicularTo(const ON_3dVector& v) {
  // Turn v by a right angle in the plane of its two largest coordinates. The earlier axis wins a
  // tie.
  std::array axes{0, 1, 2};
  std::ranges::stable_sort(axes, [&](int a, int b) { return std::abs(v[a]) > std::abs(v[b]); });
  const double largest = v[axes[0]];
  ON_3dVector turned(0, 0, 0);
  turned[axes[0]] = -v[axes[1]];
  turned[axes[1]] = largest;
  *this = turned;
  return largest != 0;
}
