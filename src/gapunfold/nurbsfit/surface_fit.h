#pragma once

#include "gapunfold/nurbsfit/memory.h"
#include "gapunfold/nurbsfit/records.h"

namespace flenvik::nurbsfit {

/// How the tangent at a point is mixed from the chords before and after it.
enum TangentScheme : short {
  kTangentsFromSteps = 1,    ///< By the parameter steps.
  kTangentsFromTurning = 2,  ///< Towards the side on which the chords turn less.
};

enum SurfaceDirection : short { kFirstDirection = 1, kSecondDirection = 2 };

/// 1 when the grid ends where it starts in that SurfaceDirection, within 1e-7.
short QKIsGridClosed(const PtGrid* grid, short direction);

/// Interpolates Q[0..n][0..m], with n and m at least 2, by a bicubic surface on [0, 1] x [0, 1].
/// The fit is local: each cell is one Bézier patch, so the interior knots are double and the net
/// has the size (2n + 1, 2m + 1). N is null, or holds a normal for each point. `out` is empty or
/// holds arrays; new ones are allocated in `context`. After a failure its contents are undefined.
short N_FitPtsNormals(Pt** Q, Pt** N, int n, int m, short scheme, NSurface* out,
                      QKMemContext* context);

}  // namespace flenvik::nurbsfit
