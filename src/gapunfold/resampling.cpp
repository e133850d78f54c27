#include "gapunfold/resampling.h"

#include "gapunfold/best_fit_frame.h"
#include "gapunfold/bridging.h"
#include "gapunfold/cells.h"
#include "gapunfold/extrapolation.h"
#include "gapunfold/fit_check.h"
#include "gapunfold/refit.h"

namespace flenvik {
namespace {

constexpr int kGridSteps = 100;

/// The grid planes reach this many steps past the mesh on every side. Planes on the faces of the
/// mesh's own box meet it only at a vertex or an edge, so the nodes there are extrapolated, and the
/// fitted surface would end just there: the faces' edges on that rim lie off the surface, their
/// nearest surface points are held to its rim and slide along it, and a corner there comes out as
/// a cusp that the drawn curve crosses, or an edge too short.
constexpr int kMarginSteps = 1;

ON_BoundingBox withMargin(ON_BoundingBox box) {
  for (const GridAxis axis : {kAxisX, kAxisY}) {
    const double margin = kMarginSteps * box.Diagonal()[axis] / (kGridSteps - 2 * kMarginSteps);
    box.m_min[axis] -= margin;
    box.m_max[axis] += margin;
  }
  return box;
}

/// The first of equally near nodes.
std::optional<ON_3dPoint> nearestValidPoint(const SectionGrid& grid, const ON_3dPoint& target) {
  std::optional<ON_3dPoint> nearest;
  double least = kFarAway;
  for (const auto& row : grid) {
    for (const GridNode& node : row) {
      const double distance = node.point.DistanceTo(target);
      if (node.valid && distance < least) {
        least = distance;
        nearest = node.point;
      }
    }
  }
  return nearest;
}

}  // namespace

std::optional<FittedSurface> buildSectionGrid(MeshPieces& pieces,
                                              const FaceTriangles& faceTriangles) {
  const std::optional<BestFitFrame> frame = bestFitFrame(faceTriangles);
  if (!frame) return std::nullopt;

  const ON_BoundingBox box = withMargin(transformMeshAndBox(pieces, frame->worldToFrame));
  SectionGrid grid = placeGridNodes(cutWithGridPlanes(pieces, box, kGridSteps));
  const auto nearestPoint = nearestValidPoint(grid, frame->worldToFrame * frame->centroid);
  if (!nearestPoint) return std::nullopt;

  completeGrid(grid);
  std::unique_ptr<ON_NurbsSurface> surface = refitGrid(grid);
  if (!surface) return std::nullopt;
  const std::vector<MeshFoot> feet = meshFeet(*surface, grid, pieces);
  if (!fitRepresentsMesh(feet, grid, pieces)) return std::nullopt;

  std::vector<ON_2dPoint> meshParameters;
  meshParameters.reserve(feet.size());
  for (const MeshFoot& foot : feet) meshParameters.push_back(foot.uv);
  return FittedSurface{std::move(surface), *nearestPoint, frame->worldToFrame,
                       std::move(meshParameters)};
}

void completeGrid(SectionGrid& grid) {
  fillGridGaps(grid);
  std::vector<GridCell> cells = buildGridCells(grid);
  completeCells(cells);
  // The cells can only square off what is valid. One node beyond that starts a whole new line.
  while (const std::optional<NodeIndex> candidate = findFillCandidate(grid)) {
    extrapolateGridNodes(grid, std::span(&*candidate, 1));
    completeCells(cells);
  }
}

}  // namespace flenvik
