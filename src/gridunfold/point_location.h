// From a point in space to a point of the sample mesh.

#pragma once

#include <optional>

#include "geometry/kernel/triangle_octree.h"
#include "gridunfold/sample_mesh.h"

namespace flenvik::gridunfold {

/// The mesh must outlive the locator.
class PointLocator {
 public:
  explicit PointLocator(const SampleMesh& mesh);

  /// By the distance to its centroid. Nothing for a mesh without triangles.
  std::optional<TriangleCorners> nearestSampleTriangle(const ON_3dPoint& point) const;

  /// The point itself, not its foot, with the face and the (u, v) of the nearest triangle.
  SectionPoint locateOnSampleMesh(const ON_3dPoint& point) const;

  /// The point's foot on the nearest triangle, drawn to an edge or a vertex within a hundred times
  /// the mesh's tolerance (0.001 on faces half a metre across). Nothing
  /// when the foot lies beside the triangle.
  std::optional<ON_3dPoint> snapToSampleMesh(const ON_3dPoint& point) const;

 private:
  const SampleMesh& mesh;
  TriangleSearchTree triangleTree;  ///< Empty: a query finds what it would hold, as it goes.
};

/// The (u, v) of the point's foot, drawn to a vertex within `snapDistance`; that of the first
/// vertex when the foot lies beside the triangle. Nothing for a degenerate triangle.
std::optional<ON_2dPoint> barycentricUv(const ON_3dPoint& point, const TriangleCorners& triangle,
                                        double snapDistance);

}  // namespace flenvik::gridunfold
