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

/// The engine's tolerance, of the extent of the reference point and the samples: 0.01 mm on faces
/// half a metre across. Its floor is what the host's closest points and the rounding of
/// coordinates still tell apart.
constexpr double kEngineToleranceShare = 2e-5;
constexpr double kLeastTolerance = 1e-10;
double engineTolerance(const ON_BoundingBox& sampleBox);

/// With the symmetric option, moves the reference point to the middle of the reference edge; a
/// bent edge then also gives the main direction. The mesh's tolerance is `engineTolerance` of its
/// box. No entry of `faces` may be empty.
SampledFaces tessellateFacesAndOrient(const FaceList& faces, UnfoldOptions& options);

}  // namespace flenvik::gridunfold
