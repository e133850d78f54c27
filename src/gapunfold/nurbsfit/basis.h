// B-spline basis functions of degree p. These routines, like all the curve routines, report
// nothing: they only return kSuccess or kFailure.

#pragma once

#include "gapunfold/nurbsfit/records.h"

namespace flenvik::nurbsfit {

constexpr short kHighestDegree = 17;

/// The span to which a parameter on a knot belongs.
enum SpanMode : short {
  kSpanAfterKnot = 1,   ///< U[span] <= u < U[span + 1]
  kSpanBeforeKnot = 2,  ///< U[span] < u <= U[span + 1]
};

/// Finds the span of u. Fails outside the domain, U[p] to U[m - p].
short N_KNTFSP(const KnotVector* knots, short p, double u, short mode, int* span);

/// N[0..p] are the functions span - p to span, the only ones that are not zero at u. Fails for a
/// degree above kHighestDegree.
short basisFunctions(const KnotVector* knots, short p, double u, short mode, double* N, int* span);

/// ders[j][0..p] are the j-th derivatives of those functions, for j = 0..k.
short basisFunctionDerivatives(const KnotVector* knots, short p, double u, short mode, int k,
                               double** ders, int* span);

}  // namespace flenvik::nurbsfit
