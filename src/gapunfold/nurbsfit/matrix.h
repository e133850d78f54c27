#pragma once

#include "gapunfold/nurbsfit/memory.h"
#include "gapunfold/nurbsfit/records.h"

namespace flenvik::nurbsfit {

enum MatrixKind : int { kFullMatrix = 0, kBandedMatrix = 3 };

struct NMatrix {
  int rows, cols;
  double** a;  ///< When banded, element (i, j) is a[i][j - i + band / 2].
  int kind;
  int band;  ///< Entries in a row of a banded matrix; odd.
};

/// What an untyped array of points holds.
enum RecordKind : short { kPtRecords = 1, kCPtRecords = 2 };

/// Where element (i, j) is stored; null outside the band.
double* matrixElement(const NMatrix* matrix, int i, int j);

/// Replaces a square matrix by its factors L, with a unit diagonal, and U. No rows are exchanged: a
/// pivot below 1e-9 is a failure, also the last, by which only the substitution divides.
short M_LUDCMP(NMatrix* matrix);

/// Solves with the factors of M_LUDCMP. Right-hand sides of the RecordKind kPtRecords give the
/// weight 1; of kCPtRecords, the weight is solved for like a coordinate.
short M_FORBAC(const NMatrix* lu, const void* rightSides, short kind, CPt* out,
               QKMemContext* context);

}  // namespace flenvik::nurbsfit
