// A cone or a cylinder, and the frame in which it is developed.

#pragma once

#include <vector>

#include "geometry/host_queries.h"

namespace flenvik {

/// For each loop of a face, a polyline for each edge.
using PolylineLoops = std::vector<std::vector<Polyline>>;

/// What the developments read of a cone or a cylinder. The half-angle is kept as its sine alone:
/// its cosine's complement would be the same number, and a test of a circular section on that one
/// would never accept a cylinder, where it is 0. `isOnAnalyticSurface` asks for an apex instead.
struct AnalyticSurfaceParams {
  explicit AnalyticSurfaceParams(const ConeParams& cone);

  ON_3dPoint origin;
  ON_3dVector axis;          ///< A unit vector, towards a cone's apex.
  ON_3dVector radiusVector;  ///< From the origin to the surface, square to the axis.
  double sectionRatio = 1;   ///< Of an elliptic section's other radius to that one.
  double sineOfHalfAngle;
};

/// Local z is the axis, and angles count from local +x.
struct AnalyticFrame {
  /// Puts +x along a unit vector that is square to the axis.
  void aim(const ON_3dVector& x);

  bool hasApex() const;

  /// Along local x, at the local height `z`.
  double sectionRadius(double z) const {
    return hasApex() ? (apexHeight - z) * radius / apexHeight : radius;
  }

  ON_3dPoint origin{0, 0, 0};
  ON_3dVector localXAxis{1, 0, 0};
  ON_3dVector localYAxis{0, 1, 0};
  ON_3dVector axis{0, 0, 1};
  ON_Xform worldToLocal = ON_Xform::IdentityTransformation;
  double radius = 0;      ///< At the origin.
  double apexHeight = 0;  ///< 0 for a cylinder, and for a cone that can hardly be told from one.
  double sectionRatio = 1;
};

AnalyticFrame buildAnalyticFrame(const AnalyticSurfaceParams& analyticParams);

Polyline transformed(Polyline points, const ON_Xform& xform);
std::vector<Polyline> transformed(std::vector<Polyline> loop, const ON_Xform& xform);
PolylineLoops transformed(PolylineLoops loops, const ON_Xform& xform);

}  // namespace flenvik
