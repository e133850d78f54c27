#include "gapunfold/nurbsfit/vectors.h"

#include <cmath>

#include "gapunfold/nurbsfit/errors.h"

namespace flenvik::nurbsfit {

double MathBasicVectorDot(Pt a, Pt b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

double MathBasicVectorLength(Pt v) { return std::sqrt(MathBasicVectorDot(v, v)); }

Pt MathBasicVectorSub(Pt a, Pt b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Pt MathBasicVectorScale(double s, Pt v) { return {s * v.x, s * v.y, s * v.z}; }

Pt MathBasicVectorCross(Pt a, Pt b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Pt MathBasicVectorCombine2(double a, Pt P, double b, Pt Q) {
  return MathBasicPointAddScaled(MathBasicVectorScale(a, P), b, Q);
}

Pt MathBasicVectorCombine4(double a, Pt P, double b, Pt Q, double c, Pt R, double d, Pt S) {
  const Pt firstThree = MathBasicPointAddScaled(MathBasicVectorCombine2(a, P, b, Q), c, R);
  return MathBasicPointAddScaled(firstThree, d, S);
}

double MathBasicPointDistance(Pt P, Pt Q) {
  return MathBasicVectorLength(MathBasicVectorSub(P, Q));
}

Pt MathBasicPointAddScaled(Pt P, double s, Pt v) {
  return {P.x + s * v.x, P.y + s * v.y, P.z + s * v.z};
}

short MathBasicVectorNormalize(Pt v, Pt* unit, double* length) {
  *length = MathBasicVectorLength(v);
  if (QKIsUnsafeOp(1, *length, kQuotient)) {
    *unit = {0, 0, 0};
    *length = 0;
    return QKFail(kZeroVector, "MathBasicVectorNormalize");
  }
  *unit = MathBasicVectorScale(1 / *length, v);
  return kSuccess;
}

short MathBasicVectorNormalizeRef(Pt* v) {
  const double length = MathBasicVectorLength(*v);
  if (QKIsUnsafeOp(1, length, kQuotient)) return QKFail(kZeroVector, "MathBasicVectorNormalizeRef");
  *v = MathBasicVectorScale(1 / length, *v);
  return kSuccess;
}

}  // namespace flenvik::nurbsfit
