#include "gapunfold/gap_command.h"

#include <algorithm>

#include "faceunfold/surface_unfolder.h"
#include "gapunfold/boundary_edges.h"
#include "gapunfold/fit_check.h"
#include "gapunfold/host_surface.h"
#include "gapunfold/resampling.h"
#include "gapunfold/surface_dump.h"
#include "gapunfold/tessellation.h"
#include "geometry/developable.h"
#include "geometry/host_watch.h"
#include "geometry/run_limits.h"

namespace flenvik {
namespace {

constexpr int kFlatteningSteps = 100;

/// The fit's time grows with the faces' triangles. Measured with the gap benchmark's fine mesh
/// (54,000 triangles), natively on one core of a 2.4 GHz machine: about 10 us a triangle, which
/// with some room keeps a run within 10 s. Their memory, a few hundred bytes each, binds later.
constexpr double kSecondsPerTriangle = 12e-6;
constexpr auto kMostTriangles = static_cast<size_t>(kMostRunSeconds / kSecondsPerTriangle);

FaceShapes shapesOf(const FaceList& faces) {
  const bool unroll = std::ranges::all_of(
      faces, [](const auto& face) { return !face || isDevelopableSurface(*face); });
  return unroll ? FaceShapes::kDevelopable : FaceShapes::kCurvedBothWays;
}

}  // namespace

bool unfoldGapSurfaces(HostApp& app, const FaceList& faces, UnfoldOptions& options,
                       bool unfoldSharedEdges) {
  const HostWatch watch;
  options.gridU = options.gridV = options.stepNumber = kFlatteningSteps;
  options.applyPlacement = false;

  Tessellation mesh = tessellateFaces(faces);
  if (mesh.pieces.size() > kMostTriangles) return false;
  const std::optional<FittedSurface> fitted = buildSectionGrid(mesh.pieces, mesh.faceTriangles);
  if (!fitted) return false;

  const ON_Xform frameToWorld = fitted->worldToFrame.Inverse();
  fitted->surface->Transform(frameToWorld);
  dumpSurfaceGrid(*fitted->surface);

  const ComPtr<HostSurface> hostSurface = nurbsToHostSurface(app, *fitted->surface);
  if (!hostSurface) return false;

  options.referencePoint = frameToWorld * fitted->nearestPoint;
  SurfaceUnfolder unfolder(hostSurface, options);
  // A layout that stopped early would leave out every edge that reaches an unplaced corner.
  if (!unfolder.calculateUnitDomainBasicPoints()) return false;
  // Where the layout folds, the outline crosses itself or is sheared out of shape.
  if (layoutFoldsUnderMesh(*unfolder.layout(), fitted->meshParameters)) return false;

  mapGapBoundaryEdges(faces, unfoldSharedEdges, unfolder);
  // The faces of a whole solid share all their edges, which leaves nothing to draw.
  if (unfolder.unfoldedCurves.empty()) return false;
  // Where the fit rounds a crease off, the outline closes but comes out the wrong size.
  const FaceShapes shapes = shapesOf(faces);
  if (!layoutKeepsMeshArea(*unfolder.layout(), fitted->meshParameters, mesh.pieces, shapes)) {
    return false;
  }
  if (!layoutKeepsEdgeLengths(unfolder.curveRecordLoops, shapes, meshExtent(mesh.pieces))) {
    return false;
  }
  if (!layoutKeepsFacesArea(unfolder.curveRecordLoops, mesh.pieces, shapes)) return false;
  // Panels with gaps between them lie apart.
  return unfolder.saveUnfoldedCurves(app, OutlinePieces::kSideBySide);
}

}  // namespace flenvik
