// The triangle mesh that stands in for the selected faces while the net grows.

#pragma once

#include <cstdint>
#include <vector>

#include "geometry/mesh_section.h"
#include "gridunfold/block_tree.h"

namespace flenvik::gridunfold {

/// Each face's whole parameter box is meshed, so the mesh reaches beyond a trimmed face.
class SampleMesh {
 public:
  explicit SampleMesh(double tolerance) : tolerance(tolerance) {}

  /// Meshes the next face: two triangles for each square of a grid of at least 2 x 2 samples.
  void addFace(const PointGrid& samplePoints, const std::vector<UvPolyline>& sampleParams);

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
  std::vector<std::vector<TriangleCorners>> faceTriangles;
  ON_BoundingBox sampleBox;

 private:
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
