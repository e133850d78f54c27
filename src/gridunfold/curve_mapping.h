// Carrying the faces' edges, and the other selected curves, into the plane.

#pragma once

#include <optional>
#include <vector>

#include "geometry/curve_pair_record.h"
#include "geometry/host_queries.h"
#include "geometry/unfold_options.h"
#include "gridunfold/point_mapping.h"

namespace flenvik::gridunfold {

struct MappedEndPoint {
  ON_3dPoint source;
  ON_3dPoint flat;
};

struct FlatPattern {
  std::vector<Polyline> flatPolylines;  ///< One for each curve, thinned.

  /// A group for each loop, then one for each selected edge or curve. A group may be empty.
  std::vector<CurveRecordLoop> mappedCurves;

  /// A curve that ends at one of these takes its image, so that outlines close exactly.
  std::vector<MappedEndPoint> mappedEndPoints;

  /// An edge of a face that has an exact development came out with a sample missing, another
  /// length, or, being straight, bent: the net does not lie flat there as the face does.
  bool departsFromDevelopment = false;

  /// The search for the cells of the points ran out of time, and some were left unmapped.
  bool outOfSearches = false;

  /// Where a face is curved both ways, the outline encloses far more or less than the faces have.
  bool losesArea = false;

  /// Whether the pattern is not to be drawn.
  bool isRefused() const { return departsFromDevelopment || outOfSearches || losesArea; }
};

/// Adds to a pattern. A sample that no cell accepts is dropped, and so is a curve that keeps fewer
/// than two. No entry of `faces` may be empty.
class CurveMapper {
 public:
  CurveMapper(const FaceList& faces, PointMapper& points, double tolerance, FlatPattern& pattern)
      : faces(faces), points(points), tolerance(tolerance), pattern(pattern) {}

  /// Every edge of every loop, but for outer edges that join two of the faces.
  void mapFaceLoops();

  void mapSelectedEdge(HostEdge& edge);
  void mapReferenceCurve(HostRefCurve& reference);

  /// The normal of the plane to which a curve's point is kept: square to the curve, within the
  /// face. A free curve has no `edge`, and goes by the nearest face.
  ON_3dVector edgeNormalOnFace(const CurvePoint& sample, const HostEdge* edge,
                               HostFace& face) const;

 private:
  bool isEdgeSharedWithSelectedFace(HostEdge& edge, const HostLoop& loop) const;
  void mapEdgeToPlane(HostCurve& curve, HostEdge* edge, HostFace& face);
  void mapOnNearestFace(HostCurve& curve, HostEdge* edge, const ON_Interval& range);
  std::optional<ON_3dPoint> knownImageOf(const ON_3dPoint& end) const;
  bool hasExactDevelopment(HostFace& face);
  /// Against the triangles with which the host shows these faces.
  bool outlineKeepsAreaOf(const std::vector<HostFace*>& drawnFaces) const;
  void finishGroup(CurveKind kind, bool outerLoop);

  const FaceList& faces;
  PointMapper& points;
  double tolerance;
  FlatPattern& pattern;
  CurveRecordLoop currentCurveGroup;
  std::vector<std::pair<const HostFace*, bool>> developableFaces;  ///< Asked once a face.
  double developableLength = 0;  ///< Of the edges mapped on those faces, before and after.
  double developableFlatLength = 0;
};

}  // namespace flenvik::gridunfold
