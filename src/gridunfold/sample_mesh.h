// The triangle mesh that stands in for the selected faces while the net grows.

#pragma once

#include <cstdint>
#include <vector>

#include "geometry/mesh_section.h"
#include "geometry/triangle_mesh.h"
#include "gridunfold/block_tree.h"

namespace flenvik::gridunfold {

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
  size_t triangleCount(int face) const { return kTrianglesInSquare * faces[face].squareCount(); }
  TriangleCorners triangleOf(int face, size_t k) const;

  /// All faces' triangles, face after face.
  size_t triangleCount() const override { return triangles; }
  TriangleCorners triangle(size_t k) const override;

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
    size_t squareCount() const { return (points.size() / pointsInRow - 1) * (pointsInRow - 1); }
    /// The number of corner a of the square, whose b, c and d follow from it.
    size_t firstCornerOf(size_t square) const {
      return square / (pointsInRow - 1) * pointsInRow + square % (pointsInRow - 1);
    }

    size_t pointsInRow;
    std::vector<ON_3dPoint> points;
    std::vector<ON_2dPoint> params;
  };

  /// Triangle `half` (0 or 1) of the square whose corner a is sample `a`.
  static TriangleCorners triangleAt(const FaceGrid& grid, size_t a, int half, int face);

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
