// Places on a polyline by their distance along it.

#include <algorithm>
#include <utility>

#include "geometry/kernel/polyline3.h"

namespace flenvik {
namespace {

// Coordinates that the mask leaves out count as 0: a step of (3, 4, 12) measures 13 in full, and 5
// with x and y alone.
double maskedLength(const Segment3& segment, ComponentMask mask) {
  const Vec3 step = segment.direction();
  return Vec3(mask.x ? step.x : 0, mask.y ? step.y : 0, mask.z ? step.z : 0).length();
}

// A part of nothing is taken as 0, so that segments and chains of no length do not divide by zero.
double fractionOf(double part, double whole) { return whole == 0 ? 0 : part / whole; }

struct Place {
  size_t segment;
  double t;
};

/// On the first segment that reaches the length; nothing beyond the end.
std::optional<Place> placeAtLength(const Polyline3& line, double arcLength, ComponentMask mask) {
  double walked = 0;
  for (size_t k = 0; k < line.segmentCount(); ++k) {
    const double step = maskedLength(line.segment(k), mask);
    // A length that falls on a vertex belongs to the segment before it, with t = 1. With segments
    // of 2 and 3, a length of 2 gives {0, 1} and 3.5 gives {1, 0.5}. A negative length stops at
    // the first segment, with a negative t.
    if (arcLength <= walked + step) return Place{k, fractionOf(arcLength - walked, step)};
    walked += step;
  }
  return std::nullopt;
}

// The result of pointAtLength can be ignored: if rounding puts the length just past the end, the
// point is still the last vertex.
Vec3 pointAtFraction(const Polyline3& line, double fraction) {
  Vec3 point;
  line.pointAtLength(line.length(false) * fraction, {}, point);
  return point;
}

}  // namespace

double Polyline3::length(bool closed) const {
  if (vertices.size() < 2) return 0;
  const double open = lengthToVertex(segmentCount());
  return closed ? open + vertices.back().distanceTo(vertices.front()) : open;
}

double Polyline3::lengthToVertex(size_t index) const {
  double walked = 0;
  // An index past the last vertex gives the whole length.
  for (size_t k = 0; k < std::min(index, segmentCount()); ++k) walked += segment(k).length();
  return walked;
}

bool Polyline3::pointAtLength(double arcLength, ComponentMask mask, Vec3& point) const {
  if (const auto place = placeAtLength(*this, arcLength, mask)) {
    // The mask affects only the measuring. The point is taken on the full segment, so its z
    // follows even when x and y alone are measured.
    point = segment(place->segment).pointAt(place->t);
    return true;
  }
  point = vertices.empty() ? Vec3() : vertices.back();
  return false;
}

double Polyline3::parameterAtLength(double arcLength) const {
  const auto place = placeAtLength(*this, arcLength, {});
  // The size becomes a double before 1 is taken off, since an unsigned 0 would wrap round.
  if (!place) return static_cast<double>(vertices.size()) - 1;
  return static_cast<double>(place->segment) + place->t;
}

Polyline3::ClosestPlace Polyline3::closestArcLength(const Vec3& point) const {
  ClosestPlace closest;
  double walked = 0;
  for (size_t k = 0; k < segmentCount(); ++k) {
    const Segment3 piece = segment(k);
    const double step = piece.length();
    const double t = step == 0 ? 0 : std::clamp(piece.parameterOf(point), 0.0, 1.0);
    const double distance = point.distanceTo(piece.pointAt(t));
    // The first segment is always taken, because no distance is below the initial -1. After that
    // only a strictly smaller distance wins, so the earliest of equal places stays.
    if (k == 0 || distance < closest.distance) closest = {walked + t * step, distance};
    walked += step;
  }
  return closest;
}

Polyline3 Polyline3::subPolyline(double from, double to, ComponentMask mask) const {
  // A negative `to` stands for the end, so it must not cause a swap.
  const bool isBackwards = to >= 0 && from > to;
  if (isBackwards) std::swap(from, to);
  const auto isWanted = [&](double at) { return from <= at && (to < 0 || at <= to); };

  Vec3List points;
  double walked = 0;
  for (size_t k = 0; k < segmentCount(); ++k) {
    const double step = maskedLength(segment(k), mask);
    if (isWanted(walked)) points.push_back(vertices[k]);
    for (const double cut : {from, to}) {
      // Strict on both sides: a cut at a vertex is left to the vertex test and not added twice,
      // and a step of 0 is never divided by. With vertices at 0, 2 and 5, the range 1 to 4 gives
      // points at 1, 2 and 4. When `from` equals `to` inside a segment, both cuts add the same
      // point.
      const bool isOnSegment = walked < cut && cut < walked + step;
      if (isOnSegment) points.push_back(segment(k).pointAt((cut - walked) / step));
    }
    walked += step;
  }
  // The loop tests the start of each segment, which leaves out the last vertex.
  if (!vertices.empty() && isWanted(walked)) points.push_back(vertices.back());

  if (isBackwards) std::ranges::reverse(points);
  return Polyline3(std::move(points));
}

bool Polyline3::isBlendOf(const Polyline3& first, const Polyline3& second, double tolerance) const {
  if (vertices.empty() || first.vertices.empty() || second.vertices.empty()) return false;

  // The first vertices fix the share for the whole chain: with starts at x = 0 and x = 10, a chain
  // that starts at x = 3 must keep to 0.3. It is not clamped, so a chain outside the two can also
  // match.
  const double share = Segment3(first.vertices[0], second.vertices[0]).parameterOf(vertices[0]);
  const double total = length(false);
  double walked = 0;
  for (size_t k = 0; k < vertices.size(); ++k) {
    if (k > 0) walked += segment(k - 1).length();
    const double fraction = fractionOf(walked, total);
    const Segment3 rung(pointAtFraction(first, fraction), pointAtFraction(second, fraction));
    if (!vertices[k].isNear(rung.pointAt(share), std::max(tolerance, 0.0))) return false;
  }
  return true;
}

}  // namespace flenvik
