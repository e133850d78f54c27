// Global curve interpolation. No command uses it.

#pragma once

#include "gapunfold/nurbsfit/matrix.h"
#include "gapunfold/nurbsfit/memory.h"
#include "gapunfold/nurbsfit/records.h"

namespace flenvik::nurbsfit {

enum ParameterMethod : short { kUniform = 1, kChordLength = 2, kCentripetal = 3 };

/// Parameters u[0..n] from 0 to 1 for points of the RecordKind `kind`. Control points are measured
/// in x and y only. Fails when the points span no length.
short fitParameters(const void* points, int n, short kind, short method, double* u);

/// The clamped knots for interpolating at u[0..n] with k derivatives at the start and l at the end.
/// `out` has room for the size that it gets, n + k + l + p + 1.
void averagedKnots(const double* u, int n, short p, int k, int l, KnotVector* out);

/// A curve of degree p through Q[0..n], with the derivatives Ds[1..k] at its start and De[1..l] at
/// its end. Needs k < p, l < p, and p at most n + k + l and kHighestDegree. `out` is empty, and
/// then allocated in `context`, or holds arrays that are large enough.
short N_FITGCH(const Pt* Q, int n, short p, const Pt* Ds, int k, const Pt* De, int l, short method,
               NCurve* out, QKMemContext* context);

}  // namespace flenvik::nurbsfit
