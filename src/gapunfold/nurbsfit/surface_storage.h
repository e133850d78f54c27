// Allocation of a surface's arrays. (n, m) is the size of the net, mu and mv those of the knots.

#pragma once

#include "gapunfold/nurbsfit/memory.h"
#include "gapunfold/nurbsfit/records.h"

namespace flenvik::nurbsfit {

CNet* QKNewCNet(int n, int m, QKMemContext* context);
KnotVector* QKNewKnotVector(int m, QKMemContext* context);

/// On failure the record stays as it was.
short QKNewSurface(NSurface* surface, int n, int m, short p, short q, int mu, int mv,
                   QKMemContext* context);

/// Fails, reporting kOutputTooSmall in the name of `routine`, when an array is smaller than asked.
short QKCheckSurfaceSize(const NSurface* surface, int n, int m, int mu, int mv,
                         const char* routine);

/// Gives an output record these sizes: in its own arrays when they are large enough, else in new.
short QKPrepareSurface(NSurface* out, int n, int m, short p, short q, int mu, int mv,
                       const char* routine, QKMemContext* context);

}  // namespace flenvik::nurbsfit
