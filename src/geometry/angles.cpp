#include "geometry/angles.h"

namespace flenvik {

std::optional<double> angleBetween(ON_3dVector a, ON_3dVector b) {
  if (!a.Unitize() || !b.Unitize()) return std::nullopt;
  const double cosine = ON_DotProduct(a, b);
  return cosine < -1 ? kShortPi : clampedAcos(cosine);
}

double orientedAngle(const ON_3dVector& a, const ON_3dVector& b, const ON_3dVector& normal) {
  constexpr double kParallelSine = 1e-5;
  const ON_3dVector from = unitized(a);
  const ON_3dVector to = unitized(b);
  const double angle = clampedAcos(ON_DotProduct(from, to));
  const ON_3dVector turn = ON_CrossProduct(from, to);
  const bool clockwise = turn.Length() >= kParallelSine && ON_DotProduct(turn, normal) < 0;
  return clockwise ? 2 * kShortPi - angle : angle;
}

}  // namespace flenvik
