#pragma once

#include <array>
#include <vector>

#include "geometry/host_tessellation.h"
#include "geometry/triangle_mesh.h"
#include "geometry/unfold_options.h"

namespace flenvik {

/// For each face, its triangles.
using FaceTriangles = std::vector<std::vector<TrianglePoints>>;

/// The same triangles twice, in the same order.
struct Tessellation {
  MeshPieces pieces;  ///< One for each triangle.
  FaceTriangles faceTriangles;
};

/// Fetches the triangles with which the host displays the faces. They have single precision.
Tessellation tessellateFaces(const FaceList& faces);

}  // namespace flenvik
