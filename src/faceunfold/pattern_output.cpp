// The finished pattern: measuring it, moving it and drawing it.

#include "faceunfold/surface_unfolder.h"
#include "geometry/sketch_writer.h"

namespace flenvik {

bool SurfaceUnfolder::computeOuterLoopLength() {
  if (outerLoopIndex < 0 || outerLoopIndex >= std::ssize(curveRecordLoops)) return false;
  outerLoopLength = 0;
  for (const CurvePairRecord& record : curveRecordLoops[outerLoopIndex]) {
    outerLoopLength += polylineLength(record.workingMappedPoints);
  }
  return true;
}

void SurfaceUnfolder::transformUnfoldedCurves(const ON_Xform& xform) {
  for (CurveRecordLoop& loop : curveRecordLoops) {
    for (CurvePairRecord& record : loop) transformPoints(record.workingMappedPoints, xform);
  }
  for (Polyline& curve : unfoldedCurves) transformPoints(curve, xform);
}

void SurfaceUnfolder::appendUnfoldedCurves(const std::vector<Polyline>& curves) {
  unfoldedCurves.insert(unfoldedCurves.end(), curves.begin(), curves.end());
}

void SurfaceUnfolder::drawCurveRecords() {
  for (const CurveRecordLoop& loop : curveRecordLoops) {
    for (const CurvePairRecord& record : loop) unfoldedCurves.push_back(record.workingMappedPoints);
  }
}

/// Lays +x towards the sample after the seed, and +z along the normal at the seed. There is no
/// frame when the reference point is so far off the surface that the two coincide.
void SurfaceUnfolder::buildSeedFrame() {
  constexpr double kLeastSine = 1e-4;
  const BasicPoint& seed = sampleGrid->seed();
  const ON_3dVector normal = pointAndNormalAt(*surface, ON_2dPoint(seed.u, seed.v)).normal;
  const ON_3dPoint& origin = options.referencePoint;
  const ON_3dVector x = unitized(sampleGrid->at(seed.i + 1, seed.j).point - origin);
  ON_3dVector y = ON_CrossProduct(normal, x);
  if (y.Length() < kLeastSine) return;

  y.Unitize();
  seedFrame = ON_Xform(origin, x, y, ON_CrossProduct(x, y));
  seedFrameValid = true;
}

bool SurfaceUnfolder::saveUnfoldedCurves(HostApp& app, OutlinePieces pieces) {
  if (seedFrameValid && options.applyPlacement) {
    transformUnfoldedCurves(seedFrame * sampleGrid->flatFrame);
  }
  return writeSketch(app, {unfoldedCurves, firstMark, pieces},
                     unfoldedSketchName(options.unfoldCounter), SketchOpening::kClearSelection);
}

}  // namespace flenvik
