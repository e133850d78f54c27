#include "gridunfold/curve_mapping.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/curve_sampling.h"
#include "geometry/developable.h"
#include "geometry/lengths.h"
#include "geometry/outline_area.h"
#include "geometry/shared_edge.h"
#include "gridunfold/edge_sampling.h"

namespace flenvik::gridunfold {
namespace {

struct FaceFoot {
  HostFace* face = nullptr;
  ON_2dPoint uv{0, 0};
  double distance = kFarAway;
};

/// The first face that is nearer than `nearEnough` ends the search.
FaceFoot footOnNearestFace(const FaceList& faces, const ON_3dPoint& point, double nearEnough) {
  FaceFoot best;
  for (const auto& face : faces) {
    const FootPoint foot = closestPointOn(*face, point);
    const double distance = foot.point.DistanceTo(point);
    if (distance < best.distance) best = {face.get(), foot.uv, distance};
    if (distance < nearEnough) break;
  }
  return best;
}

ON_3dVector unitNormalOf(HostFace& face, const ON_2dPoint& uv) {
  return unitized(facePointAt(face, uv).normal);
}

/// Whether the normal keeps its direction along every iso-curve of one family. A ruled surface
/// develops exactly when it does so along its lines; a twisted one, such as a saddle, does not.
bool keepsNormalAlongLines(HostSurface& surface, const UvBox& box) {
  constexpr int kLines = 4;  // Intervals, in each direction.
  constexpr double kParallel = 1e-6;
  const auto normalAt = [&](double a, double b, bool alongV) {
    return unitized(pointAndNormalAt(surface, alongV ? box.at(a, b) : box.at(b, a)).normal);
  };
  for (const bool alongV : {true, false}) {
    bool keeps = true;
    for (int line = 0; line <= kLines && keeps; ++line) {
      const double across = 1.0 * line / kLines;
      const ON_3dVector first = normalAt(across, 0, alongV);
      for (int k = 1; k <= kLines && keeps; ++k) {
        keeps = ON_DotProduct(first, normalAt(across, 1.0 * k / kLines, alongV)) > 1 - kParallel;
      }
    }
    if (keeps) return true;
  }
  return false;
}

/// On a surface that develops, every curve keeps its length when it is laid flat, and a line stays
/// a line. A sound net meets both to within what its cells cut off a curved face, or within thirty
/// times the engine's tolerance on a short edge (0.06 % of the faces' extent: 0.3 mm on faces half
/// a metre across); a net that was sheared across a crease, pulled off the rim by coarse cells
/// beyond it, or that crushed a face narrower than its cells, misses by far more.
bool keepsItsShape(const Polyline& source, const Polyline& flat, double tolerance) {
  constexpr double kLengthKept = 0.006;
  constexpr double kStraightKept = 0.01;
  constexpr double kStraightness = 1e-9;  // Of the length: what rounding leaves of a line.
  const double length = polylineLength(source);
  constexpr double kShortestShare = 30;  // Of the engine's tolerance.
  const double shortest = kShortestShare * tolerance;
  if (std::abs(polylineLength(flat) - length) > std::max(kLengthKept * length, shortest)) {
    return false;
  }
  return polylineBow(source) > kStraightness * length ||
         polylineBow(flat) <= std::max(kStraightKept * length, shortest);
}

}  // namespace

void CurveMapper::mapFaceLoops() {
  std::vector<HostFace*> drawnFaces;
  for (const auto& face : faces) {
    const size_t curvesBefore = pattern.flatPolylines.size();
    bool ownEdge = false;
    for (const FaceLoop& loop : loopsOf(*face)) {
      for (const auto& edge : loop.edges) {
        if (loop.outer && isEdgeSharedWithSelectedFace(*edge, *loop.loop)) continue;
        ownEdge = true;
        if (const auto curve = curveOf(*edge)) mapEdgeToPlane(*curve, edge.get(), *face);
      }
      finishGroup(CurveKind::kGridBoundary, loop.outer);
    }
    // A face that the net never reached is left out, as one that touches no other is.
    if (!ownEdge || pattern.flatPolylines.size() > curvesBefore) drawnFaces.push_back(face.get());
  }

  // Together the edges keep their length as closely as the engine promises for any pick of faces,
  // or, on a pick of few short edges, to ten times the engine's tolerance (0.1 mm on faces half a
  // metre across, 0.02 % of their extent). A net that a crease cuts short by a fraction of a cell,
  // which each edge's own measure lets pass, misses by more.
  constexpr double kTotalKept = 0.0015;
  constexpr double kShortestShare = 10;  // Of the engine's tolerance.
  const double shortest = kShortestShare * tolerance;
  if (std::abs(developableFlatLength - developableLength) >
      std::max(kTotalKept * developableLength, shortest)) {
    pattern.departsFromDevelopment = true;
  }
  const bool curvedBothWays =
      !std::ranges::all_of(faces, [&](const auto& face) { return hasExactDevelopment(*face); });
  if (curvedBothWays && !outlineKeepsAreaOf(drawnFaces)) pattern.losesArea = true;
}

bool CurveMapper::outlineKeepsAreaOf(const std::vector<HostFace*>& drawnFaces) const {
  return flenvik::outlineKeepsAreaOf(pattern.flatPolylines, drawnFaces);
}

void CurveMapper::mapSelectedEdge(HostEdge& edge) {
  const auto curve = curveOf(edge);
  if (!curve) return;
  mapOnNearestFace(*curve, &edge, edgeEndPointsAndRange(edge).range);
  finishGroup(CurveKind::kGridSelectedEdge, false);
}

void CurveMapper::mapReferenceCurve(HostRefCurve& reference) {
  const auto curve = curveOf(reference);
  if (!curve) return;
  mapOnNearestFace(*curve, nullptr, endParamsOf(*curve));
  finishGroup(CurveKind::kOther, false);
}

bool CurveMapper::isEdgeSharedWithSelectedFace(HostEdge& edge, const HostLoop& loop) const {
  return isEdgeSharedWithSelection(edge, faces, loop);
}

void CurveMapper::mapOnNearestFace(HostCurve& curve, HostEdge* edge, const ON_Interval& range) {
  const ON_3dPoint middle = pointAndTangentAt(curve, range.Mid()).point;
  if (HostFace* face = footOnNearestFace(faces, middle, 0).face) mapEdgeToPlane(curve, edge, *face);
}

void CurveMapper::mapEdgeToPlane(HostCurve& curve, HostEdge* edge, HostFace& face) {
  const std::optional<ON_3dVector> planeNormal = isEdgePlanar(curve);
  const std::vector<CurvePoint> samples = sampleEdgeWithTangents(curve, edge, tolerance);

  Polyline source;
  Polyline flat;
  bool sampleDropped = false;
  for (const CurvePoint& sample : samples) {
    const bool isEnd = &sample == &samples.front() || &sample == &samples.back();
    std::optional<ON_3dPoint> image = isEnd ? knownImageOf(sample.point) : std::nullopt;
    if (!image) {
      const ON_3dVector normal = planeNormal ? *planeNormal : edgeNormalOnFace(sample, edge, face);
      const auto mapped = points.mapPointThroughCells(sample.point, normal);
      if (!mapped) {
        sampleDropped = true;
        pattern.outOfSearches |= points.isOutOfSearches();
        continue;
      }
      image = mapped->flat;
    }
    if (isEnd) pattern.mappedEndPoints.push_back({sample.point, *image});
    source.push_back(sample.point);
    flat.push_back(*image);
  }
  if (edge && hasExactDevelopment(face)) {
    if (sampleDropped || flat.size() < 2 || !keepsItsShape(source, flat, tolerance)) {
      pattern.departsFromDevelopment = true;
    }
    developableLength += polylineLength(source);
    developableFlatLength += polylineLength(flat);
  }
  if (flat.size() < 2) return;

  pattern.flatPolylines.push_back(thinPolyline(flat));
  currentCurveGroup.emplace_back(source, pattern.flatPolylines.back());
}

ON_3dVector CurveMapper::edgeNormalOnFace(const CurvePoint& sample, const HostEdge* edge,
                                          HostFace& face) const {
  const ON_3dVector tangent = unitized(sample.tangent);
  if (edge) {
    return ON_CrossProduct(unitNormalOf(face, closestPointOn(face, sample.point).uv), tangent);
  }

  const FaceFoot foot = footOnNearestFace(faces, sample.point, tolerance);
  if (!foot.face) return ON_3dVector::ZeroVector;
  const ON_3dVector normal = unitNormalOf(*foot.face, foot.uv);
  // A free curve that lies on a face is kept to the tangent plane instead.
  return foot.distance < tolerance ? normal : ON_CrossProduct(normal, tangent);
}

bool CurveMapper::hasExactDevelopment(HostFace& face) {
  for (const auto& [known, developable] : developableFaces) {
    if (known == &face) return developable;
  }
  const auto surface = surfaceOf(face);
  const bool developable =
      surface && (isPlane(*surface) || isCylinder(*surface) || isCone(*surface) ||
                  (isRuledCandidate(*surface) && isoCurvesStraight(*surface) &&
                   keepsNormalAlongLines(*surface, uvBoundsOf(face))));
  developableFaces.emplace_back(&face, developable);
  return developable;
}

std::optional<ON_3dPoint> CurveMapper::knownImageOf(const ON_3dPoint& end) const {
  std::optional<ON_3dPoint> latest;
  for (const MappedEndPoint& known : pattern.mappedEndPoints) {
    if (known.source.DistanceTo(end) < tolerance) latest = known.flat;
  }
  return latest;
}

void CurveMapper::finishGroup(CurveKind kind, bool outerLoop) {
  for (CurvePairRecord& record : currentCurveGroup) {
    record.kind = kind;
    record.outerLoop = outerLoop;
  }
  pattern.mappedCurves.push_back(std::exchange(currentCurveGroup, {}));
}

}  // namespace flenvik::gridunfold
