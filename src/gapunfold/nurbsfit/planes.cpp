/*
 * Intersects a line with a plane by measuring along unit vectors; a point is projected by
 * intersecting the line through it along the plane's normal.
 */
#include "gapunfold/nurbsfit/planes.h"

#include <cmath>

#include "gapunfold/nurbsfit/errors.h"
#include "gapunfold/nurbsfit/vectors.h"

namespace flenvik::nurbsfit {

short QKIsSectLinePlane(NLine line, NPlane plane, Pt* point, double* t, short* hit) {
  constexpr const char* kRoutine = "QKIsSectLinePlane";
  constexpr double kParallelCosine = 1e-12;

  Pt direction, normal;
  double lineLength, normalLength;
  if (MathBasicVectorNormalize(line.d, &direction, &lineLength) == kFailure) return kFailure;
  if (MathBasicVectorNormalize(plane.n, &normal, &normalLength) == kFailure) return kFailure;

  const double cosine = MathBasicVectorDot(direction, normal);
  // Both vectors have unit length, so the limit depends on the angle alone. A line lying in the
  // plane counts as parallel too.
  if (std::fabs(cosine) < kParallelCosine) {
    *hit = 0;
    return kSuccess;
  }

  const double height = MathBasicVectorDot(MathBasicVectorSub(plane.Q, line.P), normal);
  double distance;
  if (QKDivide(height, cosine, kRoutine, &distance) == kFailure) return kFailure;
  // Converts a distance into a multiple of line.d: 6 units along a d of length 2 gives t = 3.
  if (QKDivide(distance, lineLength, kRoutine, t) == kFailure) return kFailure;

  *hit = !line.bounded || (*t >= 0 && *t <= 1);
  if (*hit) *point = MathBasicPointAddScaled(line.P, distance, direction);
  return kSuccess;
}

short QKProjectPointOnPlane(NPlane plane, Pt point, Pt* foot) {
  double t;
  short hit;
  // Unbounded, so a negative t still hits.
  return QKIsSectLinePlane({.P = point, .d = plane.n, .bounded = 0}, plane, foot, &t, &hit);
}

}  // namespace flenvik::nurbsfit
