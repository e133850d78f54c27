/*
 * Presents a trimmed face: a carrier surface, the loops that bound it, and a mesh. The constructor
 * builds the surface first, since the boundary is worked out in its parameter domain, and then
 * links the loops for the caller to walk. Nearest-point queries project onto the surface and fall
 * back on the loops' edges when the foot lies outside the boundary. The mesh is kept until the
 * tolerance is set again, and both tessellation calls read it.
 */
#include "standin/geometry/face.h"

#include <oleauto.h>

#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Precision.hxx>

#include "standin/geometry/loops.h"
#include "standin/geometry/mesh.h"
#include "standin/geometry/units.h"

namespace standin {
namespace {

constexpr size_t kFloatsPerTriangle = 9;

HRESULT packFloats(const std::vector<float>& values, VARIANT* result) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_R4, 0, static_cast<ULONG>(values.size()));
  if (!array) return E_OUTOFMEMORY;
  std::ranges::copy(values, static_cast<float*>(array->pvData));
  // The variant is touched only once the array exists, so a failed allocation leaves it as it was.
  // From here the variant's holder must free the array.
  V_VT(result) = VT_ARRAY | VT_R4;
  V_ARRAY(result) = array;
  return S_OK;
}

}  // namespace

Loop::Loop(Ledger& ledger, std::vector<Edge*> edges, bool outer)
    : HostObject(ledger, "HostLoop"), edges(std::move(edges)), outer(outer) {}

STDMETHODIMP Loop::getNext(HostLoop** loop) {
  return give("HostLoop::getNext", loop, [&] { return next; });
}

STDMETHODIMP Loop::isOuter(VARIANT_BOOL* answer) {
  return tell("HostLoop::isOuter", answer, outer);
}

STDMETHODIMP Loop::getEdgeCount(LONG* count) {
  return guard("HostLoop::getEdgeCount", [&] { *count = static_cast<LONG>(edges.size()); });
}

STDMETHODIMP Loop::getEdges(HostEdge** result) {
  return giveAll("HostLoop::getEdges", result, edges);
}

Face::Face(Ledger& ledger, const TopoDS_Face& shape,
           const std::function<Edge*(const TopoDS_Edge&)>& edgeOf)
    : HostObject(ledger, "HostFace", &__uuidof(HostFace)), shape(shape) {
  Range u;
  Range v;
  BRepTools::UVBounds(shape, u.low, u.high, v.low, v.high);
  carrier = std::make_unique<Surface>(ledger, BRep_Tool::Surface(shape), u, v);

  for (const EdgeChain& chain : boundaryChains(shape, carrier->domain())) {
    std::vector<Edge*> edges;
    std::ranges::transform(chain.edges, std::back_inserter(edges), edgeOf);
    auto loop = std::make_unique<Loop>(ledger, std::move(edges), chain.outer);
    // `back()` is still the previous loop here, so this must precede the push. The raw link stays
    // valid as the vector grows, because only the owning pointers move.
    if (!loops.empty()) loops.back()->next = loop.get();
    loops.push_back(std::move(loop));
  }
}

// Empty when the face has no loops, as for a full sphere, whose seam and poles are dropped.
std::optional<gp_Pnt> Face::nearestBoundaryPoint(const gp_Pnt& target) {
  std::optional<gp_Pnt> nearest;
  for (const auto& loop : loops) {
    for (Edge* edge : loop->edges) {
      const gp_Pnt point = edge->curve().nearestPoint(target);
      if (!nearest || target.Distance(point) < target.Distance(*nearest)) nearest = point;
    }
  }
  return nearest;
}

bool Face::contains(const gp_XY& uv) {
  if (!classifier) classifier.emplace(shape, Precision::PConfusion());
  // A point on the boundary counts as inside.
  return classifier->Perform(uv) != TopAbs_OUT;
}

gp_Pnt Face::nearestPoint(const gp_Pnt& target) {
  const gp_XY uv = carrier->footParameters(target);
  const gp_Pnt foot = carrier->pointAt(uv);
  return contains(uv) ? foot : nearestBoundaryPoint(target).value_or(foot);
}

void Face::setMeshTolerance(double tolerance) {
  meshTolerance = tolerance;
  cachedMesh.reset();
}

const std::vector<float>& Face::mesh() {
  if (!cachedMesh) {
    // Without a set tolerance it depends on the face's size: a bounding-box diagonal of 10 gives
    // 0.01, one of 1000 gives 0.1.
    cachedMesh = tessellate(shape, *carrier, meshTolerance.value_or(usualMeshTolerance(shape)));
  }
  return *cachedMesh;
}

STDMETHODIMP Face::getSurface(HostSurface** result) {
  return give("HostFace::getSurface", result, [&] { return carrier.get(); });
}

STDMETHODIMP Face::getFirstLoop(HostLoop** loop) {
  return give("HostFace::getFirstLoop", loop,
              [&] { return loops.empty() ? nullptr : loops.front().get(); });
}

STDMETHODIMP Face::getUVBounds(double box[4]) {
  return guard("HostFace::getUVBounds", [&] { carrier->writeBox(box); });
}

STDMETHODIMP Face::closestPoint(double x, double y, double z, double values[5]) {
  return guard("HostFace::closestPoint", [&] {
    if (!isFinite({x, y, z})) return E_INVALIDARG;
    const gp_Pnt point = nearestPoint(fromMetres(x, y, z));
    // The parameters are sought again for the final point, since it may lie on the boundary and
    // not at the first foot.
    writeFoot(point, carrier->footParameters(point), values);
    return S_OK;
  });
}

STDMETHODIMP Face::getTessTriangles(VARIANT_BOOL, VARIANT* triangles) {
  // Done before the guard, so that an injected fault or an exception leaves the caller an empty
  // variant.
  VariantInit(triangles);
  return guard(
      "HostFace::getTessTriangles", [&] { return packFloats(mesh(), triangles); },
      /*givesObject=*/true);
}

STDMETHODIMP Face::getTessTriangleCount(LONG* count) {
  return guard("HostFace::getTessTriangleCount",
               [&] { *count = static_cast<LONG>(mesh().size() / kFloatsPerTriangle); });
}

}  // namespace standin
