#include "gridunfold/face_regions.h"

#include <algorithm>
#include <limits>

#include "geometry/chains.h"
#include "geometry/lengths.h"
#include "geometry/point_in_polygon.h"
#include "geometry/seams.h"
#include "gridunfold/edge_sampling.h"

namespace flenvik::gridunfold {
namespace {

/// Of the size of the part, and of a region.
constexpr double kToleranceShare = 1e-5;

/// The edge from `a` to `b` comes within `tolerance` of `uv`.
bool isNearEdge(const ON_2dPoint& a, const ON_2dPoint& b, const ON_2dPoint& uv, double tolerance) {
  const auto inSpace = [](const ON_2dPoint& p) { return ON_3dPoint(p.x, p.y, 0); };
  const ON_Line edge(inSpace(a), inSpace(b));
  double t = 0;
  edge.ClosestPointTo(inSpace(uv), &t);
  return edge.PointAt(std::clamp(t, 0.0, 1.0)).DistanceTo(inSpace(uv)) < tolerance;
}

/// How far beyond an edge's range of v a point may still come within `tolerance` of it. Twice the
/// tolerance, and some rounding of the coordinates, is safely more.
double reachOf(const UvPolyline& polygon, double tolerance) {
  constexpr double kRoundingShare = 64 * std::numeric_limits<double>::epsilon();
  double largest = 0;
  for (const ON_2dPoint& p : polygon) largest = std::max(largest, std::abs(p.y));
  return 2 * std::max(tolerance, 0.0) + kRoundingShare * largest;
}

std::vector<Polyline> sampleLoop(const FaceLoop& loop, double lengthTolerance) {
  std::vector<Polyline> edges;
  for (const auto& edge : loop.edges) {
    const auto curve = curveOf(*edge);
    if (!curve) continue;
    Polyline points = sampleEdgeInUv(*curve, edge.get(), lengthTolerance);
    if (!points.empty()) edges.push_back(std::move(points));
  }
  return edges;
}

void orientHeadToTail(std::vector<Polyline>& edges) {
  constexpr double kGapShare = 0.1;  // Of the shortest edge.
  double shortest = kFarAway;
  for (const Polyline& edge : edges) shortest = std::min(shortest, polylineLength(edge));
  orientPolylineChain(edges, kGapShare * shortest);
}

/// The edges run head to tail.
UvPolyline polygonOf(const std::vector<Polyline>& edges, HostSurface& surface,
                     const SeamDomain& domain) {
  std::vector<UvPolyline> images;
  UvPolyline polygon;
  for (size_t k = 0; k < edges.size(); ++k) {
    UvPolyline image;
    for (const ON_3dPoint& point : edges[k]) {
      ON_2dPoint uv = reverseEvaluate(surface, point).uv;
      snapSeamParameter(surface, domain, uv, edges, images, k, image);
      image.push_back(uv);
    }
    polygon.insert(polygon.end(), image.begin() + 1, image.end());
    images.push_back(std::move(image));
  }
  return polygon;
}

/// Whether the loop goes round a closed face, as the rim of a tube or a dome does. It then jumps
/// over the seam once more in one direction than in the other, and encloses nothing in (u, v).
bool goesRound(const UvPolyline& polygon, const SeamDomain& domain) {
  if (domain.closure == Closure::kOpen) return false;
  for (const int axis : {0, 1}) {
    const double half = (axis == 0 ? domain.box.u : domain.box.v).Length() / 2;
    int turns = 0;
    for (size_t k = 0; k < polygon.size(); ++k) {
      const double step = polygon[(k + 1) % polygon.size()][axis] - polygon[k][axis];
      if (std::abs(step) > half) turns += step > 0 ? 1 : -1;
    }
    if (turns != 0) return true;
  }
  return false;
}

double smallerExtentOf(const UvPolyline& polygon) {
  if (polygon.empty()) return 0;
  const auto [left, right] = std::ranges::minmax(polygon, {}, &ON_2dPoint::x);
  const auto [bottom, top] = std::ranges::minmax(polygon, {}, &ON_2dPoint::y);
  return std::min(right.x - left.x, top.y - bottom.y);
}

FaceUvRegion regionOf(HostFace& face, int faceIndex, std::vector<Polyline> edges) {
  const FaceDomain domain = domainCorners(face);
  orientHeadToTail(edges);

  UvPolyline polygon;
  if (const auto surface = surfaceOf(face)) polygon = polygonOf(edges, *surface, domain);
  // The loop of a face that wraps its closed surface encloses nothing: every point of the face
  // would lie outside it. The face covers its whole parameter box instead.
  if (goesRound(polygon, domain)) {
    const UvBox box = uvBoundsOf(face);
    polygon = {box.at(0, 0), box.at(1, 0), box.at(1, 1), box.at(0, 1)};
  }
  if (polygonSignedArea(polygon) < 0) std::ranges::reverse(polygon);

  const double tolerance = kToleranceShare * smallerExtentOf(polygon);
  return {faceIndex, std::move(polygon), tolerance};
}

}  // namespace

FaceUvRegion::FaceUvRegion(int faceIndex, UvPolyline polygon, double tolerance)
    : faceIndex(faceIndex),
      outline(std::move(polygon)),
      nearness(tolerance),
      bands(outline, reachOf(outline, tolerance)) {}

bool FaceUvRegion::contains(const ON_2dPoint& uv) const {
  // Not classifyPointInPolygon: it misses level edges, and a face's edges often are level.
  const std::span<const int> edges = bands.edgesNear(uv.y);
  const auto edge = [&](int k) -> std::pair<const ON_2dPoint&, const ON_2dPoint&> {
    const size_t next = static_cast<size_t>(k) + 1;
    return {outline[k], outline[next < outline.size() ? next : 0]};
  };
  if (outline.size() >= 3) {
    int crossings = 0;
    for (const int k : edges) crossings += rayCrossesEdge(edge(k).first, edge(k).second, uv);
    if (crossings % 2 == 1) return true;
  }
  return std::ranges::any_of(
      edges, [&](int k) { return isNearEdge(edge(k).first, edge(k).second, uv, nearness); });
}

bool FaceOutlines::isInsideFaceRegion(const SectionPoint& point) const {
  if (faceRegions.size() == 1) return true;
  return std::ranges::any_of(faceRegions, [&](const FaceUvRegion& region) {
    return region.faceIndex == point.faceIndex && region.contains(point.uv);
  });
}

FaceOutlines collectFaceUvRegions(const FaceList& faces, const ON_BoundingBox& sampleBox) {
  const double lengthTolerance = kToleranceShare * sampleBox.Diagonal().Length();
  FaceOutlines outlines;
  for (int k = 0; k < std::ssize(faces); ++k) {
    const std::vector<FaceLoop> loops = loopsOf(*faces[k]);
    const auto outer = std::ranges::find_if(loops, &FaceLoop::outer);
    if (outer == loops.end()) continue;
    outlines.boundaryPolylines.push_back(sampleLoop(*outer, lengthTolerance));
    outlines.faceRegions.push_back(regionOf(*faces[k], k, outlines.boundaryPolylines.back()));
  }
  return outlines;
}

}  // namespace flenvik::gridunfold
