/*
 * Runs the grid engine from a selection to a result, either a drawn sketch or curve records added
 * to the caller's list. Both ways hold a HostWatch from before the engine is built and go through
 * the same stages. They differ only in what becomes of the pattern afterwards.
 */
#include "gridunfold/grid_command.h"

#include <algorithm>

#include "geometry/lengths.h"
#include "gridunfold/grid_unfolder.h"

namespace flenvik {
namespace {

/// Everything but the output. The bar ends with the engine.
bool runStages(GridUnfolder& engine, HostApp& app, const UnfoldSelection& selection) {
  engine.progressBar.start(app);
  if (!engine.createBasicPoints()) return false;

  engine.progressBar.updateTitle(OLESTR("Create the Unfolded Curves"));
  engine.createUnfoldedCurves();
  engine.mapSelectedEdgesAndCurves(selection);
  engine.computePlacementTransform();
  // Stages that return nothing report trouble only here, before any output.
  return !HostWatch::sawFailure() && !engine.pattern().isRefused();
}

}  // namespace

bool unfoldFacesOnGrid(HostApp& app, const UnfoldSelection& selection, UnfoldOptions& options) {
  const HostWatch watch;
  GridUnfolder engine(app, selection, options);
  return runStages(engine, app, selection) && engine.writeUnfoldedSketch();
}

bool unfoldFacesToCurveRecords(HostApp& app, const UnfoldSelection& selection,
                               UnfoldOptions& options, std::vector<CurveRecordLoop>& groups,
                               double& shortestLength) {
  constexpr double kNoLengthShare = 0.1;  // Of the engine's tolerance: 1e-6 at half a metre.
  const HostWatch watch;
  GridUnfolder engine(app, selection, options);
  if (!runStages(engine, app, selection)) return false;
  // Read only after the run, because sampling sets the tolerance; until then it holds its default.
  const double noLength = kNoLengthShare * engine.tolerance;

  // Reached only after success, so a failed run leaves the caller's groups and length untouched.
  for (const CurveRecordLoop& group : engine.pattern().mappedCurves) {
    groups.push_back(group);
    for (const CurvePairRecord& record : group) {
      const double length = polylineLength(record.sourcePoints);
      if (length > noLength) shortestLength = std::min(shortestLength, length);
    }
  }
  return true;
}

}  // namespace flenvik
