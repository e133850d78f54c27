#pragma once

#include <vector>

#include "geometry/points.h"

namespace flenvik {

/// Which unfolding made a record.
enum class CurveKind {
  kOther = 0,
  kPlaneEdge = 1,
  kGridBoundary = 2,    ///< A face's edge, through the grid engine.
  kSampleGridEdge = 3,  ///< A face's edge, through a single face's sample grid.
  kDeveloped = 4,       ///< Of a cone or a cylinder.
  kGridSelectedEdge = 6,
};

/// A curve of the part and its flat image. Both run the same way, but the image may have been
/// thinned.
///
/// The members work on `sourcePoints` and `mappedPoints`, and leave the second copies alone. Those
/// that name a point need a list that is not empty.
struct CurvePairRecord {
  CurvePairRecord(const Polyline& source, const Polyline& mapped,
                  CurveKind kind = CurveKind::kOther, bool outerLoop = false)
      : sourcePoints(source),
        mappedPoints(mapped),
        keptSourcePoints(source),
        workingMappedPoints(mapped),
        kind(kind),
        outerLoop(outerLoop) {}

  const ON_3dPoint& sourceStart() const { return sourcePoints.front(); }
  const ON_3dPoint& sourceEnd() const { return sourcePoints.back(); }
  const ON_3dPoint& mappedStart() const { return mappedPoints.front(); }
  const ON_3dPoint& mappedEnd() const { return mappedPoints.back(); }
  double mappedLength() const;

  /// At the middle index, not at half the length.
  ON_3dPoint mappedMidpoint() const;
  ON_3dVector mappedMidDirection() const;

  void setMappedStart(const ON_3dPoint& point) { mappedPoints.front() = point; }
  void replaceLastMappedPoint(const ON_3dPoint& point) { mappedPoints.back() = point; }
  void setMappedSegment(const ON_3dPoint& a, const ON_3dPoint& b) { mappedPoints = {a, b}; }
  void transformMapped(const ON_Xform& xform) { transformPoints(mappedPoints, xform); }
  void reverseBoth();

  Polyline sourcePoints;
  Polyline mappedPoints;
  Polyline keptSourcePoints;
  Polyline workingMappedPoints;  ///< Moves with its piece when ruled faces are joined.
  bool unshared = true;          ///< Until a piece is joined to another along this curve.
  CurveKind kind;
  bool outerLoop;
};

/// The records of one loop, in its order.
using CurveRecordLoop = std::vector<CurvePairRecord>;

/// The mean x and y of one of the two flat copies, over all records. The origin without points.
ON_3dPoint flatCentroid(const CurveRecordLoop& loop, Polyline CurvePairRecord::*copy);

/// Whether every point lies within 0.001 of the line through the ends. False without points.
bool isPolylineStraight(const Polyline& points);

}  // namespace flenvik
