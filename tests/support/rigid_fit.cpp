#include "support/rigid_fit.h"

#include <algorithm>
#include <limits>
#include <span>

#include "support/plane_motion.h"

namespace flenvik::test {
namespace {

using standin::lengthOf;
using standin::Point;
using standin::Polyline;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr size_t kSegmentsPerRun = 16;

// The search narrows in three rounds: many placements judged on few points, and so on.
constexpr int kAnchors = 200;
constexpr int kRoughProbes = 16;
constexpr size_t kShortlist = 16;
constexpr int kShortlistProbes = 60;
constexpr int kFinalProbes = 600;
constexpr int kFitSteps = 10;

/// Keeps a fit steady where the pattern can slide along itself, as a circle or a tube's rims can.
constexpr double kDamping = 1e-6;

/// A point of a polyline, and its direction there.
struct Station {
  Point point;
  Point direction;
};

/// Both ends of every polyline, and about `count` stations evenly spaced over them all.
std::vector<Station> stationsAlong(const std::vector<Polyline>& polylines, int count) {
  double total = 0;
  for (const Polyline& polyline : polylines) total += lengthOf(polyline);
  const double spacing = total / count;

  std::vector<Station> stations;
  for (const Polyline& polyline : polylines) {
    double ahead = 0;
    Point direction;
    for (size_t i = 1; i < polyline.size(); ++i) {
      const double length = distance(polyline[i - 1], polyline[i]);
      direction = unit(polyline[i] - polyline[i - 1]);
      while (ahead < length) {
        stations.push_back({polyline[i - 1] + ahead * direction, direction});
        ahead += spacing;
      }
      ahead -= length;
    }
    stations.push_back({polyline.back(), direction});
  }
  return stations;
}

/// Finds nearest points, passing over the runs of segments whose circle is too far away.
class Outline {
 public:
  explicit Outline(const std::vector<Polyline>& polylines) {
    for (const std::span<const Point> polyline : polylines) {
      for (size_t first = 0; first + 1 < polyline.size(); first += kSegmentsPerRun) {
        const auto points =
            polyline.subspan(first, std::min(kSegmentsPerRun + 1, polyline.size() - first));
        Run& run = runs.emplace_back(Run{points, points[points.size() / 2], 0});
        for (const Point& point : points) {
          run.radius = std::max(run.radius, distance(run.centre, point));
        }
      }
    }
  }

  Station nearest(const Point& target) const {
    const auto squaredDistance = [&](const Point& p) { return dot(p - target, p - target); };
    const Run& closest =
        *std::ranges::min_element(runs, {}, [&](auto& run) { return squaredDistance(run.centre); });
    Station best{closest.centre, closest.points[1] - closest.points[0]};
    double bestDistance = distance(best.point, target);
    for (const Run& run : runs) {
      const double horizon = bestDistance + run.radius;
      if (squaredDistance(run.centre) > horizon * horizon) continue;
      for (size_t i = 1; i < run.points.size(); ++i) {
        const Point& start = run.points[i - 1];
        const Point chord = run.points[i] - start;
        const double t = std::clamp(dot(target - start, chord) / dot(chord, chord), 0.0, 1.0);
        if (squaredDistance(start + t * chord) < bestDistance * bestDistance) {
          best = {start + t * chord, chord};
          bestDistance = distance(best.point, target);
        }
      }
    }
    return {best.point, unit(best.direction)};
  }

  double distanceTo(const Point& target) const { return distance(nearest(target).point, target); }

 private:
  struct Run {
    std::span<const Point> points;
    Point centre;
    double radius;
  };

  std::vector<Run> runs;
};

struct Fit {
  PlaneMotion motion;
  double misfit;
};

/// The sum of the squared distances; it stops counting at `limit`.
double misfitOf(const PlaneMotion& motion, const std::vector<Station>& probes,
                const Outline& outline, double limit = kInfinity) {
  double sum = 0;
  for (const Station& probe : probes) {
    sum += std::pow(outline.distanceTo(motion(probe.point)), 2);
    if (sum >= limit) break;
  }
  return sum;
}

/// One Gauss-Newton step that draws each probe towards the tangent at its nearest point. The
/// unknowns (shift in x, shift in y, turn) are packed into a Point.
PlaneMotion improved(const PlaneMotion& motion, const std::vector<Station>& probes,
                     const Outline& outline) {
  const Point pivot = motion(probes.front().point);
  Point rows[3];
  Point pull;
  double leverage = 0;
  for (const Station& probe : probes) {
    const Point moved = motion(probe.point);
    const Station foot = outline.nearest(moved);
    const Point normal = PlaneMotion::leftOf(foot.direction);
    const Point gradient{normal.x, normal.y, cross(moved - pivot, normal).z};
    rows[0] = rows[0] + gradient.x * gradient;
    rows[1] = rows[1] + gradient.y * gradient;
    rows[2] = rows[2] + gradient.z * gradient;
    pull = pull + dot(foot.point - moved, normal) * gradient;
    leverage += dot(moved - pivot, moved - pivot);
  }
  rows[0].x += kDamping * probes.size();
  rows[1].y += kDamping * probes.size();
  rows[2].z += kDamping * leverage;

  const Point step = (pull.x * cross(rows[1], rows[2]) + pull.y * cross(rows[2], rows[0]) +
                      pull.z * cross(rows[0], rows[1])) /
                     dot(rows[0], cross(rows[1], rows[2]));
  const PlaneMotion change = PlaneMotion::aligning(pivot, {1, 0}, pivot + Point{step.x, step.y},
                                                   {std::cos(step.z), std::sin(step.z)}, false);
  return {change(motion.origin), change(motion.x) - change.origin,
          change(motion.y) - change.origin};
}

Fit refined(PlaneMotion motion, const std::vector<Station>& probes, const Outline& outline) {
  Fit best{motion, misfitOf(motion, probes, outline)};
  for (int i = 0; i < kFitSteps; ++i) {
    motion = improved(motion, probes, outline);
    const double misfit = misfitOf(motion, probes, outline);
    if (misfit < best.misfit) best = {motion, misfit};
  }
  return best;
}

/// Lays the start of the longest drawn curve on the exact outline at every anchor, in all four
/// ways.
std::vector<Fit> shortlist(const std::vector<Polyline>& drawn, const std::vector<Polyline>& exact,
                           const Outline& outline) {
  const Polyline& longest = *std::ranges::max_element(drawn, {}, lengthOf);
  const std::vector<Station> probes = stationsAlong(drawn, kRoughProbes);
  std::vector<Fit> fits;
  for (const Station& anchor : stationsAlong(exact, kAnchors)) {
    for (const double way : {1, -1}) {
      for (const bool mirror : {false, true}) {
        const PlaneMotion motion = PlaneMotion::aligning(
            longest[0], longest[1] - longest[0], anchor.point, way * anchor.direction, mirror);
        const double limit = fits.size() < kShortlist ? kInfinity : fits.back().misfit;
        const Fit fit{motion, misfitOf(motion, probes, outline, limit)};
        fits.insert(std::ranges::upper_bound(fits, fit.misfit, {}, &Fit::misfit), fit);
        if (fits.size() > kShortlist) fits.pop_back();
      }
    }
  }
  return fits;
}

}  // namespace

double deviationAfterFit(const std::vector<Polyline>& drawn, const std::vector<Polyline>& exact) {
  const Outline outline(exact);
  std::vector<Fit> fits = shortlist(drawn, exact, outline);
  const std::vector<Station> someProbes = stationsAlong(drawn, kShortlistProbes);
  for (Fit& fit : fits) fit = refined(fit.motion, someProbes, outline);

  const std::vector<Station> probes = stationsAlong(drawn, kFinalProbes);
  const PlaneMotion motion =
      refined(std::ranges::min(fits, {}, &Fit::misfit).motion, probes, outline).motion;

  // The probes cover the long straight stretches, and the polylines' own points the bends.
  double largest = 0;
  const auto measure = [&](const Point& point) {
    largest = std::max(largest, outline.distanceTo(motion(point)));
  };
  for (const Station& probe : probes) measure(probe.point);
  for (const Polyline& polyline : drawn) std::ranges::for_each(polyline, measure);
  return largest;
}

}  // namespace flenvik::test
