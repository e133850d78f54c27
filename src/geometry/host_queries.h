// Every question to the host about the part's geometry, answered in points and intervals.
//
// A call that fails gives zeros, false or an empty pointer, and tells the HostWatch.

#pragma once

#include <optional>
#include <vector>

#include "geometry/host_watch.h"
#include "geometry/points.h"
#include "host/topology.h"
#include "platform/com/com_ptr.h"

namespace flenvik {

struct UvBox {
  ON_Interval u;
  ON_Interval v;

  ON_2dPoint at(double uFraction, double vFraction) const {
    return ON_2dPoint(u.ParameterAt(uFraction), v.ParameterAt(vFraction));
  }
  ON_2dPoint middle() const { return at(0.5, 0.5); }
};

struct FootPoint {
  ON_3dPoint point;
  ON_2dPoint uv;
};

// ---- Curves

struct CurvePoint {
  ON_3dPoint point;
  ON_3dVector tangent;  ///< Of any length.
};

bool isLine(HostCurve& curve);
bool isCircle(HostCurve& curve);
bool isBSpline(HostCurve& curve);
ON_Interval endParamsOf(HostCurve& curve);
ON_3dPoint pointAt(HostCurve& curve, double t);
CurvePoint pointAndTangentAt(HostCurve& curve, double t);
ON_3dPoint closestPointOn(HostCurve& curve, const ON_3dPoint& point);
ON_3dPoint circleCentreOf(HostCurve& circle);

/// The points at `steps` equal steps over `range`, both ends included.
Polyline sampleCurve(HostCurve& curve, const ON_Interval& range, int steps);

// ---- Surfaces

struct SurfacePoint {
  ON_3dPoint point;
  ON_3dVector normal;  ///< Of any length; zero at a singular point.
};

struct SurfaceDerivatives {
  ON_3dPoint point;
  ON_3dVector du;
  ON_3dVector dv;
};

/// A cylinder is a cone of half-angle 0. The radius is that of the section through the origin.
struct ConeParams {
  ON_3dPoint origin;
  ON_3dVector axis;
  double radius;
  double halfAngle;
};

struct SphereParams {
  ON_3dPoint centre;
  double radius;
};

struct TorusParams {
  ON_3dPoint centre;
  ON_3dVector axis;
  double majorRadius;
  double minorRadius;
};

bool isPlane(HostSurface& surface);
bool isCylinder(HostSurface& surface);
bool isCone(HostSurface& surface);
bool isSphere(HostSurface& surface);
bool isTorus(HostSurface& surface);
bool isRuledCandidate(HostSurface& surface);

ConeParams cylinderParamsOf(HostSurface& surface);
ConeParams coneParamsOf(HostSurface& surface);
SphereParams sphereParamsOf(HostSurface& surface);
TorusParams torusParamsOf(HostSurface& surface);

UvBox paramRangeOf(HostSurface& surface);
UvBox paramBoundsOf(HostSurface& surface);

ON_3dPoint pointAt(HostSurface& surface, const ON_2dPoint& uv);
SurfacePoint pointAndNormalAt(HostSurface& surface, const ON_2dPoint& uv);

/// Nothing where the host has no derivatives. That is an answer, not a failure.
std::optional<SurfaceDerivatives> derivativesAt(HostSurface& surface, const ON_2dPoint& uv);

FootPoint reverseEvaluate(HostSurface& surface, const ON_3dPoint& point);

/// Empty where the host has no such curve, as at a pole. That is not a failure either.
ComPtr<HostCurve> isoCurveOf(HostSurface& surface, HostIsoDirection direction, double value);

// ---- Edges and reference curves

struct EndPoints {
  ON_3dPoint start;
  ON_3dPoint end;

  /// Whether these are the other two, in either order.
  bool match(const EndPoints& other, double tolerance) const;
};

/// What an edge's parameter block says. Closed edges have one too.
struct EdgeParams {
  EndPoints ends;
  ON_Interval edgeRange;   ///< For evaluating the edge.
  ON_Interval curveRange;  ///< For evaluating its curve, which may run from `end` to `start`.
};

struct EdgeExtent {
  std::optional<EndPoints> ends;  ///< Its vertices; a closed edge has none.
  ON_Interval range;              ///< On its curve.
};

EdgeParams paramsOf(HostEdge& edge);
EdgeParams altParamsOf(HostEdge& edge);
std::optional<EndPoints> edgeEndPoints(HostEdge& edge);
EdgeExtent edgeEndPointsAndRange(HostEdge& edge);
ON_3dPoint pointOf(HostVertex& vertex);

/// `t` is of the edge's own range.
CurvePoint pointAndTangentAt(HostEdge& edge, double t);

/// The curve as the host gives it, trimmed or not.
ComPtr<HostCurve> ownCurveOf(HostEdge& edge);

/// The curve to evaluate: the base curve where there is one.
ComPtr<HostCurve> curveOf(HostEdge& edge);
ComPtr<HostCurve> curveOf(HostRefCurve& reference);

// ---- Faces

struct FaceLoop {
  ComPtr<HostLoop> loop;
  bool outer;
  std::vector<ComPtr<HostEdge>> edges;  ///< In loop order. None is empty.
};

ComPtr<HostSurface> surfaceOf(HostFace& face);
UvBox uvBoundsOf(HostFace& face);
std::vector<FaceLoop> loopsOf(HostFace& face);
FootPoint closestPointOn(HostFace& face, const ON_3dPoint& point);

/// Fetches the surface each time; for many points, hold the surface and ask that.
SurfacePoint facePointAt(HostFace& face, const ON_2dPoint& uv);

}  // namespace flenvik
