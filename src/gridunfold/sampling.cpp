#include "gridunfold/sampling.h"

#include <algorithm>

#include "geometry/host_queries.h"

namespace flenvik::gridunfold {
namespace {

/// A face's samples, over its whole parameter box.
struct FaceSamples {
  PointGrid points;
  std::vector<UvPolyline> params;
};

FaceSamples sampleFace(HostFace& face, const ON_3dPoint& referencePoint, SampledFaces& sampled) {
  constexpr int kDivisions = 100;
  // Of the normal that the host gives, which has unit length: below it there is none.
  constexpr double kShortestNormal = 2e-4;
  const UvBox box = uvBoundsOf(face);

  FaceSamples samples{PointGrid(kDivisions + 1), std::vector<UvPolyline>(kDivisions + 1)};
  for (int i = 0; i <= kDivisions; ++i) {
    samples.points[i].reserve(kDivisions + 1);
    samples.params[i].reserve(kDivisions + 1);
    for (int j = 0; j <= kDivisions; ++j) {
      const ON_2dPoint uv = box.at(1.0 * i / kDivisions, 1.0 * j / kDivisions);
      const auto [point, normal] = facePointAt(face, uv);
      samples.points[i].push_back(point);
      samples.params[i].push_back(uv);

      const double distance = point.DistanceTo(referencePoint);
      if (distance >= sampled.nearestSampleDistance) continue;
      sampled.nearestSampleDistance = distance;
      if (normal.Length() > kShortestNormal) sampled.mainDirection = normal;
    }
  }
  return samples;
}

/// The middle of an edge, and the direction across it there in the plane of its bending.
struct EdgeMiddle {
  ON_3dPoint point;
  std::optional<ON_3dVector> normal;  ///< None for an edge that is nearly straight.
};

EdgeMiddle middleOf(HostEdge& edge) {
  constexpr int kSteps = 50;
  constexpr double kStraightCosine = 0.99;
  const ON_Interval range = altParamsOf(edge).edgeRange;
  const double step = (range.Max() - range.Min()) / kSteps;
  const CurvePoint middle = pointAndTangentAt(edge, range.Mid());
  const ON_3dVector tangent = unitized(middle.tangent);

  double leastCosine = 1;
  ON_3dVector mostTurned = tangent;
  for (int i = 1; i < kSteps; ++i) {
    const ON_3dVector other = unitized(pointAndTangentAt(edge, range.Min() + i * step).tangent);
    const double cosine = std::abs(ON_DotProduct(other, tangent));
    if (cosine < leastCosine) {
      leastCosine = cosine;
      mostTurned = other;
    }
  }
  if (leastCosine >= kStraightCosine) return {middle.point, std::nullopt};
  const ON_3dVector bendAxis = unitized(ON_CrossProduct(mostTurned, tangent));
  return {middle.point, unitized(ON_CrossProduct(bendAxis, tangent))};
}

}  // namespace

double engineTolerance(const ON_BoundingBox& sampleBox) {
  return std::max(kEngineToleranceShare * sampleBox.Diagonal().Length(), kLeastTolerance);
}

SampledFaces tessellateFacesAndOrient(const FaceList& faces, UnfoldOptions& options) {
  SampledFaces sampled{SampleMesh(kLeastTolerance)};
  ON_BoundingBox& sampleBox = sampled.mesh.sampleBox;
  sampleBox.Set(options.referencePoint, false);

  // The point moves first, so that the normal is the one where the net starts.
  std::optional<ON_3dVector> edgeNormal;
  if (options.symmetric && options.referenceCurve) {
    const EdgeMiddle middle = middleOf(*options.referenceCurve);
    options.referencePoint = middle.point;
    edgeNormal = middle.normal;
  }

  // The tolerance is a share of the samples' extent, which the mesh needs from its first face on.
  std::vector<FaceSamples> samples;
  for (const auto& face : faces) {
    samples.push_back(sampleFace(*face, options.referencePoint, sampled));
    for (const Polyline& row : samples.back().points) {
      for (const ON_3dPoint& point : row) sampleBox.Set(point, true);
    }
  }
  sampled.mesh.tolerance = engineTolerance(sampleBox);
  for (const FaceSamples& face : samples) sampled.mesh.addFace(face.points, face.params);
  if (edgeNormal) sampled.mainDirection = *edgeNormal;
  return sampled;
}

}  // namespace flenvik::gridunfold
