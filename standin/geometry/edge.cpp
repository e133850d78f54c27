/*
 * Hands out an edge as a trimmed curve with two end vertices, in the edge's own direction rather
 * than the curve's. The constructor settles that direction once in `withCurve`; a reversed edge
 * then reports negated, swapped parameter bounds and evaluates with the same negation, so that the
 * two agree. The edge owns its curve but only points at its vertices.
 */
#include "standin/geometry/edge.h"

#include <BRep_Tool.hxx>

#include "standin/geometry/units.h"

namespace standin {

Vertex::Vertex(Ledger& ledger, const gp_Pnt& position)
    : HostObject(ledger, "HostVertex", &__uuidof(HostVertex)), position(position) {}

STDMETHODIMP Vertex::getPoint(double point[3]) {
  return guard("HostVertex::getPoint", [&] { writeMetres(position.XYZ(), point); });
}

Edge::Edge(Ledger& ledger, const TopoDS_Edge& shape, Vertex* start, Vertex* end)
    : HostObject(ledger, "HostEdge", &__uuidof(HostEdge)),
      withCurve(shape.Orientation() != TopAbs_REVERSED),
      start(start),
      end(end) {
  Range range;
  // `BRep_Tool::Curve` fills in the range as it returns the geometry, so this comes before the
  // range is passed on. The shape's orientation does not affect either; `withCurve` keeps it
  // instead.
  const Handle(Geom_Curve) geometry = BRep_Tool::Curve(shape, range.low, range.high);
  trimmedCurve = std::make_unique<Curve>(ledger, geometry, range, Curve::Base::kWholeCurve);
}

gp_Pnt Edge::pointAt(double fraction) const {
  const double t = trimmedCurve->range.at(withCurve ? fraction : 1 - fraction);
  return trimmedCurve->geometry().Value(t);
}

HostEdgeParams Edge::params() const {
  const Range& range = trimmedCurve->range;
  HostEdgeParams block{};
  writeMetres(pointAt(0).XYZ(), block.start);
  writeMetres(pointAt(1).XYZ(), block.end);
  // Negating swaps the ends, so t0 stays below t1: a reversed edge over [2, 5] gives -5 and -2,
  // and t0 still belongs to `start`.
  block.t0 = withCurve ? range.low : -range.high;
  block.t1 = withCurve ? range.high : -range.low;
  block.sense = withCurve ? 1 : 0;
  return block;
}

STDMETHODIMP Edge::getCurve(HostCurve** result) {
  return give("HostEdge::getCurve", result, [&] { return trimmedCurve.get(); });
}

STDMETHODIMP Edge::getCurveParams(HostEdgeParams* block) {
  return guard("HostEdge::getCurveParams", [&] { *block = params(); });
}

STDMETHODIMP Edge::getCurveParamsAlt(HostEdgeParams* block) {
  return guard("HostEdge::getCurveParamsAlt", [&] { *block = params(); });
}

STDMETHODIMP Edge::evaluateAt(double t, LONG derivatives, double* values) {
  return guard("HostEdge::evaluateAt",
               [&] { return trimmedCurve->evaluate(t, withCurve ? 1 : -1, derivatives, values); });
}

// A closed edge has no vertices, so the caller gets null with S_OK.
STDMETHODIMP Edge::getStartVertex(HostVertex** vertex) {
  return give("HostEdge::getStartVertex", vertex, [&] { return start; });
}

STDMETHODIMP Edge::getEndVertex(HostVertex** vertex) {
  return give("HostEdge::getEndVertex", vertex, [&] { return end; });
}

STDMETHODIMP Edge::getStartVertexObject(IUnknown** vertex) {
  return give("HostEdge::getStartVertexObject", vertex, [&] { return start; });
}

STDMETHODIMP Edge::getEndVertexObject(IUnknown** vertex) {
  return give("HostEdge::getEndVertexObject", vertex, [&] { return end; });
}

}  // namespace standin
