#include "faceunfold/development.h"

#include <algorithm>

#include "faceunfold/cut_search.h"
#include "faceunfold/elliptic_sections.h"
#include "geometry/angles.h"

namespace flenvik {
namespace {

const CutRay kCut(0);

double angleAboutAxis(const ON_3dPoint& point) {
  return orientedAngle(ON_3dVector::XAxis, ON_3dVector(point.x, point.y, 0), ON_3dVector::ZAxis);
}

/// A point on the cut has two angles. It takes the one on the side of its neighbour.
double continuedAngle(double angle, double neighbourAngle) {
  constexpr double kFullTurn = 6.28318530717958;
  constexpr double kAtStart = 0.03, kNearStart = 2;
  constexpr double kAtEnd = 0.001, kNearEnd = 5.265;
  if (angle < kAtStart && neighbourAngle > kNearEnd) return kFullTurn;
  if (std::abs(angle - kFullTurn) < kAtEnd && neighbourAngle < kNearStart) return 0;
  return angle;
}

ON_3dPoint developPoint(const AnalyticFrame& frame, const ON_3dPoint& point, double angle) {
  constexpr double kApexRadius = 1e-6;
  const double radius = frame.sectionRadius(point.z);
  if (frame.hasApex() && radius * std::min(frame.sectionRatio, 1.0) < kApexRadius) {
    return ON_3dPoint::Origin;
  }
  if (hasEllipticSection(frame)) return developEllipticPoint(frame, point, angle);
  if (!frame.hasApex()) return ON_3dPoint(radius * angle, point.z, 0);

  const double slant = std::hypot(frame.apexHeight - point.z, radius);
  const double flatAngle = radius * angle / slant;
  return ON_3dPoint(slant * std::cos(flatAngle), slant * std::sin(flatAngle), 0);
}

Polyline developPolyline(const AnalyticFrame& frame, const Polyline& localPoints) {
  // The first point that is clear of the cut tells on which side of it the polyline starts.
  const auto guide = std::ranges::find_if(
      localPoints, [](const ON_3dPoint& point) { return !isOnAxis(point) && !kCut.holds(point); });
  double angle = guide == localPoints.end() ? 0 : angleAboutAxis(*guide);

  Polyline flat;
  for (const ON_3dPoint& point : localPoints) {
    if (!isOnAxis(point)) angle = continuedAngle(angleAboutAxis(point), angle);
    flat.push_back(developPoint(frame, point, angle));
  }
  return flat;
}

/// The two loose ends of a developed loop that went around the axis: the ends of its curves that
/// come first and last by `progress`.
template <class Progress>
EndPoints extremeEnds(const CurveRecordLoop& loop, Progress progress) {
  Polyline ends;
  for (const CurvePairRecord& record : loop) {
    ends.insert(ends.end(), {record.mappedStart(), record.mappedEnd()});
  }
  return {std::ranges::min(ends, {}, progress), std::ranges::max(ends, {}, progress)};
}

/// The angle of a flat point about the apex is below 2 pi on any cone, and comes near it only on a
/// nearly flat one, where it is the last end and not the first.
EndPoints coneCutEnds(const CurveRecordLoop& loop) { return extremeEnds(loop, angleAboutAxis); }

EndPoints cylinderCutEnds(const CurveRecordLoop& loop) { return extremeEnds(loop, &ON_3dPoint::x); }

/// The two sides of the cut: between two rims, or between a cone's only rim and its apex.
std::vector<Polyline> closingCurves(const Development& development,
                                    const std::vector<int>& wrappingLoopIndices) {
  const bool isCone = development.frame.hasApex();
  std::vector<EndPoints> rims;
  for (const int index : wrappingLoopIndices) {
    const CurveRecordLoop& loop = development.loops[index];
    rims.push_back(isCone ? coneCutEnds(loop) : cylinderCutEnds(loop));
  }

  const bool apexCase = isCone && rims.size() == 1;
  if (apexCase) return {{ON_3dPoint::Origin, rims[0].start}, {rims[0].end, ON_3dPoint::Origin}};
  if (rims.size() == 2) return {{rims[0].start, rims[1].start}, {rims[0].end, rims[1].end}};
  return {};
}

}  // namespace

std::optional<Development> developConeOrCylinder(const AnalyticSurfaceParams& analyticParams,
                                                 PolylineLoops loops) {
  constexpr double kLeastSide = 1e-7;
  for (auto& loop : loops) {
    std::erase_if(loop, [](const Polyline& edge) { return edge.size() < 2; });
  }
  std::erase_if(loops, [](const auto& loop) { return loop.empty(); });

  Development development{buildAnalyticFrame(analyticParams), {}};
  const auto cut = findCutDirection(loops, development.frame);
  // Uncut, a boundary that runs round the axis would jump from one end of the pattern to the
  // other where its angle comes round, and draw a wrong outline.
  if (!cut) return std::nullopt;
  development.frame.aim(cut->direction);

  for (const auto& loop : cut->cutLoopPolylines) {
    CurveRecordLoop& records = development.loops.emplace_back();
    for (const Polyline& polyline : loop) {
      records.emplace_back(polyline, developBoundaryPolyline(development.frame, polyline),
                           CurveKind::kDeveloped, true);
    }
  }
  for (const Polyline& side : closingCurves(development, cut->wrappingLoopIndices)) {
    // Where the cut passes through a point at which two rims touch, it has no sides.
    if (side.front().DistanceTo(side.back()) < kLeastSide) continue;
    development.loops.front().emplace_back(Polyline{}, side);
  }
  return development;
}

Polyline developBoundaryPolyline(const AnalyticFrame& frame, const Polyline& points) {
  return developPolyline(frame, transformed(points, frame.worldToLocal));
}

std::vector<Polyline> developCurve(const AnalyticFrame& frame, const Polyline& points) {
  std::vector<Polyline> pieces = splitPolylineAtCut(transformed(points, frame.worldToLocal), kCut);
  for (Polyline& piece : pieces) piece = developPolyline(frame, piece);
  return pieces;
}

}  // namespace flenvik
