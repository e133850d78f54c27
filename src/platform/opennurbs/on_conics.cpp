#include "on_conics.h"

namespace {

/// Half the digits of a double: what is left of them at a tangency.
constexpr double kSqrtEpsilon = 1.490116119385e-8;

/// The sine below which a turn through three points is only rounding.
constexpr double kStraightSine = 1e-13;

/// The parameter, in [0, π/2], of the point of an ellipse nearest to (x, y), both not negative.
/// The distance falls and then rises over that quarter, so bisect on its slope.
double nearestInFirstQuadrant(double a, double b, double x, double y) {
  constexpr int kHalvings = 60;
  double low = 0;
  double high = ON_PI / 2;
  for (int i = 0; i < kHalvings; ++i) {
    const double t = 0.5 * (low + high);
    const double sine = std::sin(t);
    const double cosine = std::cos(t);
    const double slope = (b * b - a * a) * sine * cosine + a * x * sine - b * y * cosine;
    (slope < 0 ? low : high) = t;
  }
  return low;
}

}  // namespace

ON_Arc::ON_Arc(const ON_3dPoint& start, const ON_3dPoint& inner, const ON_3dPoint& end) {
  const ON_3dVector a = start - inner;
  const ON_3dVector b = end - inner;
  const ON_3dVector normal = ON_CrossProduct(a, b);
  if (!(normal.Length() > kStraightSine * a.Length() * b.Length())) return;

  const ON_3dVector toCenter =
      ON_CrossProduct(a.LengthSquared() * b - b.LengthSquared() * a, normal) /
      (2 * normal.LengthSquared());
  center = inner + toCenter;
  radius = toCenter.Length();
}

bool ON_Ellipse::ClosestPointTo(const ON_3dPoint& point, double* t) const {
  const double x = ON_DotProduct(point - plane.origin, plane.xaxis);
  const double y = ON_DotProduct(point - plane.origin, plane.yaxis);
  double angle = nearestInFirstQuadrant(radius[0], radius[1], std::abs(x), std::abs(y));
  if (x < 0) angle = ON_PI - angle;
  if (y < 0) angle = angle > kSqrtEpsilon ? 2 * ON_PI - angle : 0;
  *t = angle;
  return true;
}

int ON_Intersect(const ON_Line& line, const ON_Sphere& sphere, ON_3dPoint& a, ON_3dPoint& b) {
  const ON_3dPoint foot = line.ClosestPointTo(sphere.Center());
  const double distance = foot.DistanceTo(sphere.Center());
  if (!(distance < sphere.radius * (1 - kSqrtEpsilon))) {
    a = b = foot;
    return 0;
  }
  ON_3dVector along = line.Direction();
  along.Unitize();
  const double halfChord = std::sqrt(sphere.radius * sphere.radius - distance * distance);
  a = foot - halfChord * along;
  b = foot + halfChord * along;
  return 2;
}
