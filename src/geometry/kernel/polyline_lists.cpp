/*
 * Assembles chains from loose segments and shorter chains, and filters, measures and thins the
 * results. Single segments are added to a list of polylines one at a time, each growing at most
 * one of them, so a segment that bridges two leaves their ends meeting; merging the list
 * afterwards joins such pairs. Plain point lists have their own join, which keeps a meeting point
 * once, whereas merged polylines keep it from both sides and so gain a joining segment.
 */
#include "geometry/kernel/polyline_lists.h"

#include <algorithm>
#include <utility>

#include "geometry/kernel/constants.h"

namespace flenvik {
namespace {

/// When an end of one meets an end of the other, turns them so that `tail` continues `head`.
bool turnToMeet(Polyline3& head, Polyline3& tail, double tolerance) {
  if (head.vertices.empty() || tail.vertices.empty()) return false;
  for (const bool turnTail : {false, true}) {
    // An untouched tail is tried first. The head is reversed when its front is what meets, because
    // the tail is always appended to the head's back.
    for (const bool turnHead : {true, false}) {
      const Vec3& headEnd = turnHead ? head.vertices.front() : head.vertices.back();
      const Vec3& tailStart = turnTail ? tail.vertices.back() : tail.vertices.front();
      if (!headEnd.isNear(tailStart, tolerance)) continue;
      if (turnHead) head.reverse();
      if (turnTail) tail.reverse();
      return true;
    }
  }
  return false;
}

bool mergeFirstPair(std::vector<Polyline3>& polylines, double tolerance) {
  for (auto head = polylines.begin(); head != polylines.end(); ++head) {
    for (auto tail = polylines.begin(); tail != polylines.end(); ++tail) {
      // A closed chain meets itself, so a polyline is not paired with itself.
      if (head == tail || !turnToMeet(*head, *tail, tolerance)) continue;
      tail->appendTo(*head);
      // The tail must be copied into the head before it is erased. Erasing invalidates iterators,
      // so the search ends here and the caller starts it afresh.
      polylines.erase(tail);
      return true;
    }
  }
  return false;
}

/// `head` without its last point, then `tail`.
Vec3List spliced(Vec3List head, const Vec3List& tail) {
  head.pop_back();
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

bool isNeedless(const Vec3& before, const Vec3& point, const Vec3& after, double sine) {
  if (point.isNear(before, kCoincidence) || point.isNear(after, kCoincidence)) return true;
  // The height over the chord divided by the distance to the nearer neighbour is the sine of the
  // angle seen from there. A point 1 along and 0.01 above the chord has a sine of about 0.01,
  // below sin(2°) = 0.035, and goes when `degrees` is 1.
  const double reach = std::min(point.distanceTo(before), point.distanceTo(after));
  return Segment3(before, after).distanceToLine(point) < reach * sine;
}

}  // namespace

bool joinChains(Vec3List& chain, const Vec3List& other, double tolerance) {
  if (chain.empty() || other.empty()) return false;
  const Vec3List reversed(other.rbegin(), other.rend());
  if (chain.front().isNear(other.front(), tolerance)) {
    // At the front, the chain's own copy of the shared point is kept; at the back, that of
    // `other`. A chain A, B with A, C becomes C, A, B.
    chain = spliced(reversed, chain);
  } else if (chain.front().isNear(other.back(), tolerance)) {
    chain = spliced(other, chain);
  } else if (chain.back().isNear(other.front(), tolerance)) {
    chain = spliced(chain, other);
  } else if (chain.back().isNear(other.back(), tolerance)) {
    chain = spliced(chain, reversed);
  } else {
    return false;
  }
  return true;
}

void simplifyChain(Vec3List& chain, double degrees) {
  if (chain.size() < 3) return;
  const double sine = std::sin(2 * degrees * kOneDegree);
  Vec3List kept{chain.front()};
  for (size_t k = 1; k + 1 < chain.size(); ++k) {
    // Compares with the last point kept, not the last one seen, so that dropped points do not
    // serve as neighbours. The chain's two ends always stay.
    if (!isNeedless(kept.back(), chain[k], chain[k + 1], sine)) kept.push_back(chain[k]);
  }
  kept.push_back(chain.back());
  chain = std::move(kept);
}

void addSegmentToChains(std::vector<Polyline3>& polylines, const Segment3& segment, bool flag,
                        double tolerance) {
  for (Polyline3& polyline : polylines) {
    if (polyline.extendBySegment(segment, flag, tolerance)) return;
  }
  polylines.emplace_back(segment);
}

void appendPolylines(std::vector<Polyline3>& target, const std::vector<Polyline3>& source) {
  target.insert(target.end(), source.begin(), source.end());
}

void mergePolylines(std::vector<Polyline3>& polylines, double tolerance) {
  // Each merge shortens the list by one, so this ends.
  while (mergeFirstPair(polylines, tolerance)) {
  }
}

void removeShortPolylines(std::vector<Polyline3>& polylines, double minLength) {
  // A line of exactly `minLength` stays. Those with fewer than two vertices have length 0.
  std::erase_if(polylines, [&](const Polyline3& line) { return line.length(false) < minLength; });
}

bool anyHasSegment(const std::vector<Polyline3>& polylines, const Segment3& segment) {
  return std::ranges::any_of(polylines,
                             [&](const Polyline3& line) { return line.hasSegment(segment); });
}

std::vector<Segment3> polylineSegments(const std::vector<Polyline3>& polylines) {
  std::vector<Segment3> segments;
  for (const Polyline3& polyline : polylines) {
    for (size_t k = 0; k < polyline.segmentCount(); ++k) segments.push_back(polyline.segment(k));
  }
  return segments;
}

Box3 polylinesBox(const std::vector<Polyline3>& polylines) {
  Vec3List corners;
  for (const Polyline3& polyline : polylines) {
    const Box3 box = polyline.box().value_or(Box3());
    // The two extreme corners of each box are enough to span them all.
    corners.insert(corners.end(), {box.min, box.max});
  }
  return boxOfPoints(corners).value_or(Box3());
}

}  // namespace flenvik
