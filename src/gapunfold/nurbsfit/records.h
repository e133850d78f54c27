// The records of the NURBS fitting library.
//
// The library is C-style: plain records and free functions. Every size is a highest index, so an
// array of size n holds n + 1 elements. A record owns nothing: its arrays belong to a QKMemContext.

#pragma once

#include <cfloat>

namespace flenvik::nurbsfit {

/// A point or a vector.
struct Pt {
  double x, y, z;
};

/// A control point: Cartesian coordinates and a weight.
struct CPt {
  double x, y, z, w;
};

/// The weight of a control point that has none.
constexpr double kNoWeight = -DBL_MAX;

/// A view of the points rows[0..n][0..m].
struct PtGrid {
  int n, m;
  Pt** rows;
};

/// The control points Pw[0..n][0..m]. The first index runs along the first surface direction.
struct CNet {
  int n, m;
  CPt** Pw;
};

struct CPolygon {
  int n;
  CPt* Pw;
};

struct KnotVector {
  int m;
  double* U;
};

/// Degree p and knots U in the first direction, q and V in the second.
struct NSurface {
  CNet* net;
  short p, q;
  KnotVector* U;
  KnotVector* V;
};

struct NCurve {
  CPolygon* pol;
  short p;
  KnotVector* U;
};

/// The degree of an empty surface or curve.
constexpr short kNoDegree = -1;

/// The line P + t d; when bounded, the segment from t = 0 to t = 1.
struct NLine {
  Pt P, d;
  short bounded;
};

/// The plane through Q with the normal n, of any length.
struct NPlane {
  Pt Q, n;
};

void QKCPtFromPt(const Pt* point, CPt* out);

void QKMakePtGrid(PtGrid* grid, int n, int m, Pt** rows);
void QKMakeLine(NLine* line, Pt P, Pt d, short bounded);
void QKMakePlane(NPlane* plane, Pt Q, Pt n);
void QKMakeCNet(CNet* net, int n, int m, CPt** Pw);
void QKMakeKnotVector(KnotVector* knots, int m, double* U);
void QKMakeSurface(NSurface* surface, CNet* net, short p, short q, KnotVector* U, KnotVector* V);

void QKGetPtGrid(const PtGrid* grid, int* n, int* m, Pt*** rows);
void QKGetLine(const NLine* line, Pt* P, Pt* d, short* bounded);
void QKGetPlane(const NPlane* plane, Pt* Q, Pt* n);
void QKGetCNet(const CNet* net, int* n, int* m, CPt*** Pw);
void QKGetKnotVector(const KnotVector* knots, int* m, double** U);
void QKGetSurface(const NSurface* surface, CNet** net, short* p, short* q, KnotVector** U,
                  KnotVector** V);

/// These three need a surface that is not empty. mu and mv are the sizes of its knot vectors.
void QKGetSurfaceSizes(const NSurface* surface, int* n, int* m, int* mu, int* mv);
void QKGetSurfaceArrays(const NSurface* surface, CPt*** Pw, double** U, double** V);
void QKSetSurfaceSizes(NSurface* surface, int n, int m, short p, short q, int mu, int mv);

/// Marks the record empty, so that a fit allocates its arrays.
void QKInitSurface(NSurface* surface);
void QKInitCurve(NCurve* curve);

short QKIsSurfaceEmpty(const NSurface* surface);
short QKIsCurveEmpty(const NCurve* curve);

}  // namespace flenvik::nurbsfit
