#include "faceunfold/analytic_frame.h"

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

bool AnalyticFrame::hasApex() const {
  constexpr double kLeastHeight = 1e-6;
  return apexHeight > kLeastHeight;
}

AnalyticFrame buildAnalyticFrame(const AnalyticSurfaceParams& analyticParams) {
  constexpr double kLeastSine = 1e-4;
  AnalyticFrame frame{.origin = analyticParams.origin,
                      .axis = analyticParams.axis,
                      .radius = analyticParams.radiusVector.Length(),
                      .sectionRatio = analyticParams.sectionRatio};
  frame.aim(unitized(analyticParams.radiusVector));

  const double sine = std::abs(analyticParams.sineOfHalfAngle);
  if (sine > kLeastSine) frame.apexHeight = frame.radius * std::sqrt(1 - sine * sine) / sine;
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
