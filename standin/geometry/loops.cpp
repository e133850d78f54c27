/*
 * Turns a face's wires into chains of edges and tells the outer ones from the holes. From each
 * wire it drops the edges that only close it in (u, v), links the rest head to tail by shared
 * vertices, and lays each chain out in the parameter plane without jumps at the seams. Whether
 * that path runs round the surface, and otherwise which way it winds, decides between outer and
 * hole.
 */
#include "standin/geometry/loops.h"

#include <BRepAdaptor_Curve2d.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

namespace standin {
namespace {

constexpr int kStepsPerEdge = 32;

TopoDS_Vertex tail(const TopoDS_Edge& edge) { return TopExp::FirstVertex(edge, true); }
TopoDS_Vertex head(const TopoDS_Edge& edge) { return TopExp::LastVertex(edge, true); }

std::vector<TopoDS_Edge> boundingEdges(const TopoDS_Shape& wire, const TopoDS_Face& face) {
  std::vector<TopoDS_Edge> edges;
  for (TopExp_Explorer it(wire, TopAbs_EDGE); it.More(); it.Next()) {
    const TopoDS_Edge& edge = TopoDS::Edge(it.Current());
    const bool bounds =
        edge.Orientation() == TopAbs_FORWARD || edge.Orientation() == TopAbs_REVERSED;
    // On a full cylinder this drops the seam, which the wire passes twice, and leaves each rim as
    // a chain of its own.
    if (bounds && !BRep_Tool::Degenerated(edge) && !BRepTools::IsReallyClosed(edge, face)) {
      edges.push_back(edge);
    }
  }
  return edges;
}

/// Takes from `pool` the chain that begins with its first edge.
std::vector<TopoDS_Edge> takeChain(std::vector<TopoDS_Edge>& pool) {
  std::vector<TopoDS_Edge> chain;
  // `erase` invalidates `next`, so the search renews it before the loop tests it. A closed edge
  // ends its chain at once; a chain that finds no next edge stays open.
  for (auto next = pool.begin(); next != pool.end();) {
    chain.push_back(*next);
    pool.erase(next);
    const TopoDS_Vertex end = head(chain.back());
    if (end.IsSame(tail(chain.front()))) break;
    next = std::ranges::find_if(pool, [&](const auto& edge) { return tail(edge).IsSame(end); });
  }
  return chain;
}

/// The whole periods in a jump of the parameters.
gp_XY wholePeriods(const gp_XY& jump, const SurfaceDomain& domain) {
  gp_XY periods;
  for (int i = 0; i < 2; ++i) {
    const double period = domain[i].period;
    // With a period of 6.28, a jump of 6.1 rounds to one period and a jump of 3 to none. A
    // direction without a period keeps 0.
    if (period > 0) periods.SetCoord(i + 1, period * std::round(jump.Coord(i + 1) / period));
  }
  return periods;
}

gp_XY middleOf(const TopoDS_Edge& edge, const TopoDS_Face& face) {
  const BRepAdaptor_Curve2d curve(edge, face);
  return curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2).XY();
}

/// A face that closes away from its surface's seam may come with an edge for each side of its own.
std::vector<TopoDS_Edge> withoutUnsewnSeams(std::vector<TopoDS_Edge> edges, const TopoDS_Face& face,
                                            const SurfaceDomain& domain) {
  constexpr double kSameParameter = 1e-6;
  const auto areSidesOfSeam = [&](const TopoDS_Edge& a, const TopoDS_Edge& b) {
    if (!tail(a).IsSame(head(b)) || !head(a).IsSame(tail(b))) return false;
    const gp_XY jump = middleOf(a, face) - middleOf(b, face);
    const gp_XY periods = wholePeriods(jump, domain);
    // The first test keeps a closed edge from matching itself, since its jump is 0.
    return periods.SquareModulus() > 0 && periods.IsEqual(jump, kSameParameter);
  };
  // The search needs a full copy: if one side were erased first, its partner would find no match
  // and stay.
  const std::vector<TopoDS_Edge> all = edges;
  std::erase_if(edges, [&](const TopoDS_Edge& edge) {
    return std::ranges::any_of(all, [&](const auto& other) { return areSidesOfSeam(edge, other); });
  });
  return edges;
}

/// The chain in (u, v). Where it crosses a seam it runs on into the next period.
std::vector<gp_XY> unwrappedPath(const std::vector<TopoDS_Edge>& chain, const TopoDS_Face& face,
                                 const SurfaceDomain& domain) {
  std::vector<gp_XY> path;
  for (const TopoDS_Edge& edge : chain) {
    const BRepAdaptor_Curve2d curve(edge, face);
    Range range{curve.FirstParameter(), curve.LastParameter()};
    if (edge.Orientation() == TopAbs_REVERSED) std::swap(range.low, range.high);
    const gp_XY start = curve.Value(range.low).XY();
    // When the path has reached u = 6.28 and the next edge starts at u = 0, that edge is shifted
    // by 6.28.
    const gp_XY shift = path.empty() ? gp_XY() : wholePeriods(path.back() - start, domain);
    for (int i = 0; i <= kStepsPerEdge; ++i) {
      path.push_back(curve.Value(range.at(static_cast<double>(i) / kStepsPerEdge)).XY() + shift);
    }
  }
  return path;
}

bool isOuter(const std::vector<gp_XY>& path, const SurfaceDomain& domain) {
  // A path that ends whole periods from its start runs round the surface and does not close in (u,
  // v), so the area below would not settle it. Both rims of a cylinder count as outer this way.
  if (wholePeriods(path.back() - path.front(), domain).SquareModulus() > 0) return true;
  double area = 0;
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    // Sums twice the signed area as a fan from the first point: a unit square run counterclockwise
    // gives 1 + 1 = 2, and run clockwise -2.
    area += (path[i] - path.front()).Crossed(path[i + 1] - path.front());
  }
  return area > 0;
}

}  // namespace

std::vector<EdgeChain> boundaryChains(const TopoDS_Face& face, const SurfaceDomain& domain) {
  // The explorer combines the face's orientation with that of its edges, so a reversed face would
  // turn them round and swap outer loops with holes.
  const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
  std::vector<EdgeChain> chains;
  for (TopExp_Explorer wire(forward, TopAbs_WIRE); wire.More(); wire.Next()) {
    std::vector<TopoDS_Edge> pool =
        withoutUnsewnSeams(boundingEdges(wire.Current(), forward), forward, domain);
    while (!pool.empty()) {
      std::vector<TopoDS_Edge> edges = takeChain(pool);
      const bool outer = isOuter(unwrappedPath(edges, forward, domain), domain);
      chains.push_back({std::move(edges), outer});
    }
  }
  return chains;
}

}  // namespace standin
