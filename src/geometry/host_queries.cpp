#include "geometry/host_queries.h"

#include <array>

namespace flenvik {
namespace {

/// The value that `call` writes through its out-argument, or zeros when it fails.
template <class Value, class Call>
Value ask(Call call) {
  Value value{};
  return HostWatch::answered(call(&value)) ? value : Value{};
}

template <class Call>
bool askFlag(Call call) {
  return ask<VARIANT_BOOL>(call) != VARIANT_FALSE;
}

/// The doubles that `call` writes. Only finite ones are let into the algorithms.
template <size_t kCount, class Call>
std::array<double, kCount> askDoubles(Call call) {
  const auto values = ask<std::array<double, kCount>>([&](auto* out) { return call(out->data()); });
  if (areFinite(values)) return values;
  HostWatch::noteFailure();
  return {};
}

/// An object that need not exist.
template <class Interface, class Call>
ComPtr<Interface> askOptional(Call call) {
  return ComPtr<Interface>::adopt(ask<Interface*>(call));
}

/// An object that must exist.
template <class Interface, class Call>
ComPtr<Interface> askRequired(Call call) {
  auto object = askOptional<Interface>(call);
  if (!object) HostWatch::noteFailure();
  return object;
}

template <class Call>
UvBox askBox(Call call) {
  const auto box = askDoubles<4>(call);
  return {ON_Interval(box[0], box[1]), ON_Interval(box[2], box[3])};
}

template <class Call>
FootPoint askFootPoint(Call call) {
  const auto values = askDoubles<5>(call);
  return {ON_3dPoint(values.data()), ON_2dPoint(values[3], values[4])};
}

/// A point with a vector after it.
template <class Result, class Call>
Result askPointAndVector(Call call) {
  const auto values = askDoubles<6>(call);
  return {ON_3dPoint(values.data()), ON_3dVector(&values[3])};
}

template <class Call>
EdgeParams askEdgeParams(Call call) {
  auto block = ask<HostEdgeParams>(call);
  if (!areFinite(block.start) || !areFinite(block.end) ||
      !areFinite(std::array{block.t0, block.t1})) {
    HostWatch::noteFailure();
    block = {};
  }
  const ON_Interval range(block.t0, block.t1);
  return {{ON_3dPoint(block.start), ON_3dPoint(block.end)},
          range,
          block.sense != 0 ? range : ON_Interval(-block.t1, -block.t0)};
}

ComPtr<HostCurve> untrimmed(ComPtr<HostCurve> curve) {
  if (!curve || !askFlag([&](auto out) { return curve->hasBaseCurve(out); })) return curve;
  return askRequired<HostCurve>([&](auto out) { return curve->getBaseCurve(out); });
}

std::vector<ComPtr<HostEdge>> edgesOf(HostLoop& loop) {
  const LONG count = ask<LONG>([&](auto out) { return loop.getEdgeCount(out); });
  if (count <= 0) return {};
  std::vector<HostEdge*> received(count);
  HostWatch::answered(loop.getEdges(received.data()));

  std::vector<ComPtr<HostEdge>> edges;
  for (HostEdge* edge : received) {
    if (edge) edges.push_back(ComPtr<HostEdge>::adopt(edge));
  }
  return edges;
}

}  // namespace

// ---- Curves

bool isLine(HostCurve& curve) {
  return askFlag([&](auto out) { return curve.isLine(out); });
}

bool isCircle(HostCurve& curve) {
  return askFlag([&](auto out) { return curve.isCircle(out); });
}

bool isBSpline(HostCurve& curve) {
  return askFlag([&](auto out) { return curve.isBSpline(out); });
}

ON_Interval endParamsOf(HostCurve& curve) {
  VARIANT_BOOL unread[3] = {};
  const auto ends = askDoubles<2>([&](double* out) {
    return curve.getEndParams(&out[0], &out[1], &unread[0], &unread[1], &unread[2]);
  });
  return ON_Interval(ends[0], ends[1]);
}

ON_3dPoint pointAt(HostCurve& curve, double t) {
  return ON_3dPoint(askDoubles<3>([&](auto out) { return curve.evaluateAt(t, 0, out); }).data());
}

CurvePoint pointAndTangentAt(HostCurve& curve, double t) {
  return askPointAndVector<CurvePoint>([&](auto out) { return curve.evaluateAt(t, 1, out); });
}

ON_3dPoint closestPointOn(HostCurve& curve, const ON_3dPoint& point) {
  const auto closest =
      askDoubles<3>([&](auto out) { return curve.closestPoint(point.x, point.y, point.z, out); });
  return ON_3dPoint(closest.data());
}

ON_3dPoint circleCentreOf(HostCurve& circle) {
  return ON_3dPoint(askDoubles<7>([&](auto out) { return circle.getCircleParams(out); }).data());
}

Polyline sampleCurve(HostCurve& curve, const ON_Interval& range, int steps) {
  Polyline points;
  for (int i = 0; i <= steps; ++i) {
    points.push_back(pointAt(curve, range[0] + i * range.Length() / steps));
  }
  return points;
}

// ---- Surfaces

bool isPlane(HostSurface& surface) {
  return askFlag([&](auto out) { return surface.isPlane(out); });
}

bool isCylinder(HostSurface& surface) {
  return askFlag([&](auto out) { return surface.isCylinder(out); });
}

bool isCone(HostSurface& surface) {
  return askFlag([&](auto out) { return surface.isCone(out); });
}

bool isSphere(HostSurface& surface) {
  return askFlag([&](auto out) { return surface.isSphere(out); });
}

bool isTorus(HostSurface& surface) {
  return askFlag([&](auto out) { return surface.isTorus(out); });
}

bool isRuledCandidate(HostSurface& surface) {
  return askFlag([&](auto out) { return surface.isRuledCandidate(out); });
}

ConeParams cylinderParamsOf(HostSurface& surface) {
  const auto values = askDoubles<7>([&](auto out) { return surface.getCylinderParams(out); });
  return {ON_3dPoint(values.data()), ON_3dVector(&values[3]), values[6], 0};
}

ConeParams coneParamsOf(HostSurface& surface) {
  const auto values = askDoubles<8>([&](auto out) { return surface.getConeParams(out); });
  return {ON_3dPoint(values.data()), ON_3dVector(&values[3]), values[6], values[7]};
}

SphereParams sphereParamsOf(HostSurface& surface) {
  const auto values = askDoubles<4>([&](auto out) { return surface.getSphereParams(out); });
  return {ON_3dPoint(values.data()), values[3]};
}

TorusParams torusParamsOf(HostSurface& surface) {
  const auto values = askDoubles<8>([&](auto out) { return surface.getTorusParams(out); });
  return {ON_3dPoint(values.data()), ON_3dVector(&values[3]), values[6], values[7]};
}

UvBox paramRangeOf(HostSurface& surface) {
  return askBox([&](auto out) { return surface.getParamRange(out); });
}

UvBox paramBoundsOf(HostSurface& surface) {
  return askBox([&](auto out) { return surface.getParamBounds(out); });
}

ON_3dPoint pointAt(HostSurface& surface, const ON_2dPoint& uv) {
  return pointAndNormalAt(surface, uv).point;
}

SurfacePoint pointAndNormalAt(HostSurface& surface, const ON_2dPoint& uv) {
  return askPointAndVector<SurfacePoint>(
      [&](auto out) { return surface.evaluateAt(uv.x, uv.y, 0, 0, out); });
}

std::optional<SurfaceDerivatives> derivativesAt(HostSurface& surface, const ON_2dPoint& uv) {
  double values[9] = {};
  if (surface.evaluateAt(uv.x, uv.y, 1, 1, values) != S_OK || !areFinite(values)) {
    return std::nullopt;
  }
  return SurfaceDerivatives{ON_3dPoint(values), ON_3dVector(&values[3]), ON_3dVector(&values[6])};
}

FootPoint reverseEvaluate(HostSurface& surface, const ON_3dPoint& point) {
  return askFootPoint(
      [&](auto out) { return surface.reverseEvaluate(point.x, point.y, point.z, out); });
}

ComPtr<HostCurve> isoCurveOf(HostSurface& surface, HostIsoDirection direction, double value) {
  ComPtr<HostCurve> curve;
  surface.makeIsoCurve(direction, value, curve.put());
  return curve;
}

// ---- Edges and reference curves

bool EndPoints::match(const EndPoints& other, double tolerance) const {
  const auto areAt = [&](const ON_3dPoint& first, const ON_3dPoint& second) {
    return start.DistanceTo(first) < tolerance && end.DistanceTo(second) < tolerance;
  };
  return areAt(other.start, other.end) || areAt(other.end, other.start);
}

EdgeParams paramsOf(HostEdge& edge) {
  return askEdgeParams([&](auto out) { return edge.getCurveParams(out); });
}

EdgeParams altParamsOf(HostEdge& edge) {
  return askEdgeParams([&](auto out) { return edge.getCurveParamsAlt(out); });
}

std::optional<EndPoints> edgeEndPoints(HostEdge& edge) {
  const auto start = askOptional<HostVertex>([&](auto out) { return edge.getStartVertex(out); });
  const auto end = askOptional<HostVertex>([&](auto out) { return edge.getEndVertex(out); });
  if (!start || !end) return std::nullopt;
  return EndPoints{pointOf(*start), pointOf(*end)};
}

EdgeExtent edgeEndPointsAndRange(HostEdge& edge) {
  return {edgeEndPoints(edge), paramsOf(edge).curveRange};
}

ON_3dPoint pointOf(HostVertex& vertex) {
  return ON_3dPoint(askDoubles<3>([&](auto out) { return vertex.getPoint(out); }).data());
}

CurvePoint pointAndTangentAt(HostEdge& edge, double t) {
  return askPointAndVector<CurvePoint>([&](auto out) { return edge.evaluateAt(t, 1, out); });
}

ComPtr<HostCurve> ownCurveOf(HostEdge& edge) {
  return askRequired<HostCurve>([&](auto out) { return edge.getCurve(out); });
}

ComPtr<HostCurve> curveOf(HostEdge& edge) { return untrimmed(ownCurveOf(edge)); }

ComPtr<HostCurve> curveOf(HostRefCurve& reference) {
  return untrimmed(askOptional<HostCurve>([&](auto out) { return reference.getCurve(out); }));
}

// ---- Faces

ComPtr<HostSurface> surfaceOf(HostFace& face) {
  return askRequired<HostSurface>([&](auto out) { return face.getSurface(out); });
}

UvBox uvBoundsOf(HostFace& face) {
  return askBox([&](auto out) { return face.getUVBounds(out); });
}

std::vector<FaceLoop> loopsOf(HostFace& face) {
  std::vector<FaceLoop> loops;
  auto loop = askOptional<HostLoop>([&](auto out) { return face.getFirstLoop(out); });
  while (loop) {
    loops.push_back({loop, askFlag([&](auto out) { return loop->isOuter(out); }), edgesOf(*loop)});
    loop = askOptional<HostLoop>([&](auto out) { return loop->getNext(out); });
  }
  return loops;
}

FootPoint closestPointOn(HostFace& face, const ON_3dPoint& point) {
  return askFootPoint([&](auto out) { return face.closestPoint(point.x, point.y, point.z, out); });
}

SurfacePoint facePointAt(HostFace& face, const ON_2dPoint& uv) {
  const auto surface = surfaceOf(face);
  return surface ? pointAndNormalAt(*surface, uv)
                 : SurfacePoint{ON_3dPoint(0, 0, 0), ON_3dVector(0, 0, 0)};
}

}  // namespace flenvik
