#include "gapunfold/nurbsfit/surface_fit.h"

#include <algorithm>

#include "gapunfold/nurbsfit/errors.h"
#include "gapunfold/nurbsfit/planes.h"
#include "gapunfold/nurbsfit/surface_storage.h"
#include "gapunfold/nurbsfit/vectors.h"

namespace flenvik::nurbsfit {
namespace {

constexpr const char* kRoutine = "N_FitPtsNormals";
constexpr short kCubic = 3;
constexpr double kClosedDistance = 1e-7;
constexpr double kLeastTurning = 1e-12;

/// An array seen from one direction of the surface: index k runs along that direction and l across
/// it. An array with a margin holds the index -1 too.
struct View {
  Pt** rows;
  bool transposed;
  int marginAlong = 0;
  int marginAcross = 0;
};

Pt& at(const View& view, int k, int l) {
  k += view.marginAlong;
  l += view.marginAcross;
  return view.transposed ? view.rows[l][k] : view.rows[k][l];
}

/// All that the fit knows of u, or of v. The points with the same l form a line.
struct Direction {
  int n;  ///< Highest k.
  int m;  ///< Highest l.
  View points;
  View bezier;      ///< The net of all patches; point (k, l) is at (3k, 3l).
  View chords;      ///< From point k - 1 to point k, for k = -1..n + 2.
  View tangents;    ///< Unit vectors at first, then derivatives, for l = -1..m + 1.
  double* t;        ///< Parameters, for k = -1..n + 1.
  double* lengths;  ///< Of each line.
};

struct Fit {
  Direction u;
  Direction v;
  Pt** twists;
};

short allocateFit(Pt** Q, int n, int m, QKMemContext* scratch, Fit* fit) {
  double* u = QKAllocMemReal1dArray(n + 2, scratch);
  double* v = u ? QKAllocMemReal1dArray(m + 2, scratch) : nullptr;
  double* uLengths = v ? QKAllocMemReal1dArray(m, scratch) : nullptr;
  double* vLengths = uLengths ? QKAllocMemReal1dArray(n, scratch) : nullptr;
  Pt** bezier = vLengths ? QKAllocMemPt2dArray(3 * n, 3 * m, scratch) : nullptr;
  Pt** uChords = bezier ? QKAllocMemPt2dArray(n + 3, m, scratch) : nullptr;
  Pt** vChords = uChords ? QKAllocMemPt2dArray(n, m + 3, scratch) : nullptr;
  Pt** uTangents = vChords ? QKAllocMemPt2dArray(n + 2, m + 2, scratch) : nullptr;
  Pt** vTangents = uTangents ? QKAllocMemPt2dArray(n + 2, m + 2, scratch) : nullptr;
  fit->twists = vTangents ? QKAllocMemPt2dArray(n, m, scratch) : nullptr;
  if (!fit->twists) return kFailure;

  fit->u = {.n = n,
            .m = m,
            .points = {Q, false},
            .bezier = {bezier, false},
            .chords = {uChords, false, 1, 0},
            .tangents = {uTangents, false, 1, 1},
            .t = u + 1,
            .lengths = uLengths};
  fit->v = {.n = m,
            .m = n,
            .points = {Q, true},
            .bezier = {bezier, true},
            .chords = {vChords, true, 1, 0},
            .tangents = {vTangents, true, 1, 1},
            .t = v + 1,
            .lengths = vLengths};
  return kSuccess;
}

/// The next value of the linear sequence ..., previous, last.
Pt continued(Pt previous, Pt last) { return MathBasicVectorCombine2(2, last, -1, previous); }

/// Adds two chords at each end of line l, so that its end points need no rule of their own.
void extendChords(const Direction& d, int l, bool closed) {
  const int n = d.n;
  const auto chord = [&](int k) -> Pt& { return at(d.chords, k, l); };
  chord(0) = closed ? chord(n) : continued(chord(2), chord(1));
  chord(-1) = closed ? chord(n - 1) : continued(chord(1), chord(0));
  chord(n + 1) = closed ? chord(1) : continued(chord(n - 1), chord(n));
  chord(n + 2) = closed ? chord(2) : continued(chord(n), chord(n + 1));
}

/// Measures the chords, and takes as parameters their lengths averaged over all lines.
short parameterise(const Direction& d, bool closed) {
  double total = 0;
  for (int k = 0; k <= d.n; ++k) d.t[k] = 0;
  for (int l = 0; l <= d.m; ++l) {
    d.lengths[l] = 0;
    for (int k = 1; k <= d.n; ++k) {
      at(d.chords, k, l) = MathBasicVectorSub(at(d.points, k, l), at(d.points, k - 1, l));
      const double length = MathBasicVectorLength(at(d.chords, k, l));
      d.t[k] += length;
      d.lengths[l] += length;
    }
    extendChords(d, l, closed);
    total += d.lengths[l];
  }
  if (!(total > 0)) return QKFail(kUnsafeQuotient, kRoutine);

  for (int k = 1; k < d.n; ++k) d.t[k] = d.t[k - 1] + d.t[k] / total;
  d.t[d.n] = 1;
  d.t[-1] = -d.t[1];
  d.t[d.n + 1] = 2 - d.t[d.n - 1];
  return kSuccess;
}

/// Every parameter is a double knot, and the two ends count twice.
void writeKnots(const Direction& d, double* knots) {
  for (int k = -1; k <= d.n + 1; ++k) {
    const int clamped = std::clamp(k, 0, d.n);
    *knots++ = d.t[clamped];
    *knots++ = d.t[clamped];
  }
}

/// The derivative at a parameter is `before` times the difference that ends there, plus `after`
/// times the one that starts there: the slope of the parabola through the three values.
struct StepWeights {
  double before;
  double after;
};

short stepWeights(const Direction& d, int k, StepWeights* weights) {
  const double before = d.t[k] - d.t[k - 1];
  const double after = d.t[k + 1] - d.t[k];
  double share;
  if (QKDivide(before, before + after, kRoutine, &share) == kFailure) return kFailure;
  if (QKDivide(1 - share, before, kRoutine, &weights->before) == kFailure) return kFailure;
  return QKDivide(share, after, kRoutine, &weights->after);
}

StepWeights turningWeights(const Direction& d, int k, int l) {
  const auto turningAt = [&](int i) {
    return MathBasicVectorLength(MathBasicVectorCross(at(d.chords, i, l), at(d.chords, i + 1, l)));
  };
  const double before = turningAt(k - 1);
  const double sum = before + turningAt(k + 1);
  const double share = sum > kLeastTurning ? before / sum : 0.5;
  return {1 - share, share};
}

short estimateTangent(const Direction& d, int k, int l, short scheme) {
  StepWeights weights;
  if (scheme == kTangentsFromTurning) {
    weights = turningWeights(d, k, l);
  } else if (stepWeights(d, k, &weights) == kFailure) {
    return kFailure;
  }
  at(d.tangents, k, l) = MathBasicVectorCombine2(weights.before, at(d.chords, k, l), weights.after,
                                                 at(d.chords, k + 1, l));
  return kSuccess;
}

/// At the end of a line, the end chord stands in for a tangent that came out as zero.
short unitiseTangent(const Direction& d, int k, int l) {
  Pt* tangent = &at(d.tangents, k, l);
  if (MathBasicVectorNormalizeRef(tangent) == kSuccess) return kSuccess;
  if (k != 0 && k != d.n) return kFailure;
  *tangent = at(d.chords, k == 0 ? 1 : d.n, l);
  return MathBasicVectorNormalizeRef(tangent);
}

short estimateTangents(const Fit& fit, short scheme) {
  if (scheme != kTangentsFromSteps && scheme != kTangentsFromTurning) {
    return QKFail(kUnknownScheme, kRoutine);
  }
  for (int k = 0; k <= fit.u.n; ++k) {
    for (int l = 0; l <= fit.v.n; ++l) {
      if (estimateTangent(fit.u, k, l, scheme) == kFailure) return kFailure;
      if (estimateTangent(fit.v, l, k, scheme) == kFailure) return kFailure;
      if (unitiseTangent(fit.u, k, l) == kFailure) return kFailure;
      if (unitiseTangent(fit.v, l, k) == kFailure) return kFailure;
    }
  }
  return kSuccess;
}

/// The Bézier points on the lines of the grid. Each line is run through at the speed of its length.
void placeLinePoints(const Direction& d) {
  for (int l = 0; l <= d.m; ++l) {
    for (int k = 0; k <= d.n; ++k) at(d.bezier, 3 * k, 3 * l) = at(d.points, k, l);
    for (int k = 0; k < d.n; ++k) {
      const double reach = d.lengths[l] * (d.t[k + 1] - d.t[k]) / 3;
      at(d.bezier, 3 * k + 1, 3 * l) =
          MathBasicPointAddScaled(at(d.points, k, l), reach, at(d.tangents, k, l));
      at(d.bezier, 3 * k + 2, 3 * l) =
          MathBasicPointAddScaled(at(d.points, k + 1, l), -reach, at(d.tangents, k + 1, l));
    }
  }
}

/// Scales the unit tangents to derivatives, and adds one more line of them on either side.
void makeDerivatives(const Direction& d) {
  for (int k = 0; k <= d.n; ++k) {
    const auto derivative = [&](int l) -> Pt& { return at(d.tangents, k, l); };
    for (int l = 0; l <= d.m; ++l) {
      derivative(l) = MathBasicVectorScale(d.lengths[l], derivative(l));
    }
    derivative(-1) = continued(derivative(1), derivative(0));
    derivative(d.m + 1) = continued(derivative(d.m - 1), derivative(d.m));
  }
}

/// How the derivative along `d` changes across it; `weights` are those of the other direction.
Pt changeAcross(const Direction& d, int k, int l, StepWeights weights) {
  const Pt before = MathBasicVectorSub(at(d.tangents, k, l), at(d.tangents, k, l - 1));
  const Pt after = MathBasicVectorSub(at(d.tangents, k, l + 1), at(d.tangents, k, l));
  return MathBasicVectorCombine2(weights.before, before, weights.after, after);
}

/// The mixed derivative at each point, as a blend of its two estimates.
short estimateTwists(const Fit& fit) {
  for (int k = 0; k <= fit.u.n; ++k) {
    StepWeights inU, inV;
    if (stepWeights(fit.u, k, &inU) == kFailure) return kFailure;
    for (int l = 0; l <= fit.v.n; ++l) {
      if (stepWeights(fit.v, l, &inV) == kFailure) return kFailure;
      const double share = inU.after / (inU.after + inV.after);
      fit.twists[k][l] = MathBasicVectorCombine2(1 - share, changeAcross(fit.v, l, k, inU), share,
                                                 changeAcross(fit.u, k, l, inV));
    }
  }
  return kSuccess;
}

/// The four inner Bézier points of patch (k, l). Each completes the parallelogram at its corner of
/// the patch, and is moved off it by that corner's twist.
void placeInnerPoints(const Fit& fit, int k, int l) {
  Pt** B = fit.u.bezier.rows;
  const double twistScale = (fit.u.t[k + 1] - fit.u.t[k]) * (fit.v.t[l + 1] - fit.v.t[l]) / 9;
  for (int i = 0; i <= 1; ++i) {
    for (int j = 0; j <= 1; ++j) {
      const int cornerRow = 3 * (k + i);
      const int cornerColumn = 3 * (l + j);
      const int row = 3 * k + 1 + i;
      const int column = 3 * l + 1 + j;
      B[row][column] = MathBasicVectorCombine4(
          i == j ? twistScale : -twistScale, fit.twists[k + i][l + j], 1, B[row][cornerColumn], 1,
          B[cornerRow][column], -1, B[cornerRow][cornerColumn]);
    }
  }
}

/// Whether Bézier row or column `index`, of 0..3n, is part of the control net. The joints between
/// patches are not: with double knots they follow from their two neighbours.
bool isKept(int index, int n) { return index % 3 != 0 || index == 0 || index == 3 * n; }

/// Moves each control point into the tangent plane of the nearest data point. Where a normal has no
/// direction the points stay.
void pullIntoTangentPlanes(const Direction& u, Pt** normals) {
  for (int row = 0; row <= 3 * u.n; ++row) {
    for (int column = 0; column <= 3 * u.m; ++column) {
      const bool isDataPoint = row % 3 == 0 && column % 3 == 0;
      if (isDataPoint || !isKept(row, u.n) || !isKept(column, u.m)) continue;
      const int k = (row + 1) / 3;
      const int l = (column + 1) / 3;
      Pt* point = &at(u.bezier, row, column);
      QKProjectPointOnPlane({.Q = at(u.points, k, l), .n = normals[k][l]}, *point, point);
    }
  }
}

void writeControlNet(const Direction& u, CPt** net) {
  for (int row = 0; row <= 3 * u.n; ++row) {
    if (!isKept(row, u.n)) continue;
    CPt* next = *net++;
    for (int column = 0; column <= 3 * u.m; ++column) {
      if (isKept(column, u.m)) QKCPtFromPt(&at(u.bezier, row, column), next++);
    }
  }
}

short interpolate(const PtGrid& grid, Pt** normals, short scheme, const NSurface* out,
                  QKMemContext* scratch) {
  Fit fit;
  if (allocateFit(grid.rows, grid.n, grid.m, scratch, &fit) == kFailure) return kFailure;
  if (parameterise(fit.u, QKIsGridClosed(&grid, kFirstDirection)) == kFailure) return kFailure;
  if (parameterise(fit.v, QKIsGridClosed(&grid, kSecondDirection)) == kFailure) return kFailure;
  writeKnots(fit.u, out->U->U);
  writeKnots(fit.v, out->V->U);

  if (estimateTangents(fit, scheme) == kFailure) return kFailure;
  placeLinePoints(fit.u);
  placeLinePoints(fit.v);

  makeDerivatives(fit.u);
  makeDerivatives(fit.v);
  if (estimateTwists(fit) == kFailure) return kFailure;
  for (int k = 0; k < grid.n; ++k) {
    for (int l = 0; l < grid.m; ++l) placeInnerPoints(fit, k, l);
  }

  if (normals) pullIntoTangentPlanes(fit.u, normals);
  writeControlNet(fit.u, out->net->Pw);
  return kSuccess;
}

}  // namespace

short QKIsGridClosed(const PtGrid* grid, short direction) {
  if (direction != kFirstDirection && direction != kSecondDirection) return 0;
  const View points{grid->rows, direction == kSecondDirection};
  const int lastPoint = points.transposed ? grid->m : grid->n;
  const int lastLine = points.transposed ? grid->n : grid->m;
  for (int l = 0; l <= lastLine; ++l) {
    const double opening = MathBasicPointDistance(at(points, 0, l), at(points, lastPoint, l));
    if (opening > kClosedDistance) return 0;
  }
  return 1;
}

short N_FitPtsNormals(Pt** Q, Pt** N, int n, int m, short scheme, NSurface* out,
                      QKMemContext* context) {
  if (n < 2 || m < 2) return kFailure;
  if (QKPrepareSurface(out, 2 * n + 1, 2 * m + 1, kCubic, kCubic, 2 * n + 5, 2 * m + 5, kRoutine,
                       context) == kFailure) {
    return kFailure;
  }
  QKMemContext scratch;
  QKInitMemContext(&scratch);
  const short result = interpolate({n, m, Q}, N, scheme, out, &scratch);
  QKFreeMemContext(&scratch);
  return result;
}

}  // namespace flenvik::nurbsfit
