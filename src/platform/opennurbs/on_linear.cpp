/*
 * Projects points onto planes and finds where a line meets a plane or comes nearest to another
 * line, as parameters for ON_Line::PointAt().
 */
#include "on_linear.h"

#include <limits>

const ON_Plane ON_xy_plane;

ON_3dPoint ON_Plane::ClosestPointTo(ON_3dPoint point) const {
  return PointAt(ON_DotProduct(point - origin, xaxis), ON_DotProduct(point - origin, yaxis));
}

bool ON_Intersect(const ON_Line& line, const ON_Plane& plane, double* t) {
  const double a = plane.DistanceTo(line.from);
  const double b = plane.DistanceTo(line.to);
  // The signed distance changes linearly from a to b, so 3 and -1 meet at t = 3 / 4.
  const bool meets = a != b && std::isfinite(a / (a - b));
  *t = meets ? a / (a - b) : 0.5;
  return meets;
}

bool ON_Intersect(const ON_Line& lineA, const ON_Line& lineB, double* a, double* b) {
  const ON_3dVector alongA = lineA.Direction();
  const ON_3dVector alongB = lineB.Direction();
  const ON_3dVector normal = ON_CrossProduct(alongA, alongB);
  const double squared = normal.LengthSquared();
  // squared is |A|²|B|²sin², so the limit is on the angle alone: a sine of about 1.5e-8.
  const double noise =
      std::numeric_limits<double>::epsilon() * alongA.LengthSquared() * alongB.LengthSquared();
  if (!(squared > noise)) return false;

  const ON_3dVector offset = lineB.from - lineA.from;
  *a = ON_DotProduct(ON_CrossProduct(offset, alongB), normal) / squared;
  *b = ON_DotProduct(ON_CrossProduct(offset, alongA), normal) / squared;
  return true;
}
