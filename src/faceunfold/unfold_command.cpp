#include "faceunfold/unfold_command.h"

#include <algorithm>

#include "faceunfold/surface_unfolder.h"
#include "geometry/host_watch.h"
#include "geometry/outline_area.h"
#include "gridunfold/grid_command.h"
#include "gridunfold/grid_unfolder.h"

namespace flenvik {
namespace {

/// Numbers the runs for as long as the library stays loaded.
int runCounter = 0;

/// Starts the engine in the middle of the face, heading for the farthest middle of a side.
bool unfoldWithGridEngine(HostApp& app, const UnfoldSelection& selection, HostSurface& surface,
                          const UvBox& box, UnfoldOptions options) {
  const ON_3dPoint middle = pointAt(surface, box.middle());
  const ON_3dVector toSides[] = {
      pointAt(surface, box.at(0, 0.5)) - middle, pointAt(surface, box.at(1, 0.5)) - middle,
      pointAt(surface, box.at(0.5, 0)) - middle, pointAt(surface, box.at(0.5, 1)) - middle};
  options.referencePoint = middle;
  options.referenceDirection = unitized(std::ranges::max(toSides, {}, &ON_3dVector::Length));

  GridUnfolder engine(app, selection, options);
  if (!engine.createBasicPoints()) return false;
  engine.createUnfoldedCurves();
  engine.mapSelectedEdgesAndCurves(selection);
  if (engine.pattern().isRefused()) return false;
  engine.computePlacementTransform();
  return engine.writeUnfoldedSketch();
}

bool unfoldSingleFace(HostApp& app, const UnfoldSelection& selection,
                      const UnfoldOptions& options) {
  SurfaceUnfolder unfolder(selection.faces.front(), options);
  unfolder.progressBar.start(app);
  if (!unfolder.unfoldBySurfaceType()) return false;
  if (unfolder.usesGridEngine()) {
    unfolder.progressBar.end();
    return unfoldWithGridEngine(app, selection, *unfolder.surface, unfolder.uvBounds, options);
  }

  unfolder.progressBar.updateTitle(OLESTR("Create the Unfolded Curves"));
  unfolder.mapSelectedCurves(selection);
  // A face that is laid out on a grid of samples, rather than by formula, is held to its area as
  // the grid engine holds faces curved both ways, the area measured on the grid.
  if (const SampleGrid* grid = unfolder.layout()) {
    const std::span outline =
        std::span(unfolder.unfoldedCurves)
            .first(std::min(unfolder.firstMark, unfolder.unfoldedCurves.size()));
    std::vector<const Polyline*> curves;
    for (const Polyline& curve : outline) curves.push_back(&curve);
    if (!outlineKeepsArea(outline, grid->surfaceAreaInside(joinIntoLoops(curves)))) return false;
  }
  unfolder.progressBar.updateTitle(OLESTR("Save the Unfolded Curves"));
  return unfolder.saveUnfoldedCurves(app, OutlinePieces::kOne);
}

bool unfoldByFaceCount(HostApp& app, const UnfoldSelection& selection, UnfoldOptions& options) {
  if (selection.faces.empty()) return true;
  if (selection.faces.size() == 1) return unfoldSingleFace(app, selection, options);
  return unfoldFacesOnGrid(app, selection, options);
}

}  // namespace

bool unfoldSurfaces(HostApp& app, const UnfoldSelection& selection, UnfoldOptions& options) {
  constexpr int kSampleGridDivisions = 20;
  const HostWatch watch;
  options.unfoldCounter = ++runCounter;
  options.gridU = options.gridV = kSampleGridDivisions;
  options.applyPlacement = false;
  return unfoldByFaceCount(app, selection, options);
}

}  // namespace flenvik
