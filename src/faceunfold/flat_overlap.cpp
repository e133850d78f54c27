#include "faceunfold/flat_overlap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace flenvik {
namespace {

struct Segment {
  ON_3dPoint start;
  ON_3dPoint end;
  int curve;
  int index;  ///< Of `start` in its curve.

  double lowX() const { return std::min(start.x, end.x); }
  double highX() const { return std::max(start.x, end.x); }
};

ON_3dPoint flat(const ON_3dPoint& point) { return ON_3dPoint(point.x, point.y, 0); }

/// Sorted by their lowest x, for a sweep along x.
std::vector<Segment> segmentsOf(const FlatCurves& curves) {
  std::vector<Segment> segments;
  for (int c = 0; c < std::ssize(curves); ++c) {
    const Polyline& curve = curves[c];
    for (int i = 1; i < std::ssize(curve); ++i) {
      segments.push_back({flat(curve[i - 1]), flat(curve[i]), c, i - 1});
    }
  }
  std::ranges::sort(segments, {}, &Segment::lowX);
  return segments;
}

/// Of the two, as seen along z.
double cross(const ON_3dVector& a, const ON_3dVector& b) { return a.x * b.y - a.y * b.x; }

/// Where the two cross strictly inside both, at an angle, and none of the ends of one lies within
/// `tolerance` of an end of the other. Images of one edge in two pieces run along each other and
/// cross only by rounding, and the curves that meet at a corner part there.
bool crossProperly(const Segment& p, const Segment& q, double tolerance) {
  constexpr double kLeastSine = 0.01;
  const ON_3dVector along = p.end - p.start;
  const ON_3dVector other = q.end - q.start;
  const double denominator = cross(along, other);
  if (std::abs(denominator) <= kLeastSine * along.Length() * other.Length()) return false;
  const double s = cross(q.start - p.start, other) / denominator;
  const double t = cross(q.start - p.start, along) / denominator;
  if (s <= 0 || s >= 1 || t <= 0 || t >= 1) return false;
  return std::ranges::none_of(std::array{p.start, p.end}, [&](const ON_3dPoint& end) {
    return end.DistanceTo(q.start) < tolerance || end.DistanceTo(q.end) < tolerance;
  });
}

/// Calls `visit` for every two segments whose ranges of x overlap, until it returns true.
template <class Visit>
bool anyPairAlongX(const std::vector<Segment>& segments, Visit visit) {
  for (size_t i = 0; i < segments.size(); ++i) {
    for (size_t j = i + 1; j < segments.size() && segments[j].lowX() <= segments[i].highX(); ++j) {
      if (visit(segments[i], segments[j])) return true;
    }
  }
  return false;
}

double distanceToSegment(const ON_3dPoint& point, const Segment& segment) {
  const ON_3dVector along = segment.end - segment.start;
  const double squared = ON_DotProduct(along, along);
  const double t =
      squared > 0 ? std::clamp(ON_DotProduct(point - segment.start, along) / squared, 0.0, 1.0) : 0;
  return point.DistanceTo(segment.start + t * along);
}

/// By the even-odd rule over all the segments, so the curves need not be chained. Where two curves
/// meet, their ends may differ by rounding, and a ray through that corner would count it once or
/// twice; so three rays in directions that no outline favours vote.
bool isInside(const ON_3dPoint& point, const std::vector<Segment>& outline) {
  constexpr double kRayAngles[] = {0.3, 2.5, 4.4};
  int votes = 0;
  for (const double angle : kRayAngles) {
    const ON_3dVector ray(std::cos(angle), std::sin(angle), 0);
    bool inside = false;
    for (const Segment& segment : outline) {
      const double startSide = cross(ray, segment.start - point);
      const double endSide = cross(ray, segment.end - point);
      if ((startSide > 0) == (endSide > 0)) continue;
      const double t = startSide / (startSide - endSide);
      const ON_3dPoint meeting = segment.start + t * (segment.end - segment.start);
      if (ON_DotProduct(meeting - point, ray) > 0) inside = !inside;
    }
    votes += inside ? 1 : 0;
  }
  return votes >= 2;
}

/// Looks at the ends and the middle of every segment: a piece that lies over a side of the other
/// may have its corners on the other's outline.
bool hasPointDeepInside(const std::vector<Segment>& segments, const std::vector<Segment>& outline,
                        double tolerance) {
  ON_BoundingBox box;
  for (const Segment& segment : outline) {
    box.Set(segment.start, box.IsValid());
    box.Set(segment.end, true);
  }
  const auto isDeepInside = [&](const ON_3dPoint& point) {
    return box.IsPointIn(point) && isInside(point, outline) &&
           std::ranges::none_of(outline, [&](const Segment& segment) {
             return distanceToSegment(point, segment) < tolerance;
           });
  };
  return std::ranges::any_of(segments, [&](const Segment& segment) {
    return isDeepInside(segment.start) || isDeepInside(segment.end) ||
           isDeepInside(midpoint(segment.start, segment.end));
  });
}

}  // namespace

bool piecesOverlap(const FlatCurves& a, const FlatCurves& b, double tolerance) {
  const std::vector<Segment> outlineA = segmentsOf(a);
  const std::vector<Segment> outlineB = segmentsOf(b);

  // A curve index below zero marks the segments of b.
  std::vector<Segment> both = outlineA;
  for (Segment segment : outlineB) {
    segment.curve = -1 - segment.curve;
    both.push_back(segment);
  }
  std::ranges::sort(both, {}, &Segment::lowX);
  const bool crossing = anyPairAlongX(both, [&](const Segment& p, const Segment& q) {
    return (p.curve < 0) != (q.curve < 0) && crossProperly(p, q, tolerance);
  });
  return crossing || hasPointDeepInside(outlineB, outlineA, tolerance) ||
         hasPointDeepInside(outlineA, outlineB, tolerance);
}

bool crossesItself(const FlatCurves& curves, double tolerance) {
  return anyPairAlongX(segmentsOf(curves), [&](const Segment& p, const Segment& q) {
    const bool neighbours = p.curve == q.curve && std::abs(p.index - q.index) == 1;
    return !neighbours && crossProperly(p, q, tolerance);
  });
}

double flatExtent(const FlatCurves& curves) {
  ON_BoundingBox box;
  for (const Polyline& curve : curves) {
    for (const ON_3dPoint& point : curve) box.Set(point, box.IsValid());
  }
  return box.IsValid() ? box.Diagonal().Length() : 0;
}

}  // namespace flenvik
