#include "faceunfold/cut_ray.h"

#include <algorithm>
#include <span>

namespace flenvik {
namespace {

constexpr double kCutTolerance = 1e-7;

/// The polynomial curve through a few samples, over the length of their chords.
class CurveThrough {
 public:
  explicit CurveThrough(std::span<const ON_3dPoint> samples) : samples(samples), knots{0} {
    for (size_t i = 1; i < samples.size(); ++i) {
      // Kept apart, so that a repeated sample divides nothing by zero.
      knots.push_back(knots.back() +
                      std::max(samples[i].DistanceTo(samples[i - 1]), kCutTolerance));
    }
  }

  double parameterOf(size_t sample) const { return knots[sample]; }

  ON_3dPoint pointAt(double t) const {
    ON_3dPoint point(0, 0, 0);
    for (size_t i = 0; i < samples.size(); ++i) {
      double weight = 1;
      for (size_t k = 0; k < samples.size(); ++k) {
        if (k != i) weight *= (t - knots[k]) / (knots[i] - knots[k]);
      }
      point += samples[i] * weight;
    }
    return point;
  }

 private:
  std::span<const ON_3dPoint> samples;
  std::vector<double> knots;
};

/// Where the edge crosses the cut between the samples `end - 1` and `end`. The chord between them
/// runs inside the tube, and on a mitred end would miss the height by 0.05 % of the mitre's rise.
/// So this follows the cubic through four samples.
ON_3dPoint crossingBefore(const Polyline& polyline, size_t end, const CutRay& ray) {
  constexpr int kBisections = 50;
  const size_t count = std::min<size_t>(4, polyline.size());
  const size_t first = std::min(end < 2 ? 0 : end - 2, polyline.size() - count);
  const CurveThrough curve({&polyline[first], count});

  double before = curve.parameterOf(end - 1 - first);
  double beyond = curve.parameterOf(end - first);
  for (int i = 0; i < kBisections; ++i) {
    const double middle = (before + beyond) / 2;
    const bool crossed = ray.distanceTo(curve.pointAt(middle)) * ray.distanceTo(polyline[end]) > 0;
    (crossed ? beyond : before) = middle;
  }
  return curve.pointAt(before);
}

}  // namespace

bool isOnAxis(const ON_3dPoint& point) {
  constexpr double kAxisTolerance = 1e-6;
  return point.x * point.x + point.y * point.y < kAxisTolerance * kAxisTolerance;
}

int CutRay::sideOf(const ON_3dPoint& point) const {
  // `orientedAngle` cannot tell the sides apart within half of this, so neither may the cut.
  constexpr double kBlindAngle = 2e-5;
  const double along = std::abs(x * point.x + y * point.y);
  const double distance = distanceTo(point);
  if (std::abs(distance) < std::max(kCutTolerance, kBlindAngle * along)) return 0;
  return distance > 0 ? 1 : -1;
}

bool CutRay::faces(const ON_3dPoint& point) const {
  constexpr double kLeastCosine = 0.707;
  const double radius = std::sqrt(point.x * point.x + point.y * point.y);
  return x * point.x + y * point.y >= kLeastCosine * radius && !isOnAxis(point);
}

std::vector<Polyline> splitPolylineAtCut(const Polyline& polyline, const CutRay& ray) {
  // A spline would swing between the crossing and a sample as close to it as this.
  constexpr double kCrowdedShare = 0.1;
  if (polyline.size() <= 2) return {polyline};

  std::vector<Polyline> pieces{{polyline.front()}};
  for (size_t i = 1; i < polyline.size(); ++i) {
    const ON_3dPoint& from = polyline[i - 1];
    const ON_3dPoint& to = polyline[i];
    const bool isLast = i + 1 == polyline.size();

    if (ray.faces(from, to) && ray.sideOf(from) * ray.sideOf(to) < 0) {
      const ON_3dPoint crossing = crossingBefore(polyline, i, ray);
      const double crowded = kCrowdedShare * from.DistanceTo(to);
      Polyline& piece = pieces.back();
      if (piece.size() > 1 && piece.back().DistanceTo(crossing) < crowded) piece.pop_back();
      piece.push_back(crossing);
      pieces.push_back({crossing});
      if (isLast || crossing.DistanceTo(to) >= crowded) pieces.back().push_back(to);
    } else {
      pieces.back().push_back(to);
      if (!isLast && ray.holds(to) && !ray.holds(from)) pieces.push_back({to});
    }
  }
  return pieces;
}

}  // namespace flenvik
