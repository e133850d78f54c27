// Which points of the sample mesh belong to the faces themselves.

#pragma once

#include <vector>

#include "geometry/mesh_section.h"
#include "geometry/unfold_options.h"
#include "gridunfold/outline_bands.h"

namespace flenvik::gridunfold {

/// A face's outer loop in (u, v). Holes count as part of the face, so the net grows across them.
class FaceUvRegion {
 public:
  static constexpr double kDefaultTolerance = 0.001;

  /// The polygon is open and counter-clockwise.
  FaceUvRegion(int faceIndex, UvPolyline polygon, double tolerance = kDefaultTolerance);

  /// Within `tolerance` of the outline is inside: a corner on an edge between two faces must
  /// belong to at least one of them.
  bool contains(const ON_2dPoint& uv) const;

  const UvPolyline& polygon() const { return outline; }
  double tolerance() const { return nearness; }

  int faceIndex = 0;

 private:
  UvPolyline outline;
  double nearness;
  OutlineBands bands;  ///< Every step asks, often several times.
};

/// A face without an outer loop has an entry in neither list.
struct FaceOutlines {
  /// With a single region, everything is inside.
  bool isInsideFaceRegion(const SectionPoint& point) const;

  std::vector<FaceUvRegion> faceRegions;
  std::vector<std::vector<Polyline>> boundaryPolylines;  ///< The outer loops' edges, in space.
};

/// No entry of `faces` may be empty. The box tells how short an edge is too short to count.
FaceOutlines collectFaceUvRegions(const FaceList& faces, const ON_BoundingBox& sampleBox);

}  // namespace flenvik::gridunfold
