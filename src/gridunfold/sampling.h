// The first stage: the faces become a mesh, and the reference point gets its normal.

#pragma once

#include "geometry/unfold_options.h"
#include "gridunfold/sample_mesh.h"

namespace flenvik::gridunfold {

struct SampledFaces {
  SampleMesh mesh;

  /// The axis of the base cross: the normal at the sample nearest the reference point. Zero when
  /// no sample has one.
  ON_3dVector mainDirection{0, 0, 0};
  double nearestSampleDistance = kFarAway;
};

/// With the symmetric option, moves the reference point to the middle of the reference edge; a
/// bent edge then also gives the main direction. No entry of `faces` may be empty.
SampledFaces tessellateFacesAndOrient(const FaceList& faces, UnfoldOptions& options,
                                      double tolerance);

}  // namespace flenvik::gridunfold
