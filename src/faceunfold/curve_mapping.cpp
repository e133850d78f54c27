// Carrying edges and curves into the pattern, by the method that flattened the face.

#include "faceunfold/development.h"
#include "faceunfold/edge_sampling.h"
#include "faceunfold/surface_unfolder.h"

namespace flenvik {
namespace {

constexpr WideStringView kBoundaryTitle = OLESTR("Calculate the Unfolded Boundary Points");

}  // namespace

// On a closed face the outer loops skip `mapLoop`, so they add nothing to `loopPolylines` or
// `curveRecordLoops` here. Their curves come from `mapClosedOuterLoop` at the end, which needs the
// sample grid.
void SurfaceUnfolder::calculateBoundaryPoints() {
  progressBar.updateTitle(kBoundaryTitle);
  const bool closed = closedDirection != Closure::kOpen;
  for (const FaceLoop& loop : loopsOf(*face)) {
    if (!closed || !loop.outer) mapLoop(loop, sampleEvenly, CurveKind::kSampleGridEdge);
  }
  if (closed) mapClosedOuterLoop();
}

// The edge counts as a loop of its own: one entry goes into each list, which keeps their indices
// in step.
void SurfaceUnfolder::calculateEdgeBoundaryPoints(HostEdge& edge) {
  progressBar.updateTitle(kBoundaryTitle);
  const CurvePairRecord record = mapEdgeToFlat(edge);
  loopPolylines.push_back({record.sourcePoints});
  curveRecordLoops.push_back({record});
}

void SurfaceUnfolder::mapSelectedCurves(const UnfoldSelection& selection) {
  // Remembers where the selected curves begin in `unfoldedCurves`. The minimum keeps the earlier
  // start when this runs again: with 12 stored, a later call at size 15 leaves 12.
  firstMark = std::min(firstMark, unfoldedCurves.size());
  for (const auto& edge : selection.edges) {
    if (edge) mapEdgeToFlat(*edge);
  }
  for (const auto& curve : selection.curves) {
    if (curve) mapCurveToFlat(*curve);
  }
}

void SurfaceUnfolder::mapLoop(const FaceLoop& loop, Polyline (*sample)(HostEdge&), CurveKind kind) {
  // Read before the new entry is added, so it is that entry's index. With several outer loops the
  // last one wins.
  if (loop.outer) outerLoopIndex = static_cast<int>(curveRecordLoops.size());
  auto& polylines = loopPolylines.emplace_back();
  auto& records = curveRecordLoops.emplace_back();
  for (const auto& edge : loop.edges) {
    const Polyline& points = polylines.emplace_back(sample(*edge));
    records.emplace_back(points, mapToFlat(points), kind, loop.outer);
  }
}

CurvePairRecord SurfaceUnfolder::mapEdgeToFlat(HostEdge& edge) {
  const Polyline points = sampleEvenly(edge);
  return {points, mapToFlat(points), CurveKind::kSampleGridEdge};
}

void SurfaceUnfolder::mapCurveToFlat(HostRefCurve& curve) { mapToFlat(sampleEvenly(curve)); }

Polyline SurfaceUnfolder::mapToFlat(const Polyline& points) {
  std::vector<Polyline> pieces = flatImageOf(points);
  std::erase_if(pieces, [](const Polyline& piece) { return piece.empty(); });
  appendUnfoldedCurves(pieces);
  // An edge that falls into two pieces has both drawn but gives back no points, since a record
  // takes a single image. Callers must expect an empty result.
  return pieces.size() == 1 ? pieces.front() : Polyline{};
}

std::vector<Polyline> SurfaceUnfolder::flatImageOf(const Polyline& points) const {
  if (planeFrame) {
    Polyline image = transformed(points, *planeFrame);
    // Drops the height above the plane, so a curve off the face is projected onto the pattern.
    for (ON_3dPoint& point : image) point.z = 0;
    return {image};
  }
  if (developmentFrame) return developCurve(*developmentFrame, points);
  if (!sampleGrid) return {};
  if (closedDirection == Closure::kOpen) return {sampleGrid->mapPolylineThroughGrid(points)};

  std::vector<Polyline> pieces;
  for (const UvPolyline& part : splitAtSeam({points})) {
    pieces.push_back(sampleGrid->mapUVPolylineThroughGrid(part));
  }
  return pieces;
}

}  // namespace flenvik
