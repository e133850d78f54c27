/*
 * Chooses how to flatten a face by the kind of its surface, and sets up the state that the methods
 * share. The bounds, closure and seed point are settled first, because the sampled grid is built
 * from them. Cones and cylinders are developed by formula, while a free-form face is laid on a
 * grid and its boundary mapped through that. Results stay in the members for the caller to read
 * once a method has returned true.
 */
#include "faceunfold/surface_unfolder.h"

#include <algorithm>
#include <utility>

#include "faceunfold/development.h"
#include "faceunfold/edge_sampling.h"
#include "faceunfold/flat_overlap.h"

namespace flenvik {
namespace {

constexpr WideStringView kAnalyticalTitle = OLESTR("Calculate the Analytical Data");

}  // namespace

SurfaceUnfolder::SurfaceUnfolder(ComPtr<HostFace> face, UnfoldOptions options)
    : face(std::move(face)), options(std::move(options)) {
  // The parameter has been moved from and hides the member, so this-> is needed to reach the face.
  if (this->face) surface = surfaceOf(*this->face);
}

SurfaceUnfolder::SurfaceUnfolder(ComPtr<HostSurface> surface, UnfoldOptions options)
    : surface(std::move(surface)), options(std::move(options)) {}

bool SurfaceUnfolder::unfoldBySurfaceType() {
  if (!face || !surface) return false;
  const bool torus = isTorus(*surface);
  const FaceDomain domain = domainCorners(*face);
  closedDirection = domain.closure;
  seamDomain = domain.box;
  seamCurve = domain.seam;
  readUVBounds();
  if (seedsAtMiddle()) options.referencePoint = pointAt(*surface, uvBounds.middle());
  progressBar.updateTitle(kAnalyticalTitle);

  // Only these kinds sample their loops here; planes and free-form faces go on without this step
  // and keep kOther.
  const auto beginAs = [&](SurfaceType type) {
    surfaceType = type;
    collectLoopPolylines();
  };
  if (isCone(*surface)) {
    beginAs(SurfaceType::kCone);
    return develop(coneParamsOf(*surface));
  }
  if (isCylinder(*surface)) {
    beginAs(SurfaceType::kCylinder);
    return develop(cylinderParamsOf(*surface));
  }
  if (isSphere(*surface)) {
    beginAs(SurfaceType::kSphere);
    return unfoldSphere();
  }
  if (isPlane(*surface)) return collectFaceLoops();
  if (torus) {
    beginAs(SurfaceType::kTorus);
    return unfoldTorus();
  }
  // True here means only that the face was recognised: the caller must ask usesGridEngine before
  // it looks for a pattern.
  useGridEngine = isNearlyDegenerate(*surface, uvBounds);
  return useGridEngine || unfoldFreeForm();
}

bool SurfaceUnfolder::calculateUnitDomainBasicPoints() {
  if (!surface) return false;
  uvBounds = {ON_Interval(0, 1), ON_Interval(0, 1)};
  progressBar.updateTitle(kAnalyticalTitle);
  return layOutGrid(uvBounds);
}

void SurfaceUnfolder::setDomainMiddleSeed() {
  constexpr int kFineGrid = 80;
  if (!surface) return;
  readUVBounds();
  options.referencePoint = pointAt(*surface, uvBounds.middle());
  // This chord spans a tenth of the u range and is not scaled to unit length.
  options.referenceDirection = pointAt(*surface, uvBounds.at(0.6, 0.5)) - options.referencePoint;
  options.gridU = options.gridV = kFineGrid;
}

void SurfaceUnfolder::readUVBounds() {
  uvBounds = face ? uvBoundsOf(*face) : paramBoundsOf(*surface);
}

void SurfaceUnfolder::collectLoopPolylines() {
  for (const FaceLoop& loop : loopsOf(*face)) {
    if (loop.outer) {
      // Taken before the push, the size is the index this loop will get. With two outer loops,
      // outerLoopIndex ends on the later one and outerLoopIndices keeps both.
      outerLoopIndex = static_cast<int>(loopPolylines.size());
      outerLoopIndices.push_back(outerLoopIndex);
    }
    loopPolylines.push_back(sampleLoop(loop));
  }
}

// Serves cylinders too, whose parameters are also passed as ConeParams. The records must be in
// place before they are drawn.
bool SurfaceUnfolder::develop(const ConeParams& cone) {
  auto development = developConeOrCylinder(AnalyticSurfaceParams(cone), loopPolylines);
  if (!development) return false;
  developmentFrame = development->frame;
  curveRecordLoops = std::move(development->loops);
  drawCurveRecords();
  return true;
}

double SurfaceUnfolder::tolerance() const {
  ON_BoundingBox box;
  for (const auto& loop : loopPolylines) {
    for (const Polyline& curve : loop) {
      for (const ON_3dPoint& point : curve) box.Set(point, true);
    }
  }
  // An empty box is not valid and counts as 0, which leaves the grid's extent to decide. A
  // diagonal of 100 with a grid extent of 250 gives 250 × 1e-4 = 0.025.
  const double boundary = box.IsValid() ? box.Diagonal().Length() : 0;
  return toleranceShare * std::max(boundary, sampleGrid ? sampleGrid->extent() : 0);
}

bool SurfaceUnfolder::unfoldFreeForm() {
  ruledDirection = detectRuledDirection(*surface, uvBounds);

  progressBar.updateTitle(OLESTR("Calculate the Flatten Matrix"));
  if (!layOutGrid(uvBounds)) return false;
  // Needs the grid just laid out, and fills the curves that the overlap test then reads.
  calculateBoundaryPoints();

  // A face that winds about an axis, as a thread does, may lie flat over itself: no one sheet
  // makes it.
  if (crossesItself(unfoldedCurves, tolerance())) return false;
  if (seedFrameRequested) buildSeedFrame();
  return true;
}

bool SurfaceUnfolder::layOutGrid(const UvBox& box) {
  // The grid is stored before it is calculated, so layout() is not null even after a failure.
  sampleGrid = std::make_unique<SampleGrid>(std::make_unique<HostChart>(surface), box);
  return sampleGrid->calculateBasicPoints(options, bendShare, progressBar);
}

}  // namespace flenvik
