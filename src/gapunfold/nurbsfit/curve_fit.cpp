/*
 * Interpolates points, and optionally end derivatives, by solving one linear equation for each
 * control point. N_FITGCH checks the sizes and prepares the output, then interpolate chooses
 * parameters, derives knots from them, fills a banded matrix and solves it. That order matters:
 * the basis functions in the matrix are evaluated on the knots already written into the output
 * curve. Sizes such as n and m are last indices, not counts.
 */
#include "gapunfold/nurbsfit/curve_fit.h"

#include <algorithm>
#include <cmath>

#include "gapunfold/nurbsfit/basis.h"
#include "gapunfold/nurbsfit/errors.h"
#include "gapunfold/nurbsfit/vectors.h"

namespace flenvik::nurbsfit {
namespace {

// Compared with the sum of the steps, which for kCentripetal are square roots of chords rather
// than lengths.
constexpr double kLeastTotalLength = 1e-12;

// Control points are taken as stored: z is dropped and x and y are not divided by w.
Pt measuredPoint(const void* points, short kind, int i) {
  if (kind == kPtRecords) return static_cast<const Pt*>(points)[i];
  const CPt& point = static_cast<const CPt*>(points)[i];
  return {point.x, point.y, 0};
}

short prepareCurve(NCurve* out, int n, short p, QKMemContext* context) {
  const int m = n + p + 1;
  if (!QKIsCurveEmpty(out)) {
    // In a curve that already has arrays, n and m serve as the capacity. They are then
    // overwritten, so a curve reused for a smaller fit counts as only that large the next time.
    if (out->pol->n < n || out->U->m < m) return kFailure;
    out->pol->n = n;
    out->p = p;
    out->U->m = m;
    return kSuccess;
  }
  // Each request depends on the one before, so the last pointer alone tells whether all succeeded.
  // On failure `out` is still untouched.
  CPolygon* polygon = getPolygonHeader(context);
  CPt* points = polygon ? getCPtArray(n, context) : nullptr;
  KnotVector* knots = points ? getKnotVectorHeader(context) : nullptr;
  double* values = knots ? S_GETR1D(m, context) : nullptr;
  if (!values) return kFailure;
  *polygon = {n, points};
  QKMakeKnotVector(knots, m, values);
  *out = {polygon, p, knots};
  return kSuccess;
}

/// What the curve must meet.
struct Conditions {
  // Q is read from 0 to n, but Ds and De from index 1, since order 0 at either end is the point
  // itself.
  const Pt* Q;
  int n;
  const Pt* Ds;
  int k;
  const Pt* De;
  int l;
};

/// The linear system for a curve's control points, filled row by row.
struct Equations {
  const NCurve* curve;
  NMatrix matrix;
  Pt* rightSides;
  double** basis;  ///< Room for the basis functions and their derivatives at one parameter.
  int rowCount;
};

/// Adds the row that gives the curve's derivative of that order, or its point, the value at u.
short addEquation(Equations* equations, double u, int order, Pt value) {
  const KnotVector* knots = equations->curve->U;
  const short p = equations->curve->p;
  double** basis = equations->basis;
  int span;
  const short found =
      order == 0 ? basisFunctions(knots, p, u, kSpanAfterKnot, basis[0], &span)
                 : basisFunctionDerivatives(knots, p, u, kSpanAfterKnot, order, basis, &span);
  if (found == kFailure) return kFailure;

  const int row = equations->rowCount++;
  for (int j = 0; j <= p; ++j) {
    // At a clamped end most functions vanish, and their columns may lie outside the band; skipping
    // zeros keeps them from failing the fit.
    if (basis[order][j] == 0) continue;
    // Only repeated points push a coefficient out of the band, and no curve fits those.
    double* element = matrixElement(&equations->matrix, row, span - p + j);
    if (!element) return kFailure;
    *element = basis[order][j];
  }
  equations->rightSides[row] = value;
  return kSuccess;
}

/// The order of the rows keeps every coefficient within p - 1 columns of the diagonal.
short addEquations(Equations* equations, const Conditions& given, const double* u) {
  // With p = 3, n = 4 and k = l = 1 the rows are Q[0], Ds[1], Q[1], Q[2], Q[3], De[1], Q[4]: seven
  // rows for seven control points. The end derivatives run from high order to low because the one
  // of order o reaches back to column last - o, which is then its own diagonal.
  for (int order = 0; order <= given.k; ++order) {
    const Pt value = order == 0 ? given.Q[0] : given.Ds[order];
    if (addEquation(equations, u[0], order, value) == kFailure) return kFailure;
  }
  for (int i = 1; i < given.n; ++i) {
    if (addEquation(equations, u[i], 0, given.Q[i]) == kFailure) return kFailure;
  }
  for (int order = given.l; order >= 0; --order) {
    const Pt value = order == 0 ? given.Q[given.n] : given.De[order];
    if (addEquation(equations, u[given.n], order, value) == kFailure) return kFailure;
  }
  return kSuccess;
}

short interpolate(const Conditions& given, short method, const NCurve* out, QKMemContext* scratch) {
  const int last = out->pol->n;
  // The diagonal and p - 1 columns on each side, so 5 for a cubic.
  const int band = 2 * out->p - 1;
  double* u = S_GETR1D(given.n, scratch);
  Equations equations{
      .curve = out,
      .matrix = {last, last, S_GETR2D(last, band - 1, scratch), kBandedMatrix, band},
      .rightSides = getPtArray(last, scratch),
      .basis = S_GETR2D(out->p, out->p, scratch),
      .rowCount = 0};
  if (!u || !equations.matrix.a || !equations.rightSides || !equations.basis) return kFailure;

  if (fitParameters(given.Q, given.n, kPtRecords, method, u) == kFailure) return kFailure;
  // Must come before addEquations, which reads these knots through equations.curve.
  averagedKnots(u, given.n, out->p, given.k, given.l, out->U);

  // addEquation writes only nonzero coefficients, while the elimination reads the whole band.
  for (int row = 0; row <= last; ++row) std::fill_n(equations.matrix.a[row], band, 0.0);
  if (addEquations(&equations, given, u) == kFailure) return kFailure;
  if (M_LUDCMP(&equations.matrix) == kFailure) return kFailure;
  return M_FORBAC(&equations.matrix, equations.rightSides, kPtRecords, out->pol->Pw, scratch);
}

}  // namespace

short fitParameters(const void* points, int n, short kind, short method, double* u) {
  if (n < 1 || (kind != kPtRecords && kind != kCPtRecords)) return kFailure;
  u[0] = 0;
  if (method == kUniform) {
    for (int i = 1; i <= n; ++i) u[i] = static_cast<double>(i) / n;
    return kSuccess;
  }
  if (method != kChordLength && method != kCentripetal) return kFailure;

  // Until the total is known, u holds the steps.
  double total = 0;
  // Steps of length 1 and 4 give the parameters 0, 0.2, 1 by chord length, but 0, 1/3, 1 by
  // kCentripetal, whose steps are 1 and 2.
  for (int i = 1; i <= n; ++i) {
    const double chord =
        MathBasicPointDistance(measuredPoint(points, kind, i - 1), measuredPoint(points, kind, i));
    u[i] = method == kCentripetal ? std::sqrt(chord) : chord;
    total += u[i];
  }
  // Written as a negation so that a NaN total fails too.
  if (!(total > kLeastTotalLength)) return kFailure;
  // Going upwards, u[i - 1] is already a parameter while u[i] is still a step.
  for (int i = 1; i < n; ++i) u[i] = u[i - 1] + u[i] / total;
  // Set rather than summed, so that rounding cannot leave the end off 1.
  u[n] = 1;
  return kSuccess;
}

// Each inner knot is the mean of p consecutive parameters, with the window cut off at the ends.
// For p = 3, k = l = 1 and u = 0, 0.2, 0.5, 0.7, 1 the windows start at 0, 1 and 2 and give about
// 0.233, 0.467 and 0.733. With four knots at each end that makes 11, so m = 10. When p equals n +
// k + l there is no inner knot.
void averagedKnots(const double* u, int n, short p, int k, int l, KnotVector* out) {
  double* next = std::fill_n(out->U, p + 1, u[0]);
  for (int start = 1 - k; start <= n + l - p; ++start) {
    const int first = std::max(0, start);
    const int last = std::min(n, start + p - 1);
    double sum = 0;
    for (int j = first; j <= last; ++j) sum += u[j];
    *next++ = sum / (last - first + 1);
  }
  std::fill_n(next, p + 1, u[n]);
  out->m = n + k + l + p + 1;
}

short N_FITGCH(const Pt* Q, int n, short p, const Pt* Ds, int k, const Pt* De, int l, short method,
               NCurve* out, QKMemContext* context) {
  // Tested before prepareCurve, which may already resize `out`. A failure after that can leave it
  // with new sizes and knots but no matching points.
  if (n < 1 || p < 1 || p > kHighestDegree || p > n + k + l) return kFailure;
  if (k < 0 || k >= p || l < 0 || l >= p) return kFailure;
  if (prepareCurve(out, n + k + l, p, context) == kFailure) return kFailure;

  // Work arrays get a context of their own, freed on success and failure alike, while the curve's
  // arrays stay in the caller's `context`.
  QKMemContext scratch;
  QKInitMemContext(&scratch);
  const short result = interpolate({Q, n, Ds, k, De, l}, method, out, &scratch);
  QKFreeMemContext(&scratch);
  return result;
}

}  // namespace flenvik::nurbsfit
