#pragma once

#include "gapunfold/nurbsfit/records.h"

namespace flenvik::nurbsfit {

double MathBasicVectorDot(Pt a, Pt b);
double MathBasicVectorLength(Pt v);
Pt MathBasicVectorSub(Pt a, Pt b);
Pt MathBasicVectorScale(double s, Pt v);
Pt MathBasicVectorCross(Pt a, Pt b);

/// a P + b Q, and a P + b Q + c R + d S.
Pt MathBasicVectorCombine2(double a, Pt P, double b, Pt Q);
Pt MathBasicVectorCombine4(double a, Pt P, double b, Pt Q, double c, Pt R, double d, Pt S);

double MathBasicPointDistance(Pt P, Pt Q);

/// P + s v.
Pt MathBasicPointAddScaled(Pt P, double s, Pt v);

/// A vector without a direction reports kZeroVector and fails; both results are then zero.
short MathBasicVectorNormalize(Pt v, Pt* unit, double* length);

/// The same in place; on failure v stays as it was.
short MathBasicVectorNormalizeRef(Pt* v);

}  // namespace flenvik::nurbsfit
