#include "gapunfold/gap_command.h"

#include "faceunfold/surface_unfolder.h"
#include "gapunfold/boundary_edges.h"
#include "gapunfold/fit_check.h"
#include "gapunfold/host_surface.h"
#include "gapunfold/resampling.h"
#include "gapunfold/surface_dump.h"
#include "gapunfold/tessellation.h"
#include "geometry/host_watch.h"

namespace flenvik {
namespace {

constexpr int kFlatteningSteps = 100;

}  // namespace

bool unfoldGapSurfaces(HostApp& app, const FaceList& faces, UnfoldOptions& options,
                       bool unfoldSharedEdges) {
  const HostWatch watch;
  options.gridU = options.gridV = options.stepNumber = kFlatteningSteps;
  options.applyPlacement = false;

  Tessellation mesh = tessellateFaces(faces);
  const std::optional<FittedSurface> fitted = buildSectionGrid(mesh.pieces, mesh.faceTriangles);
  if (!fitted) return false;

  const ON_Xform frameToWorld = fitted->worldToFrame.Inverse();
  fitted->surface->Transform(frameToWorld);
  dumpSurfaceGrid(*fitted->surface);

  const ComPtr<HostSurface> hostSurface = nurbsToHostSurface(app, *fitted->surface);
  if (!hostSurface) return false;

  options.referencePoint = frameToWorld * fitted->nearestPoint;
  SurfaceUnfolder unfolder(hostSurface, options);
  if (!unfolder.calculateUnitDomainBasicPoints()) return false;
  // Where the layout folds, the outline crosses itself or is sheared out of shape.
  if (layoutFoldsUnderMesh(*unfolder.layout(), fitted->meshParameters)) return false;

  mapGapBoundaryEdges(faces, unfoldSharedEdges, unfolder);
  // The faces of a whole solid share all their edges, which leaves nothing to draw.
  if (unfolder.unfoldedCurves.empty()) return false;
  return unfolder.saveUnfoldedCurves(app);
}

}  // namespace flenvik
