// The triangle mesh that stands in for the selected faces while the net grows.

#pragma once

#include <cstdint>
#include <vector>

#include "geometry/mesh_section.h"
#include "geometry/triangle_mesh.h"
#include "gridunfold/block_tree.h"

namespace flenvik::gridunfold {

/// The plane through `origin` square to `normal`, as `ON_Plane(origin, normal)` makes it but
/// without the axes in the plane. A cut of the mesh, its window and its crossings read only the
/// origin and the normal, and the growth makes several cuts for every cell.
inline ON_Plane cuttingPlane(const ON_3dPoint& origin, const ON_3dVector& normal) {
  ON_Plane plane;
  plane.origin = origin;
  plane.zaxis = normal;
  plane.zaxis.Unitize();
  return plane;
}

/// Each face's whole parameter box is meshed, so the mesh reaches beyond a trimmed face.
///
/// The mesh keeps each face's samples, not its triangles: a triangle is made from its square's
/// corners when it is looked at, which takes a sixth of the memory, and a cut looks at few.
class SampleMesh : public TriangleSource {
 public:
  explicit SampleMesh(double tolerance) : tolerance(tolerance) {}

  /// Meshes the next face: two triangles for each square of a grid of at least 2 x 2 samples.
  /// Square (i, j), between rows i and i + 1 and columns j and j + 1, is triangles 2k and 2k + 1
  /// of the face, k = i * (n - 1) + j for rows of n samples:
  ///   d --- c      row i + 1
  ///   |   / |
  ///   a --- b      row i
  /// the triangle a b c and then a c d.
  void addFace(const PointGrid& samplePoints, const std::vector<UvPolyline>& sampleParams);

  int faceCount() const { return static_cast<int>(faces.size()); }
  size_t triangleCount(int face) const { return kTrianglesInSquare * faces[face].squareCount; }
  TriangleCorners triangleOf(int face, size_t k) const;

  /// All faces' triangles, face after face.
  size_t triangleCount() const override { return triangles; }
  TriangleCorners triangle(size_t k) const override;
  std::array<ON_3dPoint, 3> verticesOf(size_t k) const override;

  /// The cut with a plane, in the order of the triangles. It holds every segment that meets the
  /// window, and may hold others.
  SectionLines sectionSampleMesh(const ON_3dPoint& origin, const ON_3dVector& normal,
                                 const CutWindow& window = {}) const;

  /// The same cut, in place of what `lines` held. Its lists keep their storage from cut to cut:
  /// the growth cuts the mesh several times for every cell.
  void sectionSampleMesh(const ON_3dPoint& origin, const ON_3dVector& normal,
                         const CutWindow& window, SectionLines& lines) const;

  std::optional<SectionSegment> sectionSampleTriangle(const TriangleCorners& triangle,
                                                      const ON_Plane& plane) const;

  /// Summed face by face as they are added, in the order of their triangles.
  double area() const { return twiceArea / 2; }

  /// The length of the borders of all parameter boxes.
  double borderLength() const { return border; }

  /// How much the sections have cost so far: each face's tree that was searched, and each
  /// triangle that was cut. It is what the net's growth spends besides its cells.
  int64_t sectionWork() const { return work; }

  double tolerance;
  ON_BoundingBox sampleBox;

 private:
  static constexpr int kTrianglesInSquare = 2;

  /// A face's samples row by row, each with its (u, v).
  struct FaceGrid {
    /// The number of corner a of the square, whose b, c and d follow from it.
    size_t firstCornerOf(size_t square) const {
      return square / (pointsInRow - 1) * pointsInRow + square % (pointsInRow - 1);
    }

    size_t pointsInRow;
    size_t squareCount;
    std::vector<ON_3dPoint> points;
    std::vector<ON_2dPoint> params;
  };

  /// Which of its square's two triangles triangle k of a face is.
  static int halfOf(size_t k) { return static_cast<int>(k % kTrianglesInSquare); }
  /// The samples of triangle `half` (0 or 1) of the square whose corner a is sample `a`.
  static std::array<size_t, 3> cornersAt(const FaceGrid& grid, size_t a, int half) {
    const size_t b = a + 1;
    const size_t d = a + grid.pointsInRow;
    const size_t c = d + 1;
    return half == 0 ? std::array{a, b, c} : std::array{a, c, d};
  }
  static TriangleCorners triangleAt(const FaceGrid& grid, size_t a, int half, int face) {
    const auto [first, second, third] = cornersAt(grid, a, half);
    return {grid.points[first],
            grid.points[second],
            grid.points[third],
            grid.params[first],
            grid.params[second],
            grid.params[third],
            face};
  }
  /// Face and place in it of triangle k of all.
  std::pair<int, size_t> placeOf(size_t k) const;

  std::vector<FaceGrid> faces;
  size_t triangles = 0;
  std::vector<BlockTree> faceTrees;
  double border = 0;
  double twiceArea = 0;
  mutable int64_t work = 0;

  /// Kept from cut to cut, since every step of the growth makes several.
  struct Scratch {
    std::vector<int> squares;
    std::vector<std::vector<SectionSegment>> spareLists;  ///< Empty, with their storage.
  };
  mutable Scratch scratch;
};

}  // namespace flenvik::gridunfold
