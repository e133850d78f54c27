/*
 * Rebuilds an openNURBS surface as a B-spline surface of the host. The caller's surface is first
 * brought to the domain [0, 1] both ways, because the knots are copied from it afterwards. Knots
 * and control points then go to the modeler as flat arrays, and an empty pointer is the only sign
 * of failure.
 */
#include "gapunfold/host_surface.h"

#include <cmath>
#include <vector>

namespace flenvik {
namespace {

constexpr double kDomainTolerance = 1e-9;

bool isUnitInterval(const ON_Interval& domain) {
  return std::abs(domain.Min()) <= kDomainTolerance &&
         std::abs(domain.Max() - 1) <= kDomainTolerance;
}

/// The host wants the first and the last knot, which openNURBS leaves out.
std::vector<double> fullKnots(const ON_NurbsSurface& surface, int direction) {
  // A cubic direction with four points has the six knots 0, 0, 0, 1, 1, 1 here; repeating both
  // ends gives the eight that order plus count asks for.
  std::vector<double> knots{surface.Knot(direction, 0)};
  for (int i = 0; i < surface.KnotCount(direction); ++i) {
    knots.push_back(surface.Knot(direction, i));
  }
  knots.push_back(knots.back());
  return knots;
}

std::vector<double> homogeneousControlPoints(const ON_NurbsSurface& surface) {
  std::vector<double> values;
  for (int i = 0; i < surface.CVCount(0); ++i) {
    // The v index runs fastest, so a 2 x 3 net starts (0, 0), (0, 1), (0, 2), (1, 0).
    for (int j = 0; j < surface.CVCount(1); ++j) {
      const ON_4dPoint point = surface.ControlPoint(i, j);
      values.insert(values.end(), {point.x, point.y, point.z, point.w});
    }
  }
  return values;
}

}  // namespace

ComPtr<HostSurface> nurbsToHostSurface(HostApp& app, ON_NurbsSurface& surface) {
  for (const int direction : {0, 1}) {
    if (!isUnitInterval(surface.Domain(direction))) surface.SetDomain(direction, 0.0, 1.0);
  }
  const HostBSplineSurfaceProperties properties{.orderU = surface.Order(0),
                                                .orderV = surface.Order(1),
                                                .countV = surface.CVCount(1),
                                                .countU = surface.CVCount(0)};

  ComPtr<HostModeler> modeler;
  app.getModeler(modeler.put());
  if (!modeler) return nullptr;

  ComPtr<HostSurface> made;
  // The temporary vectors live until this call ends, so their pointers hold just that long.
  modeler->createBSplineSurface(&properties, fullKnots(surface, 0).data(),
                                fullKnots(surface, 1).data(),
                                homogeneousControlPoints(surface).data(), made.put());
  return made;
}

}  // namespace flenvik
