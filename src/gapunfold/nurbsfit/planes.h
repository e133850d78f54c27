#pragma once

#include "gapunfold/nurbsfit/records.h"

namespace flenvik::nurbsfit {

/// A miss is no failure. For a parallel line only `hit` is written; for a segment that ends before
/// the plane, `hit` and `t`.
short QKIsSectLinePlane(NLine line, NPlane plane, Pt* point, double* t, short* hit);

/// Writes `foot` only on success.
short QKProjectPointOnPlane(NPlane plane, Pt point, Pt* foot);

}  // namespace flenvik::nurbsfit
