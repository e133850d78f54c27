/*
 * Solves square linear systems, full or banded, by LU factors. M_LUDCMP overwrites the matrix with
 * its factors, and M_FORBAC then uses them for any number of right sides, so it must run second.
 * No rows are exchanged: fill stays within the band and the right sides keep their order, but a
 * small pivot means failure even where an exchange would help. Rows and columns are last indices.
 */
#include "gapunfold/nurbsfit/matrix.h"

#include <algorithm>
#include <cmath>

#include "gapunfold/nurbsfit/errors.h"
#include "gapunfold/nurbsfit/vectors.h"

namespace flenvik::nurbsfit {
namespace {

// An absolute bound, not scaled to the matrix, so multiplying all coefficients by a small factor
// can turn success into failure.
constexpr double kLeastPivot = 1e-9;

bool isSquare(const NMatrix* matrix) {
  return matrix->rows == matrix->cols &&
         (matrix->kind == kFullMatrix || matrix->kind == kBandedMatrix);
}

/// The first and the last stored column of row i. They also bound the stored rows of column i.
int firstOf(const NMatrix* matrix, int i) {
  return matrix->kind == kBandedMatrix ? std::max(0, i - matrix->band / 2) : 0;
}

int lastOf(const NMatrix* matrix, int i) {
  return matrix->kind == kBandedMatrix ? std::min(matrix->cols, i + matrix->band / 2)
                                       : matrix->cols;
}

double& at(const NMatrix* matrix, int i, int j) {
  // A banded row stores its diagonal at band / 2: with band 5, element (4, 3) is a[4][1].
  return matrix->a[i][matrix->kind == kBandedMatrix ? j - i + matrix->band / 2 : j];
}

bool isUsablePivot(double pivot) { return std::fabs(pivot) >= kLeastPivot; }

/// Takes from element (i, j) what the factors found so far contribute to it.
void eliminate(const NMatrix* matrix, int i, int j) {
  double sum = 0;
  // Below this start one of the two factors lies outside the band and is zero, with no storage to
  // read.
  for (int t = firstOf(matrix, std::max(i, j)); t < std::min(i, j); ++t) {
    sum += at(matrix, i, t) * at(matrix, t, j);
  }
  at(matrix, i, j) -= sum;
}

Pt addScaled(Pt P, double s, Pt v) { return MathBasicPointAddScaled(P, s, v); }
CPt addScaled(CPt P, double s, CPt v) {
  return {P.x + s * v.x, P.y + s * v.y, P.z + s * v.z, P.w + s * v.w};
}

CPt toControlPoint(Pt P) { return {P.x, P.y, P.z, 1}; }
CPt toControlPoint(CPt P) { return P; }

/// Forward, then back substitution, in `work`. Fails when there was no memory for that.
template <class Point>
short substitute(const NMatrix* lu, const Point* rightSides, Point* work, CPt* out) {
  if (!work) return kFailure;
  for (int i = 0; i <= lu->rows; ++i) {
    work[i] = rightSides[i];
    // The lower factor's diagonal of ones is not stored, so this pass needs no division.
    for (int j = firstOf(lu, i); j < i; ++j) work[i] = addScaled(work[i], -at(lu, i, j), work[j]);
  }
  for (int i = lu->rows; i >= 0; --i) {
    if (!isUsablePivot(at(lu, i, i))) return kFailure;
    for (int j = i + 1; j <= lastOf(lu, i); ++j) {
      work[i] = addScaled(work[i], -at(lu, i, j), work[j]);
    }
    work[i] = addScaled(Point{}, 1 / at(lu, i, i), work[i]);
    // Points without a weight get weight 1. Rows are written from the last up, so a bad pivot can
    // leave `out` partly filled.
    out[i] = toControlPoint(work[i]);
  }
  return kSuccess;
}

}  // namespace

double* matrixElement(const NMatrix* matrix, int i, int j) {
  return j >= firstOf(matrix, i) && j <= lastOf(matrix, i) ? &at(matrix, i, j) : nullptr;
}

short M_LUDCMP(NMatrix* matrix) {
  if (!isSquare(matrix)) return kFailure;
  for (int i = 0; i <= matrix->rows; ++i) {
    // Row i of the upper factor comes first, since the column below divides by its pivot. The rows
    // 4, 2 and 2, 3 become 4, 2 and 0.5, 2: the multiplier is 2 / 4 and the last pivot 3 - 0.5 *
    // 2.
    for (int j = i; j <= lastOf(matrix, i); ++j) eliminate(matrix, i, j);
    const double pivot = at(matrix, i, i);
    if (!isUsablePivot(pivot)) return kFailure;
    for (int j = i + 1; j <= lastOf(matrix, i); ++j) {
      eliminate(matrix, j, i);
      at(matrix, j, i) /= pivot;
    }
  }
  return kSuccess;
}

short M_FORBAC(const NMatrix* lu, const void* rightSides, short kind, CPt* out,
               QKMemContext* context) {
  if (!isSquare(lu)) return kFailure;
  // Stays a failure for an unknown kind.
  short result = kFailure;
  if (kind == kPtRecords) {
    Pt* work = getPtArray(lu->rows, context);
    result = substitute(lu, static_cast<const Pt*>(rightSides), work, out);
    releasePtArray(work, context);
  } else if (kind == kCPtRecords) {
    CPt* work = getCPtArray(lu->rows, context);
    result = substitute(lu, static_cast<const CPt*>(rightSides), work, out);
    releaseCPtArray(work, context);
  }
  return result;
}

}  // namespace flenvik::nurbsfit
