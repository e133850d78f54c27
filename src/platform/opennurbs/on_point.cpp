#include "on_point.h"

const ON_3dVector ON_3dVector::ZeroVector(0, 0, 0);
const ON_3dVector ON_3dVector::XAxis(1, 0, 0);
const ON_3dVector ON_3dVector::YAxis(0, 1, 0);
const ON_3dVector ON_3dVector::ZAxis(0, 0, 1);
const ON_3dPoint ON_3dPoint::Origin(0, 0, 0);

bool ON_3dVector::PerpendicularTo(const ON_3dVector& v) {
  // Turn v by a right angle in the plane of its two largest coordinates.
  const auto larger = [&](int a, int b) { return std::abs(v[b]) > std::abs(v[a]) ? b : a; };
  const int first = larger(larger(0, 1), 2);
  const int second = larger((first + 1) % 3, (first + 2) % 3);
  ON_3dVector turned(0, 0, 0);
  turned[first] = -v[second];
  turned[second] = v[first];
  *this = turned;
  return turned[second] != 0;
}
