#include "faceunfold/analytic_frame.h"

#include <algorithm>
#include <cmath>

namespace flenvik {

AnalyticSurfaceParams::AnalyticSurfaceParams(const ConeParams& cone)
    : origin(cone.origin),
      axis(unitized(cone.axis)),
      radiusVector(0, 0, 0),
      sineOfHalfAngle(std::sin(cone.halfAngle)) {
  radiusVector.PerpendicularTo(axis);
  radiusVector = unitized(radiusVector) * cone.radius;
}

void AnalyticFrame::aim(const ON_3dVector& x) {
  localXAxis = x;
  localYAxis = unitized(ON_CrossProduct(axis, x));
  worldToLocal = ON_Xform(origin, localXAxis, localYAxis, axis).Inverse();
}

bool AnalyticFrame::hasApex() const { return apexHeight > 0; }

AnalyticFrame buildAnalyticFrame(const AnalyticSurfaceParams& analyticParams) {
  constexpr double kLeastSine = 1e-4;
  AnalyticFrame frame{.origin = analyticParams.origin,
                      .axis = analyticParams.axis,
                      .radius = analyticParams.radiusVector.Length(),
                      .sectionRatio = analyticParams.sectionRatio};
  frame.aim(unitized(analyticParams.radiusVector));

  // A flat ring may be stored as a cone whose apex lies a few nanometres from its rim: only the
  // angle tells it from a cylinder. The cosine is taken from 1 - sine, which has no rounding there.
  const double sine = std::min(std::abs(analyticParams.sineOfHalfAngle), 1.0);
  if (sine > kLeastSine) {
    frame.sineOfHalfAngle = sine;
    frame.cosineOfHalfAngle = std::sqrt((1 - sine) * (1 + sine));
    frame.apexHeight = frame.radius * frame.cosineOfHalfAngle / sine;
  }
  return frame;
}

Polyline transformed(Polyline points, const ON_Xform& xform) {
  transformPoints(points, xform);
  return points;
}

std::vector<Polyline> transformed(std::vector<Polyline> loop, const ON_Xform& xform) {
  for (Polyline& polyline : loop) transformPoints(polyline, xform);
  return loop;
}

PolylineLoops transformed(PolylineLoops loops, const ON_Xform& xform) {
  for (auto& loop : loops) loop = transformed(std::move(loop), xform);
  return loops;
}

}  // namespace flenvik
