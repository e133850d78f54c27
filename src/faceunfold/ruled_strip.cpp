/*
 * Flattens a ruled face as a chain of triangles between two sampled rails, then carries the face's
 * boundary over with those triangles. Sampling gives the rail points, the triangles are built from
 * them, and mapping needs both the triangles and a distance bound, so the steps cannot change
 * places. A boundary point is flattened by the triangle that holds it. Where the second rail meets
 * itself, one point in space can stand for either end of the pattern, and its neighbour on the
 * curve decides between them.
 */
#include "faceunfold/ruled_strip.h"

#include <algorithm>
#include <cmath>

#include "geometry/lengths.h"
#include "geometry/point_in_polygon.h"

namespace flenvik {
namespace {

// Gives each rail 201 points.
constexpr int kCells = 200;

/// In the surface's parameters.
constexpr double kSameParameter = 1e-5;

/// The parameter box as a strip sees it, whichever of u and v runs along the rails.
struct StripAxes {
  // Straight curves of constant u run along v, so the rails, which they join, run along u.
  explicit StripAxes(const SurfaceUnfolder& piece)
      : railsAlongU(piece.ruledDirection == RuledDirection::kConstantU),
        along(railsAlongU ? piece.uvBounds.u : piece.uvBounds.v),
        across(railsAlongU ? piece.uvBounds.v : piece.uvBounds.u) {}

  ON_2dPoint uv(double alongRail, double acrossRails) const {
    return railsAlongU ? ON_2dPoint(alongRail, acrossRails) : ON_2dPoint(acrossRails, alongRail);
  }
  double alongOf(const ON_2dPoint& uv) const { return railsAlongU ? uv.x : uv.y; }
  double acrossOf(const ON_2dPoint& uv) const { return railsAlongU ? uv.y : uv.x; }

  bool railsAlongU;
  ON_Interval along;
  ON_Interval across;
};

double isoCurveLength(HostSurface& surface, const StripAxes& axes, double across) {
  return surfaceSegmentLength(surface, axes.uv(axes.along[0], across),
                              axes.uv(axes.along[1], across));
}

double largestExtent(const std::vector<std::vector<Polyline>>& loops) {
  ON_BoundingBox box;
  for (const auto& loop : loops) {
    for (const Polyline& curve : loop) {
      for (const ON_3dPoint& point : curve) box.Set(point, true);
    }
  }
  const ON_3dVector size = box.Diagonal();
  return std::max({size.x, size.y, size.z});
}

// ON_Intersect works on infinite lines, so the parameters, 0 to 1 within each segment, limit the
// answer to the segments. Ends that just touch count as crossing; parallel lines do not.
bool segmentsCross(const ON_Line& a, const ON_Line& b) {
  constexpr double kSlack = 1e-6;
  const auto isOnSegment = [](double t) { return t >= -kSlack && t <= 1 + kSlack; };
  double s = 0;
  double t = 0;
  return ON_Intersect(a, b, &s, &t) && isOnSegment(s) && isOnSegment(t);
}

/// The two straight sides that close the pattern of a band, given its two rims.
CurveRecordLoop seamSides(const CurvePairRecord& rim, CurvePairRecord otherRim) {
  // The rims may run opposite ways. Sides from (0, 0) to (10, 5) and from (10, 0) to (0, 5) would
  // cross at (5, 2.5); with the other rim turned round they run to (0, 5) and (10, 5) instead.
  if (segmentsCross(ON_Line(rim.mappedStart(), otherRim.mappedStart()),
                    ON_Line(rim.mappedEnd(), otherRim.mappedEnd()))) {
    otherRim.reverseBoth();
  }
  return {CurvePairRecord({rim.sourceStart(), otherRim.sourceStart()},
                          {rim.mappedStart(), otherRim.mappedStart()}),
          CurvePairRecord({rim.sourceEnd(), otherRim.sourceEnd()},
                          {rim.mappedEnd(), otherRim.mappedEnd()})};
}

void closeBandAtSeam(SurfaceUnfolder& piece) {
  auto& loops = piece.curveRecordLoops;
  // Only two loops of one curve each can be the rims of a band. Anything else, such as the single
  // rim around an apex, stays as it is.
  if (loops.size() != 2 || loops[0].size() != 1 || loops[1].size() != 1) return;
  const CurveRecordLoop sides = seamSides(loops[0].front(), loops[1].front());
  CurveRecordLoop& outer = loops[piece.outerLoopIndices.empty() ? 0 : piece.outerLoopIndices[0]];
  outer.insert(outer.end(), sides.begin(), sides.end());
}

}  // namespace

// Both failures come before the piece's records are touched. The rails are appended without being
// cleared first, so a second call would add to the old ones.
bool RuledStripUnfolder::unfoldRuledStrip() {
  if (!piece.surface || piece.ruledDirection == RuledDirection::kNone) return false;
  sampleRails();
  piece.surfaceType = SurfaceType::kRuledStrip;
  if (!buildStripTriangles(strip)) return false;
  mapBoundaryToStrip();
  return true;
}

void RuledStripUnfolder::sampleRails() {
  HostSurface& surface = *piece.surface;
  const StripAxes axes(piece);
  const double lowLength = isoCurveLength(surface, axes, axes.across[0]);
  const double highLength = isoCurveLength(surface, axes, axes.across[1]);
  // Rail A is the longer one, so a rail that has shrunk to a point is rail B, the one tested
  // below. Equal lengths make the high side rail A.
  const int longer = lowLength > highLength ? 0 : 1;
  stripRailLength = std::max(lowLength, highLength);

  for (int i = 0; i <= kCells; ++i) {
    // Both rails use the same `along` values, so points of equal index lie on one ruling.
    const double along = axes.along.ParameterAt(static_cast<double>(i) / kCells);
    strip.railAParams.push_back(axes.uv(along, axes.across[longer]));
    strip.railBParams.push_back(axes.uv(along, axes.across[1 - longer]));
    strip.railA.push_back(pointAt(surface, strip.railAParams.back()));
    strip.railB.push_back(pointAt(surface, strip.railBParams.back()));
  }
  sameRuling = piece.tolerance();
  stripSideCollapsed = strip.railB.front().DistanceTo(strip.railB.back()) < sameRuling;
  // When the strip closes on itself, its first and last rulings coincide, so these opposite
  // corners of the box are the two ends of the seam.
  stripStartCorner = pointAt(surface, piece.uvBounds.at(0, 0));
  stripEndCorner = pointAt(surface, piece.uvBounds.at(1, 1));
}

void RuledStripUnfolder::mapBoundaryToStrip() {
  constexpr double kBoundPerExtent = 1e-5;
  // Must be set before the first point is mapped, because findTriangle reads it. Loops with a
  // largest extent of 0.5 give 5e-6.
  stripBound = kBoundPerExtent * largestExtent(piece.loopPolylines);

  // The piece comes with the records and curves of its first unfolding, which these replace.
  piece.curveRecordLoops.clear();
  for (const auto& loop : piece.loopPolylines) {
    // A loop keeps its place even if all its curves are dropped, so that `outerLoopIndices` still
    // fits.
    CurveRecordLoop& records = piece.curveRecordLoops.emplace_back();
    for (const Polyline& curve : loop) {
      // A lone point has no neighbour, and mapPolylineToStrip would index before its start.
      if (curve.size() > 1) records.emplace_back(curve, mapPolylineToStrip(curve));
    }
  }
  // Comes before the curves are collected, so that the two sides are among them.
  if (stripSideCollapsed) closeBandAtSeam(piece);

  piece.unfoldedCurves.clear();
  for (const CurveRecordLoop& loop : piece.curveRecordLoops) {
    for (const auto& record : loop) piece.unfoldedCurves.push_back(record.workingMappedPoints);
  }
}

Polyline RuledStripUnfolder::mapPolylineToStrip(const Polyline& points) const {
  Polyline flat;
  for (size_t i = 0; i < points.size(); ++i) {
    // The last point goes by the one before it: of 5 points, point 4 looks at point 3.
    const ON_3dPoint& next = points[i + 1 < points.size() ? i + 1 : i - 1];
    flat.push_back(mapPointToStrip(points[i], next).flat);
  }
  return flat;
}

RuledStripUnfolder::MappedPoint RuledStripUnfolder::mapPointToStrip(const ON_3dPoint& point,
                                                                    const ON_3dPoint& next) const {
  // With rails over 0 to 10, a seam point followed by one at 9.9 goes to the last triangle.
  // Followed by one at 0.1, it goes through the search, and so does a point whose neighbour is on
  // the seam too.
  const bool leavesSeam = stripSideCollapsed && isOnSeamRuling(point) && !isOnSeamRuling(next);
  if (leavesSeam && isInFarHalf(next)) return mapPointByLastTriangle(point);
  return mapPointByTriangle(point, findTriangle(point));
}

RuledStripUnfolder::MappedPoint RuledStripUnfolder::mapPointByTriangle(const ON_3dPoint& point,
                                                                       size_t triangle) const {
  return {strip.flatten(point, triangle), strip.stripTriangles[triangle].params[0]};
}

RuledStripUnfolder::MappedPoint RuledStripUnfolder::mapPointByLastTriangle(
    const ON_3dPoint& point) const {
  return mapPointByTriangle(point, strip.stripTriangles.size() - 1);
}

/// The first triangle that holds the point, or else the nearest.
size_t RuledStripUnfolder::findTriangle(const ON_3dPoint& point) const {
  const auto& triangles = strip.stripTriangles;
  auto found = std::ranges::find_if(triangles, [&](const StripTriangle& triangle) {
    const ON_3dPoint local = triangle.worldToTriangle * point;
    const auto& [a, b, c] = triangle.localCorners;
    return std::abs(local.z) <= stripBound && isPointInTriangle(local, a, b, c);
  });
  // Flat triangles only approximate a curved strip, so a point of the surface can miss them all.
  if (found == triangles.end()) {
    found = std::ranges::min_element(triangles, {}, [&](const StripTriangle& triangle) {
      return pointTriangleDistance(triangle, point);
    });
  }
  return static_cast<size_t>(found - triangles.begin());
}

bool RuledStripUnfolder::isOnSeamRuling(const ON_3dPoint& point) const {
  // ON_Line measures to the infinite line, so a point in line with the seam but beyond its corners
  // counts as well.
  return ON_Line(stripStartCorner, stripEndCorner).DistanceTo(point) < sameRuling;
}

bool RuledStripUnfolder::isInFarHalf(const ON_3dPoint& point) const {
  const StripAxes axes(piece);
  return axes.alongOf(reverseEvaluate(*piece.surface, point).uv) >= axes.along.Mid();
}

bool RuledStripUnfolder::belongsToFarEnd(const ON_2dPoint& end, const ON_2dPoint& body) const {
  const StripAxes axes(piece);
  const ON_Interval& interval = axes.railsAlongU ? stripIntervalB : stripIntervalA;
  return std::abs(axes.acrossOf(end) - interval.Min()) < kSameParameter &&
         axes.acrossOf(body) > interval.Mid();
}

void RuledStripUnfolder::moveStartToFarEnd(CurvePairRecord& curve, const UvPolyline& params) const {
  // The sample three tenths along stands for the body, index 3 of 11. The empty test must come
  // first, since front() needs a point.
  if (params.empty() || !belongsToFarEnd(params.front(), params[params.size() * 3 / 10])) return;
  curve.setMappedStart(mapPointByLastTriangle(curve.sourceStart()).flat);
}

void RuledStripUnfolder::moveEndToFarEnd(CurvePairRecord& curve, const UvPolyline& params) const {
  // Seen from the other end, the body is index 7 of 11.
  if (params.empty() || !belongsToFarEnd(params.back(), params[params.size() * 7 / 10])) return;
  curve.replaceLastMappedPoint(mapPointByLastTriangle(curve.sourceEnd()).flat);
}

}  // namespace flenvik
