#include "gapunfold/nurbsfit/surface_storage.h"

#include "gapunfold/nurbsfit/errors.h"

namespace flenvik::nurbsfit {

CNet* QKNewCNet(int n, int m, QKMemContext* context) {
  CNet* net = QKAllocMemCNet(context);
  CPt** points = net ? QKAllocMemCPt2dArray(n, m, context) : nullptr;
  if (!points) return nullptr;
  QKMakeCNet(net, n, m, points);
  return net;
}

KnotVector* QKNewKnotVector(int m, QKMemContext* context) {
  KnotVector* knots = QKAllocMemKnotVector(context);
  double* values = knots ? QKAllocMemReal1dArray(m, context) : nullptr;
  if (!values) return nullptr;
  QKMakeKnotVector(knots, m, values);
  return knots;
}

short QKNewSurface(NSurface* surface, int n, int m, short p, short q, int mu, int mv,
                   QKMemContext* context) {
  CNet* net = QKNewCNet(n, m, context);
  KnotVector* U = net ? QKNewKnotVector(mu, context) : nullptr;
  KnotVector* V = U ? QKNewKnotVector(mv, context) : nullptr;
  if (!V) return kFailure;
  QKMakeSurface(surface, net, p, q, U, V);
  return kSuccess;
}

short QKCheckSurfaceSize(const NSurface* surface, int n, int m, int mu, int mv,
                         const char* routine) {
  const bool netFits = surface->net->n >= n && surface->net->m >= m;
  const bool knotsFit = surface->U->m >= mu && surface->V->m >= mv;
  return netFits && knotsFit ? kSuccess : QKFail(kOutputTooSmall, routine);
}

short QKPrepareSurface(NSurface* out, int n, int m, short p, short q, int mu, int mv,
                       const char* routine, QKMemContext* context) {
  if (QKIsSurfaceEmpty(out) || QKCheckSurfaceSize(out, n, m, mu, mv, routine) == kFailure) {
    return QKNewSurface(out, n, m, p, q, mu, mv, context);
  }
  QKSetSurfaceSizes(out, n, m, p, q, mu, mv);
  return kSuccess;
}

}  // namespace flenvik::nurbsfit
