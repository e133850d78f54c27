#include "gridunfold/sampling.h"

#include "geometry/host_queries.h"

namespace flenvik::gridunfold {
namespace {

void tessellateFace(HostFace& face, const ON_3dPoint& referencePoint, SampledFaces& sampled) {
  constexpr int kDivisions = 100;
  const double shortestNormal = 20 * sampled.mesh.tolerance;
  const UvBox box = uvBoundsOf(face);

  PointGrid samplePoints(kDivisions + 1);
  std::vector<UvPolyline> sampleParams(kDivisions + 1);
  for (int i = 0; i <= kDivisions; ++i) {
    for (int j = 0; j <= kDivisions; ++j) {
      const ON_2dPoint uv = box.at(1.0 * i / kDivisions, 1.0 * j / kDivisions);
      const auto [point, normal] = facePointAt(face, uv);
      samplePoints[i].push_back(point);
      sampleParams[i].push_back(uv);

      const double distance = point.DistanceTo(referencePoint);
      if (distance >= sampled.nearestSampleDistance) continue;
      sampled.nearestSampleDistance = distance;
      if (normal.Length() > shortestNormal) sampled.mainDirection = normal;
    }
  }
  sampled.mesh.addFace(samplePoints, sampleParams);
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

SampledFaces tessellateFacesAndOrient(const FaceList& faces, UnfoldOptions& options,
                                      double tolerance) {
  SampledFaces sampled{SampleMesh(tolerance)};
  sampled.mesh.sampleBox.Set(options.referencePoint, false);

  // The point moves first, so that the normal is the one where the net starts.
  std::optional<ON_3dVector> edgeNormal;
  if (options.symmetric && options.referenceCurve) {
    const EdgeMiddle middle = middleOf(*options.referenceCurve);
    options.referencePoint = middle.point;
    edgeNormal = middle.normal;
  }

  for (const auto& face : faces) tessellateFace(*face, options.referencePoint, sampled);
  if (edgeNormal) sampled.mainDirection = *edgeNormal;
  return sampled;
}

}  // namespace flenvik::gridunfold
