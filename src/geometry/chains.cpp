#include "geometry/chains.h"

#include <algorithm>
#include <array>

namespace flenvik {
namespace {

// What the chain rule needs of each kind of piece: its points, and a way to turn it round.

template <class Point>
const std::vector<Point>& pointsOf(const std::vector<Point>& polyline) {
  return polyline;
}
const Polyline& pointsOf(const CurvePairRecord& record) { return record.sourcePoints; }
std::array<ON_3dPoint, 2> pointsOf(const SectionSegment& segment) {
  return {segment.start.point, segment.end.point};
}

template <class Point>
void turn(std::vector<Point>& polyline) {
  std::ranges::reverse(polyline);
}
void turn(CurvePairRecord& record) { record.reverseBoth(); }
void turn(SectionSegment& segment) { std::swap(segment.start, segment.end); }

template <class Piece>
void orientChain(std::vector<Piece>& chain, double tolerance) {
  std::vector<Piece*> pieces;
  for (Piece& piece : chain) {
    if (!pointsOf(piece).empty()) pieces.push_back(&piece);
  }
  if (pieces.size() < 2) return;
  const auto start = [&](size_t i) { return pointsOf(*pieces[i]).front(); };
  const auto end = [&](size_t i) { return pointsOf(*pieces[i]).back(); };

  // The first two pieces settle the direction of the whole chain.
  if (start(0).DistanceTo(start(1)) < tolerance) {
    turn(*pieces[0]);
  } else if (start(0).DistanceTo(end(1)) < tolerance) {
    turn(*pieces[0]);
    turn(*pieces[1]);
  } else if (end(0).DistanceTo(end(1)) < tolerance) {
    turn(*pieces[1]);
  }
  for (size_t i = 2; i < pieces.size(); ++i) {
    if (start(i).DistanceTo(end(i - 1)) > tolerance) turn(*pieces[i]);
  }
}

}  // namespace

void orientPolylineChain(std::vector<Polyline>& chain, double tolerance) {
  orientChain(chain, tolerance);
}

void orientPolylineChain2d(std::vector<UvPolyline>& chain, double tolerance) {
  orientChain(chain, tolerance);
}

void orientSegmentChain(std::vector<SectionSegment>& chain, double tolerance) {
  orientChain(chain, tolerance);
}

void orientCurveChain(CurveRecordLoop& chain, double tolerance) { orientChain(chain, tolerance); }

}  // namespace flenvik
