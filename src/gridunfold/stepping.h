// Finding a cell's next corner on the sample mesh.

#pragma once

#include <optional>

#include "gridunfold/corner_support.h"
#include "gridunfold/face_regions.h"
#include "gridunfold/sample_mesh.h"

namespace flenvik::gridunfold {

/// Where the surface gives no corner, a step extrapolates one that is not `onSurface`.
class SurfaceStepper {
 public:
  SurfaceStepper(const SampleMesh& mesh, const FaceOutlines& outlines, double stepLength)
      : mesh(mesh), outlines(outlines), stepLength(stepLength) {}

  double step() const { return stepLength; }

  /// The corner `target` of `cell`, from whichever supporting neighbours it has. Nothing without
  /// one, or when `base` is not next to the target.
  std::optional<PlacedCorner> calcNextPoint_with_vector(const UnfoldCell& cell,
                                                        const Neighbours& neighbours, Corner base,
                                                        Corner target) const;

  /// One step from `start`, along the section with the given normal.
  PlacedCorner stepOnSurface(const SectionPoint& start, const ON_3dVector& normal,
                             const ON_3dVector& direction) const;

  /// For a point on the mesh. False where the plane holds the surface, or only touches it.
  bool cutsSurfaceAt(const ON_3dPoint& point, const ON_3dVector& normal) const;

  /// Where the sections through the two knees cross.
  PlacedCorner calcCornerFromTwoNeighbours(Corner target, const UnfoldCell& vertical,
                                           const UnfoldCell& horizontal) const;

  /// The farthest end of a segment that is on a face, ahead of `from` and nearer than `reach`.
  std::optional<ON_3dPoint> farthestForwardEndPoint(const SectionLines& lines, double reach,
                                                    const ON_3dPoint& from,
                                                    const ON_3dVector& direction) const;

  /// While this is on, a corner that comes near one of the lines counts as off the surface.
  bool checkStoredLines = false;
  std::vector<Polyline> storedLines;

 private:
  PlacedCorner stepPastEdge(const ON_3dPoint& start, const ON_3dVector& direction,
                            const std::vector<SectionPoint>& candidates) const;
  std::optional<PlacedCorner> crossSections(const Arm& cutting, const Arm& other) const;
  PlacedCorner followSectionPastEdge(const Arm& cutting, const Arm& other) const;

  const SampleMesh& mesh;
  const FaceOutlines& outlines;
  double stepLength;
  mutable std::vector<SectionPoint> scratchCrossings;  ///< Kept from corner to corner.
  mutable SectionLines scratchLines;                   ///< Each cut's, until the next one.
};

struct CornerFrame {
  ON_3dPoint point;
  ON_3dVector normal;  ///< Of the two cells' sides that end there; not a unit vector.
};

/// For two cells that touch in one corner, diagonally: corners within a share of the engine's
/// `tolerance` are one.
std::optional<CornerFrame> sharedCornerFrame(const UnfoldCell& a, const UnfoldCell& b,
                                             double tolerance);

}  // namespace flenvik::gridunfold
