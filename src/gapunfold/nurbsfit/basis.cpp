#include "gapunfold/nurbsfit/basis.h"

#include "gapunfold/nurbsfit/errors.h"
#include "gapunfold/nurbsfit/memory.h"

namespace flenvik::nurbsfit {
namespace {

/// One step of the Cox-de Boor recurrence: from the functions of degree j - 1 on the span to those
/// of degree j. The two arrays may be the same.
void raiseDegree(const double* U, int span, double u, int j, const double* lower, double* raised) {
  double carried = 0;
  for (int r = 0; r < j; ++r) {
    const double right = U[span + r + 1] - u;
    const double left = u - U[span + 1 - j + r];
    const double share = lower[r] / (right + left);
    raised[r] = carried + right * share;
    carried = left * share;
  }
  raised[j] = carried;
}

/// The same step for derivatives, in place: from some derivative of the functions of degree j - 1
/// to the next derivative of those of degree j.
void raiseDerivative(const double* U, int span, int j, double* values) {
  double carried = 0;
  for (int r = 0; r < j; ++r) {
    const double share = j * values[r] / (U[span + r + 1] - U[span + 1 - j + r]);
    values[r] = carried - share;
    carried = share;
  }
  values[j] = carried;
}

}  // namespace

short N_KNTFSP(const KnotVector* knots, short p, double u, short mode, int* span) {
  if (mode != kSpanAfterKnot && mode != kSpanBeforeKnot) return kFailure;
  const double* U = knots->U;
  int low = p;
  int high = knots->m - p;
  // Below the domain's first knot no span holds u, and the search would never end.
  if (p < 0 || low >= high || !(U[low] <= u && u <= U[high])) return kFailure;

  while (high - low > 1) {
    const int middle = (low + high) / 2;
    const bool isBelow = mode == kSpanAfterKnot ? u < U[middle] : u <= U[middle];
    if (isBelow) {
      high = middle;
    } else {
      low = middle;
    }
  }
  *span = low;
  return kSuccess;
}

short basisFunctions(const KnotVector* knots, short p, double u, short mode, double* N, int* span) {
  if (p > kHighestDegree || N_KNTFSP(knots, p, u, mode, span) == kFailure) return kFailure;

  const bool atStart = u == knots->U[p];
  if (atStart || u == knots->U[knots->m - p]) {
    for (int j = 0; j <= p; ++j) N[j] = 0;
    N[atStart ? 0 : p] = 1;
    *span = atStart ? p : knots->m - p - 1;
    return kSuccess;
  }
  N[0] = 1;
  for (int j = 1; j <= p; ++j) raiseDegree(knots->U, *span, u, j, N, N);
  return kSuccess;
}

short basisFunctionDerivatives(const KnotVector* knots, short p, double u, short mode, int k,
                               double** ders, int* span) {
  if (N_KNTFSP(knots, p, u, mode, span) == kFailure) return kFailure;

  QKMemContext scratch;
  QKInitMemContext(&scratch);
  double** ofDegree = S_GETR2D(p, p, &scratch);
  if (!ofDegree) return kFailure;
  ofDegree[0][0] = 1;
  for (int j = 1; j <= p; ++j) raiseDegree(knots->U, *span, u, j, ofDegree[j - 1], ofDegree[j]);

  // Each derivative costs a degree, so those beyond p are zero.
  for (int order = 0; order <= k; ++order) {
    const int degree = p - order;
    for (int r = 0; r <= p; ++r) ders[order][r] = r <= degree ? ofDegree[degree][r] : 0;
    if (degree < 0) continue;
    for (int j = degree + 1; j <= p; ++j) raiseDerivative(knots->U, *span, j, ders[order]);
  }
  QKFreeMemContext(&scratch);
  return kSuccess;
}

}  // namespace flenvik::nurbsfit
