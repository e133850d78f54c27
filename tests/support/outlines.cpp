/*
 * Joins loose curves into polygons in the XY plane and measures their gaps, self-crossings, area
 * and overlap. A polygon need not repeat its first point, since indices taken modulo its size
 * supply the closing side. Shared areas are summed along parallel scan lines, and the direction of
 * these lines also orders the sides in the search for crossings. Curves must not be empty, because
 * their first and last points are read without a check.
 */
#include "support/outlines.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <tuple>

namespace flenvik::test {
namespace {

using standin::Point;
using standin::Polyline;

/// Ends within this share of the longest curve of being the nearest are as good as the nearest.
constexpr double kEquallyNear = 1e-5;

/// As a share of the square of the outline's length.
constexpr double kSmallestLobe = 1e-9;

/// As a share of a side.
constexpr double kRounding = 1e-9;

constexpr int kScanLines = 400;

/// Scan lines run along no side that a pattern is likely to have.
constexpr Point kScanDirection{0.8, 0.6};
constexpr Point kScanNormal{-0.6, 0.8};

/// An outline lies within another when they share this much of its area.
constexpr double kNestedShare = 0.98;

// Sums the triangles that fan out from the first point. Counterclockwise counts as positive, parts
// wound the other way cancel, and fewer than three points give 0.
double signedArea(const Polyline& polygon) {
  double twice = 0;
  for (size_t i = 2; i < polygon.size(); ++i) {
    twice += cross(polygon[i - 1] - polygon[0], polygon[i] - polygon[0]).z;
  }
  return twice / 2;
}

double areaOf(const Polyline& polygon) { return std::abs(signedArea(polygon)); }

double gapTo(const Polyline& curve, const Point& point) {
  return std::min(distance(curve.front(), point), distance(curve.back(), point));
}

/// Appends the curve that carries the outline on; false when the outline closes instead.
bool extend(Polyline& outline, std::vector<Polyline>& curves, double slack) {
  if (curves.empty()) return false;
  const Point end = outline.back();
  const auto gap = [&](const Polyline& curve) { return gapTo(curve, end); };
  const double reach = gap(*std::ranges::min_element(curves, {}, gap)) + slack;
  // Closing wins over a curve that is equally near, so a curve that is closed by itself, such as a
  // circle, takes on no other.
  if (distance(end, outline.front()) <= reach) return false;

  // Takes the first curve within reach in the order of drawing, not the very nearest, so that
  // rounding does not choose between ends that coincide.
  const auto next = std::ranges::find_if(curves, [&](auto& curve) { return gap(curve) <= reach; });
  if (distance(next->back(), end) < distance(next->front(), end)) std::ranges::reverse(*next);
  outline.insert(outline.end(), next->begin(), next->end());
  curves.erase(next);
  return true;
}

/// For each scan line, where it enters and leaves the polygon.
std::vector<std::vector<double>> scan(const Polyline& polygon, double firstLine, double spacing) {
  const auto level = [&](const Point& p) { return (dot(p, kScanNormal) - firstLine) / spacing; };
  const auto lineAbove = [](double height) {
    return static_cast<int>(std::clamp<double>(std::ceil(height), 0, kScanLines));
  };
  std::vector<std::vector<double>> lines(kScanLines);
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Point& a = polygon[i];
    const Point& b = polygon[(i + 1) % polygon.size()];
    const int end = lineAbove(std::max(level(a), level(b)));
    for (int line = lineAbove(std::min(level(a), level(b))); line < end; ++line) {
      const double t = (line - level(a)) / (level(b) - level(a));
      lines[line].push_back(dot(a + t * (b - a), kScanDirection));
    }
  }
  for (std::vector<double>& line : lines) std::ranges::sort(line);
  return lines;
}

// Spreads the lines over the height of the small polygon, each in the middle of its strip: a
// height of 200 gives strips of 0.5 and a first line at 0.25. The shared length times the strip's
// width approximates the area.
double sharedArea(const Polyline& small, const Polyline& large) {
  const auto height = [](const Point& point) { return dot(point, kScanNormal); };
  const auto [lowest, highest] = std::ranges::minmax(small, {}, height);
  const double spacing = (height(highest) - height(lowest)) / kScanLines;
  if (spacing <= 0) return 0;
  const auto first = scan(small, height(lowest) + spacing / 2, spacing);
  const auto second = scan(large, height(lowest) + spacing / 2, spacing);

  double length = 0;
  for (int line = 0; line < kScanLines; ++line) {
    const std::vector<double>& a = first[line];
    const std::vector<double>& b = second[line];
    for (size_t i = 0; i + 1 < a.size(); i += 2) {
      for (size_t j = 0; j + 1 < b.size(); j += 2) {
        length += std::max(0.0, std::min(a[i + 1], b[j + 1]) - std::max(a[i], b[j]));
      }
    }
  }
  return length * spacing;
}

/// Whether the sides of the polygon that start at `first` and at the later `second` cross, and
/// leave an area of at least `smallestLobe` on either side of the crossing.
bool sidesCross(const Polyline& polygon, size_t first, size_t second, double smallestLobe) {
  const Point& a = polygon[first];
  const Point& b = polygon[first + 1];
  const Point& c = polygon[second];
  const Point& d = polygon[(second + 1) % polygon.size()];
  const double sideOfA = cross(d - c, a - c).z;
  const double sideOfB = cross(d - c, b - c).z;
  if ((sideOfA > 0) == (sideOfB > 0)) return false;
  if ((cross(b - a, c - a).z > 0) == (cross(b - a, d - a).z > 0)) return false;

  // One of the two values is positive and the other is not, so the divisor is not zero. Values of
  // 3 and -1 put the crossing at 3/4 of the way from a to b.
  const double t = sideOfA / (sideOfA - sideOfB);
  const Point crossing = a + t * (b - a);
  // For two sides in one line the signs above are noise.
  if (dot(crossing - c, crossing - d) > kRounding * dot(d - c, d - c)) return false;
  // The crossing splits the outline into this lobe and the rest. Signed areas add up, so the rest
  // follows by subtraction even in a figure of eight, whose total may be 0. With neighbouring
  // sides one of the two parts has no area, so their common corner does not count.
  Polyline lobe{crossing};
  for (size_t i = first + 1; i <= second; ++i) lobe.push_back(polygon[i]);
  return areaOf(lobe) > smallestLobe &&
         std::abs(signedArea(polygon) - signedArea(lobe)) > smallestLobe;
}

}  // namespace

// Two ends per curve make an even number, so none is left over; a closed curve may pair with
// itself. Gaps are accepted in rising order, so the last one is the widest.
double closureGap(const std::vector<Polyline>& curves) {
  Polyline ends;
  for (const Polyline& curve : curves) ends.insert(ends.end(), {curve.front(), curve.back()});
  std::vector<std::tuple<double, size_t, size_t>> pairs;
  for (size_t i = 0; i < ends.size(); ++i) {
    for (size_t j = 0; j < i; ++j) pairs.emplace_back(distance(ends[i], ends[j]), i, j);
  }
  std::ranges::sort(pairs);

  std::vector<bool> paired(ends.size());
  double widest = 0;
  for (const auto& [gap, i, j] : pairs) {
    if (paired[i] || paired[j]) continue;
    paired[i] = paired[j] = true;
    widest = gap;
  }
  return widest;
}

std::vector<Polyline> chainOutlines(std::vector<Polyline> curves) {
  double slack = 0;
  // The longest curve sets the slack for all: 1000 mm allow 0.01 mm.
  for (const Polyline& curve : curves) slack = std::max(slack, kEquallyNear * lengthOf(curve));

  std::vector<Polyline> outlines;
  while (!curves.empty()) {
    Polyline outline = std::move(curves.front());
    curves.erase(curves.begin());
    while (extend(outline, curves, slack)) continue;
    if (lengthOf(outline) > slack) outlines.push_back(std::move(outline));
  }
  return outlines;
}

// With the sides sorted by where they begin along the scan direction, the inner loop can stop at
// the first that begins beyond the end of side a. Sorting loses the outline's order, which
// sidesCross needs, hence the minimum and maximum.
int countSelfCrossings(const Polyline& outline) {
  const double smallestLobe = kSmallestLobe * std::pow(lengthOf(outline), 2);
  const auto reach = [&](size_t side) -> std::pair<double, double> {
    return std::minmax({dot(outline[side], kScanDirection),
                        dot(outline[(side + 1) % outline.size()], kScanDirection)});
  };
  std::vector<size_t> sides(outline.size());
  std::iota(sides.begin(), sides.end(), 0);
  std::ranges::sort(sides, {}, reach);

  int crossings = 0;
  for (auto a = sides.begin(); a != sides.end(); ++a) {
    for (auto b = a + 1; b != sides.end() && reach(*b).first <= reach(*a).second; ++b) {
      crossings += sidesCross(outline, std::min(*a, *b), std::max(*a, *b), smallestLobe);
    }
  }
  return crossings;
}

// Sorting by falling area lets each outline be tested against the earlier ones alone. A circle of
// radius 200 around two equal circles of radius 80 counts plus, minus, plus, because the last lies
// within both others.
Coverage coverageOf(std::vector<Polyline> outlines) {
  std::ranges::stable_sort(outlines, std::greater(), areaOf);
  Coverage coverage;
  for (size_t i = 0; i < outlines.size(); ++i) {
    const double area = areaOf(outlines[i]);
    bool hole = false;
    for (size_t larger = 0; larger < i; ++larger) {
      const double shared = sharedArea(outlines[i], outlines[larger]);
      if (shared > kNestedShare * area) {
        hole = !hole;
      } else {
        coverage.overlap += shared;
      }
    }
    coverage.area += hole ? -area : area;
  }
  return coverage;
}

}  // namespace flenvik::test
