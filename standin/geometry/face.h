#pragma once

#include <BRepTopAdaptor_FClass2d.hxx>
#include <TopoDS_Face.hxx>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/topology.h"
#include "standin/geometry/edge.h"
#include "standin/geometry/surface.h"

namespace standin {

class Loop final : public HostObject<HostLoop> {
 public:
  Loop(Ledger& ledger, std::vector<Edge*> edges, bool outer);

  const std::vector<Edge*> edges;
  const bool outer;
  Loop* next = nullptr;

  STDMETHODIMP getNext(HostLoop** loop) override;
  STDMETHODIMP isOuter(VARIANT_BOOL* answer) override;
  STDMETHODIMP getEdgeCount(LONG* count) override;
  STDMETHODIMP getEdges(HostEdge** result) override;
};

class Face final : public HostObject<HostFace> {
 public:
  /// `edgeOf` gives the part's one object for an edge.
  Face(Ledger& ledger, const TopoDS_Face& shape,
       const std::function<Edge*(const TopoDS_Edge&)>& edgeOf);

  const TopoDS_Face shape;

  Surface& surface() { return *carrier; }

  /// The nearest point within the boundary.
  gp_Pnt nearestPoint(const gp_Pnt& target);

  /// How many millimetres the triangles may stray from the face, at most.
  void setMeshTolerance(double tolerance);

  STDMETHODIMP getSurface(HostSurface** result) override;
  STDMETHODIMP getFirstLoop(HostLoop** loop) override;
  STDMETHODIMP getUVBounds(double box[4]) override;
  STDMETHODIMP closestPoint(double x, double y, double z, double values[5]) override;
  STDMETHODIMP getTessTriangles(VARIANT_BOOL flag, VARIANT* triangles) override;
  STDMETHODIMP getTessTriangleCount(LONG* count) override;

 private:
  std::optional<gp_Pnt> nearestBoundaryPoint(const gp_Pnt& target);
  bool contains(const gp_XY& uv);
  const std::vector<float>& mesh();

  std::unique_ptr<Surface> carrier;
  std::vector<std::unique_ptr<Loop>> loops;
  std::optional<double> meshTolerance;
  std::optional<BRepTopAdaptor_FClass2d> classifier;  ///< Made on first use.
  std::optional<std::vector<float>> cachedMesh;       ///< Made on first use.
};

}  // namespace standin
