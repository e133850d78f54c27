/*
 * Carries one run from the faces to a flat drawing. The net is grown in rows, turned into columns
 * and laid flat; the point mapper built on those columns then takes face loops and selected curves
 * into one shared pattern. Placement is worked out from the first mapped end point, so it has to
 * follow the mapping. The sketch is written last, from what the pattern has gathered.
 */
#include "gridunfold/grid_unfolder.h"

#include <algorithm>

#include "geometry/sketch_writer.h"
#include "gridunfold/flattening.h"
#include "gridunfold/growth.h"
#include "gridunfold/growth_budget.h"
#include "gridunfold/sampling.h"

namespace flenvik {

using namespace gridunfold;

GridUnfolder::GridUnfolder(HostApp& app, const UnfoldSelection& selection, UnfoldOptions& options)
    : app(&app), faces(selection.faces), options(options) {
  // Null faces go before anything counts the list, since the check ahead of sampling goes by its
  // size.
  std::erase(faces, nullptr);
}

bool GridUnfolder::createBasicPoints() {
  progressBar.updateTitle(OLESTR("Create the Basic Points"));
  std::optional<RowGrids> rows = growNet();
  if (!rows) return false;

  // Must come before the next step, which moves the rows away.
  netOrigin = rows->cellAt({0, 0})->corners[kLowerLeft];
  grids = squareAndTransposeGrids(std::move(*rows));
  if (!flattenGrid(grids, tolerance, progressBar)) return false;
  pointMapper = PointMapper(buildCellPatches(grids, progressBar), tolerance);
  return true;
}

std::optional<RowGrids> GridUnfolder::growNet() {
  // Needs only the number of faces, so a hopeless run ends before the costly sampling.
  if (!canSampleFaces(faces.size())) return std::nullopt;
  const SampledFaces sampled = tessellateFacesAndOrient(faces, options);
  const SampleMesh& mesh = sampled.mesh;
  tolerance = mesh.tolerance;
  mainDirection = sampled.mainDirection;
  const FaceOutlines outlines = collectFaceUvRegions(faces, mesh.sampleBox);
  if (HostWatch::sawFailure()) return std::nullopt;

  const auto cross =
      buildBaseLines(mesh, options.referencePoint, options.referenceDirection, mainDirection);
  if (!cross) return std::nullopt;
  const double stepLength = computeStepLength(*cross, options.stepNumber, mesh.tolerance);
  return growQuadrantGrids(mesh, outlines, options.referencePoint, *cross, stepLength, progressBar);
}

int64_t GridUnfolder::cellCount() const {
  int64_t count = 0;
  for (const Quadrant& quadrant : kQuadrants) {
    // Places without a cell are null and do not count.
    for (const CellLine& line : grids.*quadrant.columns)
      count += std::ranges::count_if(line, std::identity());
  }
  return count;
}

void GridUnfolder::createUnfoldedCurves() { curveMapper().mapFaceLoops(); }

void GridUnfolder::mapSelectedEdgesAndCurves(const UnfoldSelection& selection) {
  CurveMapper mapper = curveMapper();
  for (const auto& edge : selection.edges) {
    if (edge) mapper.mapSelectedEdge(*edge);
  }
  for (const auto& curve : selection.curves) {
    if (curve) mapper.mapReferenceCurve(*curve);
  }
}

bool GridUnfolder::computePlacementTransform() {
  if (flatPattern.mappedEndPoints.empty()) return false;
  const MappedEndPoint& anchor = flatPattern.mappedEndPoints.front();
  // The pattern's origin is the net's first corner, which lies off the pick when that was near the
  // rim; a tangent plane through the pick would place the pattern off by as much.
  const ON_Plane tangentPlane(netOrigin, mainDirection);
  const ON_3dVector onSurface = tangentPlane.ClosestPointTo(anchor.source) - tangentPlane.origin;
  const ON_3dVector inPattern(anchor.flat);
  // A point this close to the origin gives no dependable direction to turn by.
  if (onSurface.Length() < 2 * tolerance || inPattern.Length() < 2 * tolerance) return false;

  const auto frameOf = [](const ON_3dPoint& origin, const ON_3dVector& x, const ON_3dVector& z) {
    return ON_Xform(origin, x, ON_CrossProduct(z, x), z);
  };
  // Both frames have their x axis towards the anchor, one in the tangent plane and one in the
  // pattern. A flat anchor at (0, 5) is first turned to (5, 0), then set five units from the net's
  // origin along the direction found on the surface.
  planeToWorld = frameOf(tangentPlane.origin, unitized(onSurface), tangentPlane.zaxis);
  toPlaneFrame = frameOf(ON_3dPoint::Origin, unitized(inPattern), ON_3dVector::ZAxis).Inverse();
  placementReady = true;
  return true;
}

bool GridUnfolder::writeUnfoldedSketch() const {
  std::vector<Polyline> curves = flatPattern.flatPolylines;
  if (placementReady && options.applyPlacement) {
    // The right-hand factor acts first: the pattern is turned about its own origin, then moved
    // into the tangent plane.
    for (Polyline& curve : curves) transformPoints(curve, planeToWorld * toPlaneFrame);
  }
  // The faces' own edges are mapped first, the selected edges and curves after them.
  size_t outline = 0;
  for (const CurveRecordLoop& group : flatPattern.mappedCurves) {
    if (!group.empty() && group.front().kind == CurveKind::kGridBoundary) outline += group.size();
  }
  return writeSketch(*app, {curves, outline, OutlinePieces::kOne},
                     unfoldedSketchName(options.unfoldCounter), SketchOpening::kKeepSelection);
}

}  // namespace flenvik
