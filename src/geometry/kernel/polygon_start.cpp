// Choosing where a polygon's ring starts, so that similar outlines start at like places.

#include <limits>
#include <numeric>

#include "geometry/kernel/constants.h"
#include "geometry/kernel/polygon3.h"

namespace flenvik {
namespace {

/// Vertices count as equally high within one of this many bands of the polygon's height.
constexpr double kHeightBands = 50;

/// How far round the ring each of the highest vertices lies.
std::vector<double> highestPositions(const Polyline3& ring, const Vec3& up) {
  const Box3 box = ring.box().value_or(Box3());
  const double band = std::abs((box.max.dot(up) - box.min.dot(up)) / kHeightBands);

  std::vector<double> positions{0};
  double top = ring.vertices.front().dot(up);
  double walked = 0;
  for (size_t k = 1; k < ring.vertices.size(); ++k) {
    walked += ring.segment(k - 1).length();
    const double height = ring.vertices[k].dot(up);
    if (height > top + band) {
      top = height;
      positions = {walked};
    } else if (height > top - band) {
      positions.push_back(walked);
    }
  }
  return positions;
}

/// The mean of positions on a circle. They are unrolled about each in turn; the tightest wins.
double circularMean(const std::vector<double>& positions, double perimeter) {
  const auto count = static_cast<double>(positions.size());
  double best = 0;
  double leastVariance = std::numeric_limits<double>::infinity();
  for (const double position : positions) {
    const double pivot = position < perimeter / 2 ? position + perimeter : position;
    std::vector<double> unrolled = positions;
    for (double& at : unrolled) {
      if (std::abs(at + perimeter - pivot) < std::abs(at - pivot)) at += perimeter;
    }
    const double mean = std::accumulate(unrolled.begin(), unrolled.end(), 0.0) / count;
    double variance = 0;
    for (const double at : unrolled) variance += (at - mean) * (at - mean) / count;
    if (variance < leastVariance) {
      leastVariance = variance;
      best = mean >= perimeter ? mean - perimeter : mean;
    }
  }
  return best;
}

struct RingPlace {
  size_t edge;
  Vec3 point;
};

RingPlace placeAt(const Polygon3& polygon, double position) {
  double walked = 0;
  for (size_t k = 0; k < polygon.vertexCount(); ++k) {
    const Segment3 edge(polygon.vertex(k), polygon.vertex(k + 1));
    const double step = edge.length();
    if (position < walked + step) return {k, edge.pointAt((position - walked) / step)};
    walked += step;
  }
  return {0, polygon.vertex(0)};
}

}  // namespace

void Polygon3::alignStart(const Vec3& referenceNormal, const Vec3& up) {
  if (vertexCount() < 3) return;
  if (plane.normal.dot(referenceNormal) < 0) reverse();

  const Polyline3 ring(vertices);
  const double middle = circularMean(highestPositions(ring, up), ring.length(/*closed=*/true));
  const auto [edge, point] = placeAt(*this, middle);
  const size_t next = (edge + 1) % vertexCount();
  if (point.isNear(vertices[next], kCoincidence)) return rotateStart(next);
  if (point.isNear(vertices[edge], kCoincidence)) return rotateStart(edge);

  const bool flag = edgeFlags[edge];
  vertices.insert(vertices.begin() + next, point);
  edgeFlags.insert(edgeFlags.begin() + next, flag);
  rotateStart(next);
}

}  // namespace flenvik
