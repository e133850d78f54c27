/*
 * Evaluates an openNURBS surface, and inverts it by repeatedly projecting the offset to the target
 * onto the tangent plane and moving (u, v) by that much.
 */
#include "geometry/surface_params.h"

#include <algorithm>

namespace flenvik {

std::optional<ON_3dPoint> surfacePointAtParams(const ON_Surface& surface, const ON_2dPoint& uv) {
  double values[3];
  if (!surface.Evaluate(uv.x, uv.y, 0, 3, values)) return std::nullopt;
  return ON_3dPoint(values);
}

std::optional<ON_2dPoint> surfaceParamsOfPoint(const ON_3dPoint& target, const ON_Surface& surface,
                                               const ON_Interval& uDomain,
                                               const ON_Interval& vDomain) {
  constexpr int kSteps = 8;
  constexpr double kSingular = 1e-14;  // The squared sine between derivatives that are parallel.

  double u = uDomain.ParameterAt(0.5);
  double v = vDomain.ParameterAt(0.5);
  for (int step = 0; step < kSteps; ++step) {
    // The point comes first, then the derivatives by u and by v, three doubles each.
    double values[9];
    if (!surface.Evaluate(u, v, 1, 3, values)) return std::nullopt;
    const ON_3dVector du(&values[3]);
    const ON_3dVector dv(&values[6]);

    // The first fundamental form turns the offset's share in the tangent plane into parameters.
    const double e = ON_DotProduct(du, du);
    const double f = ON_DotProduct(du, dv);
    const double g = ON_DotProduct(dv, dv);
    const double determinant = e * g - f * f;
    // Written as a negation so that a NaN also ends the loop.
    if (!(determinant > kSingular * e * g)) break;

    const ON_3dVector offset = target - ON_3dPoint(values);
    const double alongU = ON_DotProduct(offset, du);
    const double alongV = ON_DotProduct(offset, dv);
    // With e = 4, f = 0, g = 1 and an offset of 1 along u, alongU is 2 and the step 0.5.
    const double stepU = (g * alongU - f * alongV) / determinant;
    const double stepV = (e * alongV - f * alongU) / determinant;
    if (!std::isfinite(stepU) || !std::isfinite(stepV)) break;
    u += stepU;
    v += stepV;
  }
  // Clamped only here: the steps between may leave the domains.
  return ON_2dPoint(std::clamp(u, uDomain.Min(), uDomain.Max()),
                    std::clamp(v, vDomain.Min(), vDomain.Max()));
}

}  // namespace flenvik
