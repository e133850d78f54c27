/*
 * Fills, reads and tests the plain records that the fitting code passes around. Making a record
 * copies pointers, not the arrays behind them, so records built from the same headers share them.
 * A surface reaches its sizes and arrays through its net and knot headers, which must therefore
 * exist before the size and array functions are called.
 */
#include "gapunfold/nurbsfit/records.h"

namespace flenvik::nurbsfit {

// The weight is a marker, not 1, so code that reads it has to test for kNoWeight before
// calculating with it.
void QKCPtFromPt(const Pt* point, CPt* out) { *out = {point->x, point->y, point->z, kNoWeight}; }

void QKMakePtGrid(PtGrid* grid, int n, int m, Pt** rows) { *grid = {n, m, rows}; }

void QKMakeLine(NLine* line, Pt P, Pt d, short bounded) { *line = {P, d, bounded}; }

void QKMakePlane(NPlane* plane, Pt Q, Pt n) { *plane = {Q, n}; }

void QKMakeCNet(CNet* net, int n, int m, CPt** Pw) { *net = {n, m, Pw}; }

void QKMakeKnotVector(KnotVector* knots, int m, double* U) { *knots = {m, U}; }

void QKMakeSurface(NSurface* surface, CNet* net, short p, short q, KnotVector* U, KnotVector* V) {
  *surface = {net, p, q, U, V};
}

void QKGetPtGrid(const PtGrid* grid, int* n, int* m, Pt*** rows) {
  *n = grid->n;
  *m = grid->m;
  *rows = grid->rows;
}

void QKGetLine(const NLine* line, Pt* P, Pt* d, short* bounded) {
  *P = line->P;
  *d = line->d;
  *bounded = line->bounded;
}

void QKGetPlane(const NPlane* plane, Pt* Q, Pt* n) {
  *Q = plane->Q;
  *n = plane->n;
}

void QKGetCNet(const CNet* net, int* n, int* m, CPt*** Pw) {
  *n = net->n;
  *m = net->m;
  *Pw = net->Pw;
}

void QKGetKnotVector(const KnotVector* knots, int* m, double** U) {
  *m = knots->m;
  *U = knots->U;
}

void QKGetSurface(const NSurface* surface, CNet** net, short* p, short* q, KnotVector** U,
                  KnotVector** V) {
  *net = surface->net;
  *p = surface->p;
  *q = surface->q;
  *U = surface->U;
  *V = surface->V;
}

void QKGetSurfaceSizes(const NSurface* surface, int* n, int* m, int* mu, int* mv) {
  *n = surface->net->n;
  *m = surface->net->m;
  *mu = surface->U->m;
  *mv = surface->V->m;
}

void QKGetSurfaceArrays(const NSurface* surface, CPt*** Pw, double** U, double** V) {
  *Pw = surface->net->Pw;
  *U = surface->U->U;
  *V = surface->V->U;
}

// The sizes are written into the shared headers, so every surface that uses them sees the change.
// No array is resized.
void QKSetSurfaceSizes(NSurface* surface, int n, int m, short p, short q, int mu, int mv) {
  surface->net->n = n;
  surface->net->m = m;
  surface->p = p;
  surface->q = q;
  surface->U->m = mu;
  surface->V->m = mv;
}

// Overwrites the pointers without freeing anything. A new record needs this before
// QKIsSurfaceEmpty can judge it.
void QKInitSurface(NSurface* surface) {
  QKMakeSurface(surface, nullptr, kNoDegree, kNoDegree, nullptr, nullptr);
}

void QKInitCurve(NCurve* curve) { *curve = {nullptr, kNoDegree, nullptr}; }

// One missing part is enough to count as empty. Only the headers are looked at: a net whose Pw is
// null still counts as present.
short QKIsSurfaceEmpty(const NSurface* surface) {
  return !surface->net || surface->p == kNoDegree || surface->q == kNoDegree || !surface->U ||
         !surface->V;
}

short QKIsCurveEmpty(const NCurve* curve) {
  return !curve->pol || curve->p == kNoDegree || !curve->U;
}

}  // namespace flenvik::nurbsfit
