#include "gapunfold/refit.h"

#include "gapunfold/nurbsfit/errors.h"
#include "gapunfold/nurbsfit/surface_fit.h"

namespace flenvik {
namespace {

using namespace nurbsfit;

/// openNURBS does without the first and the last knot.
void copyKnots(const KnotVector& knots, int direction, ON_NurbsSurface& surface) {
  for (int i = 1; i < knots.m; ++i) surface.SetKnot(direction, i - 1, knots.U[i]);
}

std::unique_ptr<ON_NurbsSurface> toOpenNurbs(const NSurface& fitted) {
  const CNet& net = *fitted.net;
  std::unique_ptr<ON_NurbsSurface> surface(
      ON_NurbsSurface::New(3, false, fitted.p + 1, fitted.q + 1, net.n + 1, net.m + 1));
  for (int i = 0; i <= net.n; ++i) {
    for (int j = 0; j <= net.m; ++j) {
      const CPt& point = net.Pw[i][j];
      surface->SetCV(i, j, ON_3dPoint(point.x, point.y, point.z));
      surface->SetWeight(i, j, 1.0);
    }
  }
  copyKnots(*fitted.U, 0, *surface);
  copyKnots(*fitted.V, 1, *surface);
  return surface;
}

}  // namespace

std::unique_ptr<ON_NurbsSurface> refitGrid(const SectionGrid& grid) {
  QKMemContext context;
  QKInitMemContext(&context);
  const std::unique_ptr<QKMemContext, decltype(&QKFreeMemContext)> owner(&context,
                                                                         QKFreeMemContext);

  const int last = static_cast<int>(grid.size()) - 1;
  Pt** points = QKAllocMemPt2dArray(last, last, &context);
  if (!points) return nullptr;
  for (int row = 0; row <= last; ++row) {
    for (int column = 0; column <= last; ++column) {
      const ON_3dPoint& point = grid[row][column].point;
      points[row][column] = {point.x, point.y, point.z};
    }
  }

  NSurface fitted;
  QKInitSurface(&fitted);
  const short result =
      N_FitPtsNormals(points, nullptr, last, last, kTangentsFromTurning, &fitted, &context);
  return result == kSuccess ? toOpenNurbs(fitted) : nullptr;
}

}  // namespace flenvik
