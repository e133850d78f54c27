#pragma once

#include <array>
#include <memory>
#include <vector>

#include "geometry/points.h"

namespace flenvik {

/// The mean of the three vertices, coordinate by coordinate.
inline ON_3dPoint centroidOf(const ON_3dPoint& vertex0, const ON_3dPoint& vertex1,
                             const ON_3dPoint& vertex2) {
  return ON_3dPoint((vertex0.x + vertex1.x + vertex2.x) / 3,
                    (vertex0.y + vertex1.y + vertex2.y) / 3,
                    (vertex0.z + vertex1.z + vertex2.z) / 3);
}

struct TriangleCorners {
  /// A triangle of a sampled face, with every field set. Inline: a face makes many.
  TriangleCorners(const ON_3dPoint& vertex0, const ON_3dPoint& vertex1, const ON_3dPoint& vertex2,
                  const ON_2dPoint& uv0, const ON_2dPoint& uv1, const ON_2dPoint& uv2,
                  int faceIndex)
      : vertex0(vertex0),
        vertex1(vertex1),
        vertex2(vertex2),
        uv0(uv0),
        uv1(uv1),
        uv2(uv2),
        faceIndex(faceIndex) {}

  /// A triangle of the host's tessellation. Only the vertices have a meaning.
  TriangleCorners(const ON_3dPoint& vertex0, const ON_3dPoint& vertex1, const ON_3dPoint& vertex2)
      : vertex0(vertex0), vertex1(vertex1), vertex2(vertex2) {}

  /// Worked out when asked for: a mesh of many triangles asks for few.
  ON_3dPoint centroid() const { return centroidOf(vertex0, vertex1, vertex2); }

  ON_3dPoint vertex0, vertex1, vertex2;
  ON_2dPoint uv0{0, 0}, uv1{0, 0}, uv2{0, 0};
  int faceIndex = -1;  ///< Among the selected faces.
};

/// Triangles numbered from 0, made when they are asked for, so that a large mesh need not hold
/// them all.
class TriangleSource {
 public:
  virtual ~TriangleSource() = default;
  virtual size_t triangleCount() const = 0;
  virtual TriangleCorners triangle(size_t k) const = 0;
  /// Those of `triangle(k)`, which is all that a search by boxes and centroids reads.
  virtual std::array<ON_3dPoint, 3> verticesOf(size_t k) const = 0;
};

/// A piece of a mesh.
class SheetMetalSurface {
 public:
  virtual ~SheetMetalSurface() = default;
  virtual bool isValid() const { return true; }

  /// Set by whoever fills `triangles`.
  ON_BoundingBox pieceBox{ON_3dPoint(-kFarAway, -kFarAway, -kFarAway),
                          ON_3dPoint(-kFarAway, -kFarAway, -kFarAway)};
  std::vector<TriangleCorners> triangles;
};

class SheetMetal_Planar : public SheetMetalSurface {
 public:
  ON_Plane plane;
};

using MeshPieces = std::vector<std::unique_ptr<SheetMetalSurface>>;

ON_BoundingBox boxOfTriangle(const ON_3dPoint& a, const ON_3dPoint& b, const ON_3dPoint& c);

}  // namespace flenvik
