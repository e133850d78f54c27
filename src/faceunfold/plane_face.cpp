#include "faceunfold/edge_sampling.h"
#include "faceunfold/surface_unfolder.h"

namespace flenvik {
namespace {

/// From the model into the plane: the low corner of the box is the origin, and v runs along +x.
/// Nothing for a box without area.
std::optional<ON_Xform> planeFrameOf(HostSurface& plane, const UvBox& box) {
  const ON_3dPoint origin = pointAt(plane, box.at(0, 0));
  const ON_3dVector x = unitized(pointAt(plane, box.at(0, 1)) - origin);
  ON_3dVector z = ON_CrossProduct(x, unitized(pointAt(plane, box.at(1, 1)) - origin));
  if (!z.Unitize()) return std::nullopt;
  return ON_Xform(origin, x, unitized(ON_CrossProduct(z, x)), z).Inverse();
}

}  // namespace

bool SurfaceUnfolder::collectFaceLoops() {
  planeFrame = planeFrameOf(*surface, uvBounds);
  if (!planeFrame) return false;
  for (const FaceLoop& loop : loopsOf(*face)) mapLoop(loop, tessellateEdge, CurveKind::kPlaneEdge);
  return true;
}

}  // namespace flenvik
