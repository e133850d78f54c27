#pragma once

#include <TopoDS_Edge.hxx>
#include <gp_Pnt.hxx>

#include "host/topology.h"
#include "standin/geometry/curve.h"

namespace standin {

class Vertex final : public HostObject<HostVertex> {
 public:
  Vertex(Ledger& ledger, const gp_Pnt& position);

  STDMETHODIMP getPoint(double point[3]) override;

 private:
  gp_Pnt position;
};

class Edge final : public HostObject<HostEdge> {
 public:
  /// A reversed `shape` runs against its curve. `start` and `end` are null for a closed edge.
  Edge(Ledger& ledger, const TopoDS_Edge& shape, Vertex* start, Vertex* end);

  Curve& curve() { return *trimmedCurve; }
  bool isClosed() const { return start == nullptr; }

  /// The point at a fraction of the range, in the edge's own direction.
  gp_Pnt pointAt(double fraction) const;

  STDMETHODIMP getCurve(HostCurve** result) override;
  STDMETHODIMP getCurveParams(HostEdgeParams* block) override;
  STDMETHODIMP getCurveParamsAlt(HostEdgeParams* block) override;
  STDMETHODIMP evaluateAt(double t, LONG derivatives, double* values) override;
  STDMETHODIMP getStartVertex(HostVertex** vertex) override;
  STDMETHODIMP getEndVertex(HostVertex** vertex) override;
  STDMETHODIMP getStartVertexObject(IUnknown** vertex) override;
  STDMETHODIMP getEndVertexObject(IUnknown** vertex) override;

 private:
  HostEdgeParams params() const;

  std::unique_ptr<Curve> trimmedCurve;
  bool withCurve;
  Vertex* start;
  Vertex* end;
};

}  // namespace standin
