#include "geometry/outline_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <tuple>
#include <utility>

namespace flenvik {
namespace {

/// The cells of the grid that finds the sides near each other are this many times as wide as the
/// median side, and a side is cut into pieces of at most `kPieceCells` cells.
constexpr double kCellsPerTypicalSide = 2;
constexpr double kPieceCells = 2;

struct FlatPoint {
  double x = 0;
  double y = 0;
};

FlatPoint operator-(const FlatPoint& a, const FlatPoint& b) { return {a.x - b.x, a.y - b.y}; }
double cross(const FlatPoint& a, const FlatPoint& b) { return a.x * b.y - a.y * b.x; }
double length(const FlatPoint& a) { return std::hypot(a.x, a.y); }

/// The curves in their own plane: x along the widest span, y across it.
using FlatCurve = std::vector<FlatPoint>;

std::vector<FlatCurve> inOwnPlane(std::span<const Polyline> curves) {
  std::vector<const Polyline*> kept;
  for (const Polyline& curve : curves) {
    if (curve.size() >= 2) kept.push_back(&curve);
  }
  if (kept.empty()) return {};

  const ON_3dPoint origin = kept.front()->front();
  const auto farthest = [&](auto&& distance) {
    ON_3dPoint best = origin;
    double most = -1;
    for (const Polyline* curve : kept) {
      for (const ON_3dPoint& point : *curve) {
        if (const double d = distance(point); d > most) std::tie(most, best) = std::pair(d, point);
      }
    }
    return best;
  };
  const ON_3dVector x = unitized(farthest([&](auto& p) { return p.DistanceTo(origin); }) - origin);
  const auto offLine = [&](const ON_3dPoint& p) { return ON_CrossProduct(p - origin, x).Length(); };
  ON_3dVector z = unitized(ON_CrossProduct(x, farthest(offLine) - origin));
  if (z.Length() == 0) {
    // All on one line, or all at one point: any plane through it will do.
    z.PerpendicularTo(x.Length() == 0 ? ON_3dVector::XAxis : x);
    z.Unitize();
  }
  const ON_3dVector y = ON_CrossProduct(z, x);

  std::vector<FlatCurve> flat;
  for (const Polyline* curve : kept) {
    FlatCurve& points = flat.emplace_back();
    for (const ON_3dPoint& point : *curve) {
      points.push_back({ON_DotProduct(point - origin, x), ON_DotProduct(point - origin, y)});
    }
  }
  return flat;
}

FlatPoint operator+(const FlatPoint& a, const FlatPoint& b) { return {a.x + b.x, a.y + b.y}; }
FlatPoint operator*(double k, const FlatPoint& a) { return {k * a.x, k * a.y}; }

/// Points of a curve nearer than this share of its length are one point to the host.
constexpr double kRepeatedPoint = 1e-6;

/// A traced span strays from the cubic by less than this share of the distance at which sides
/// touch.
constexpr double kTraceShare = 0.25;

/// Of the pattern's extent: far below what a cut can show, far above the rounding of a point of a
/// part. At an extent of 100 mm it is 0.00001 mm.
constexpr double kDrawnTouchingShare = 1e-7;

/// The shortest side of a trace at a curve's end, as a share of its span.
constexpr double kEndShare = 1e-6;

/// More pieces than this for one span would only trace rounding.
constexpr int kMostPiecesOfASpan = 64;

/// The direction at the first point of the polynomial through the first four points at most,
/// each at its distance along the chords.
FlatPoint endTangent(const FlatCurve& points, bool fromBack) {
  const size_t count = std::min<size_t>(points.size(), 4);
  const auto point = [&](size_t i) { return fromBack ? points[points.size() - 1 - i] : points[i]; };
  std::array<FlatPoint, 4> differences{};
  std::array<double, 4> t{};
  for (size_t i = 0; i < count; ++i) {
    differences[i] = point(i);
    if (i > 0) t[i] = t[i - 1] + length(point(i) - point(i - 1));
  }
  // Divided differences; the derivative at t[0] = 0 of the Newton form sums them, each times the
  // product of -t over the nodes before it but the first.
  FlatPoint tangent;
  double factor = 1;
  for (size_t level = 1; level < count; ++level) {
    for (size_t i = count - 1; i >= level; --i) {
      differences[i] = (1 / (t[i] - t[i - level])) * (differences[i] - differences[i - 1]);
    }
    tangent = tangent + factor * differences[level];
    factor *= -t[level];
  }
  return fromBack ? -1 * tangent : tangent;
}

/// Solves a tridiagonal system in place: below[i] x[i-1] + diagonal[i] x[i] + above[i] x[i+1]
/// = right[i]. Diagonally dominant, so no pivoting is needed.
void solveTridiagonal(std::vector<double> below, std::vector<double> diagonal,
                      std::vector<double> above, std::vector<FlatPoint>& right) {
  const size_t n = diagonal.size();
  for (size_t i = 1; i < n; ++i) {
    const double w = below[i] / diagonal[i - 1];
    diagonal[i] -= w * above[i - 1];
    right[i] = right[i] - w * right[i - 1];
  }
  right[n - 1] = (1 / diagonal[n - 1]) * right[n - 1];
  for (size_t i = n - 1; i-- > 0;) {
    right[i] = (1 / diagonal[i]) * (right[i] - above[i] * right[i + 1]);
  }
}

/// The tangents, by length along the chords, that make the cubic through the points curve
/// continuously: at point i, h[i] m[i-1] + 2 (h[i-1] + h[i]) m[i] + h[i-1] m[i+1] =
/// 3 (h[i] d[i-1] + h[i-1] d[i]), where h are the chords' lengths and d their directions. An open
/// curve's end tangents are those of the polynomial through its first or last four points; a
/// closed curve's equations wrap round.
std::vector<FlatPoint> smoothTangents(const FlatCurve& points, bool closed) {
  const size_t spans = points.size() - 1;
  std::vector<double> h(spans);
  std::vector<FlatPoint> d(spans);
  for (size_t i = 0; i < spans; ++i) {
    h[i] = length(points[i + 1] - points[i]);
    d[i] = (1 / h[i]) * (points[i + 1] - points[i]);
  }
  // The equation of point i, between span `before` and span `after`.
  const auto row = [&](size_t before, size_t after) {
    return std::tuple(h[after], 2 * (h[before] + h[after]), h[before],
                      3 * (h[after] * d[before] + h[before] * d[after]));
  };
  if (!closed) {
    std::vector<FlatPoint> tangents(points.size());
    tangents.front() = endTangent(points, false);
    tangents.back() = endTangent(points, true);
    if (spans < 2) return tangents;
    const size_t n = spans - 1;  // The inner points.
    std::vector<double> below(n), diagonal(n), above(n);
    std::vector<FlatPoint> right(n);
    for (size_t k = 0; k < n; ++k)
      std::tie(below[k], diagonal[k], above[k], right[k]) = row(k, k + 1);
    right.front() = right.front() - below.front() * tangents.front();
    right.back() = right.back() - above.back() * tangents.back();
    solveTridiagonal(below, diagonal, above, right);
    std::copy(right.begin(), right.end(), tangents.begin() + 1);
    return tangents;
  }
  // Closed: the points 0 .. spans - 1, point 0 between the last span and the first. The two
  // coefficients that wrap round are taken out by the Sherman-Morrison formula.
  const size_t n = spans;
  std::vector<double> below(n), diagonal(n), above(n);
  std::vector<FlatPoint> right(n);
  for (size_t k = 0; k < n; ++k) {
    std::tie(below[k], diagonal[k], above[k], right[k]) = row((k + n - 1) % n, k);
  }
  const double topRight = below.front();   // Of m[n - 1] in the first row.
  const double bottomLeft = above.back();  // Of m[0] in the last row.
  const double gamma = -diagonal.front();
  diagonal.front() -= gamma;
  diagonal.back() -= topRight * bottomLeft / gamma;
  std::vector<FlatPoint> shift(n);  // Only x is used.
  shift.front() = {gamma, 0};
  shift.back() = {bottomLeft, 0};
  solveTridiagonal(below, diagonal, above, right);
  solveTridiagonal(below, diagonal, above, shift);
  const FlatPoint numerator = right.front() + (topRight / gamma) * right.back();
  const double denominator = 1 + shift.front().x + topRight / gamma * shift.back().x;
  std::vector<FlatPoint> tangents(points.size());
  for (size_t k = 0; k < n; ++k) {
    tangents[k] = right[k] + (-shift[k].x / denominator) * numerator;
  }
  tangents.back() = tangents.front();
  return tangents;
}

FlatPoint bezierAt(const std::array<FlatPoint, 4>& b, double t) {
  const double s = 1 - t;
  return s * s * s * b[0] + 3 * s * s * t * b[1] + 3 * s * t * t * b[2] + t * t * t * b[3];
}

/// The curve that the host draws through the points: the cubic spline by length along the chords,
/// smooth across the joint where the last point is the first, traced in pieces short enough to
/// stray from it by a fraction of `touching`, or at most `kMostPiecesOfASpan` to a span.
FlatCurve drawnCurve(const FlatCurve& points, double touching) {
  double total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += length(points[i] - points[i - 1]);
  const double repeated = kRepeatedPoint * total;
  FlatCurve distinct;
  for (const FlatPoint& point : points) {
    if (distinct.empty() || length(point - distinct.back()) > repeated) distinct.push_back(point);
  }
  if (distinct.size() < 3) return points;
  distinct.back() = points.back();
  const bool closed = distinct.size() > 3 && length(points.back() - points.front()) <= repeated;
  const std::vector<FlatPoint> tangents = smoothTangents(distinct, closed);

  FlatCurve trace{distinct.front()};
  for (size_t i = 0; i + 1 < distinct.size(); ++i) {
    const double third = length(distinct[i + 1] - distinct[i]) / 3;
    const std::array<FlatPoint, 4> span{distinct[i], distinct[i] + third * tangents[i],
                                        distinct[i + 1] + (-third) * tangents[i + 1],
                                        distinct[i + 1]};
    // A chord of 1/n of the span strays by at most 3/4 of the control points' second difference
    // over n squared.
    const double bend = std::max(length(span[0] + (-2) * span[1] + span[2]),
                                 length(span[1] + (-2) * span[2] + span[3]));
    const int pieces =
        std::clamp(1 + static_cast<int>(std::sqrt(0.75 * bend / (kTraceShare * touching))), 1,
                   kMostPiecesOfASpan);
    std::vector<double> at;
    for (int k = 1; k <= pieces; ++k) at.push_back(static_cast<double>(k) / pieces);
    // Two curves that leave their joint crossing each other cross within their sides that end
    // there, which a crossing test cannot tell from the joint itself: those sides are halved
    // towards it, over and over.
    for (double share = 0.5; share > kEndShare; share /= 2) {
      if (i == 0) at.push_back(share);
      if (i + 2 == distinct.size()) at.push_back(1 - share);
    }
    std::ranges::sort(at);
    const auto repeats = std::ranges::unique(at);
    at.erase(repeats.begin(), repeats.end());
    for (const double t : at) trace.push_back(bezierAt(span, t));
  }
  return trace;
}

/// Sets joined by their members, such as curves joined at their ends.
class Groups {
 public:
  explicit Groups(size_t count) : parent(count) { std::iota(parent.begin(), parent.end(), 0); }

  size_t find(size_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
  }
  void join(size_t a, size_t b) { parent[find(a)] = find(b); }

 private:
  std::vector<size_t> parent;
};

/// The curves as a graph. End 2i is the start of curve i, 2i + 1 its end; the ends that meet
/// within `tolerance` make a vertex.
struct Junctions {
  Groups curves;       ///< Those that meet at a vertex.
  bool closed = true;  ///< Every vertex is met an even number of times.
};

/// A set of closed loops meets at each of its vertices an even number of times.
Junctions joinEnds(const std::vector<FlatCurve>& curves, double tolerance) {
  std::vector<FlatPoint> ends;
  for (const FlatCurve& curve : curves) ends.insert(ends.end(), {curve.front(), curve.back()});
  std::vector<size_t> order(ends.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, {}, [&](size_t end) { return ends[end].x; });

  Junctions junctions{.curves = Groups(curves.size()), .closed = true};
  Groups vertices(ends.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const FlatPoint& here = ends[order[i]];
    for (size_t j = i + 1; j < order.size() && ends[order[j]].x - here.x <= tolerance; ++j) {
      if (length(ends[order[j]] - here) > tolerance) continue;
      vertices.join(order[i], order[j]);
      junctions.curves.join(order[i] / 2, order[j] / 2);
    }
  }
  std::vector<int> meetings(ends.size(), 0);
  for (size_t end = 0; end < ends.size(); ++end) ++meetings[vertices.find(end)];
  junctions.closed = std::ranges::all_of(meetings, [](int count) { return count % 2 == 0; });
  return junctions;
}

/// The side from point `index` of a curve to the next.
struct Side {
  size_t curve;
  size_t index;
};

/// The sides of the curves: each pair of neighbouring points that lie apart.
class Outline {
 public:
  /// Sides nearer than `touching` touch without crossing.
  Outline(const std::vector<FlatCurve>& curves, double touching)
      : touching(touching), curves(curves) {
    for (size_t c = 0; c < curves.size(); ++c) {
      for (size_t i = 0; i + 1 < curves[c].size(); ++i) {
        const double size = length(curves[c][i + 1] - curves[c][i]);
        if (size > 0) {
          sides.push_back({c, i});
          lengths.push_back(size);
        }
      }
    }
  }

  const FlatPoint& start(const Side& side) const { return curves[side.curve][side.index]; }
  const FlatPoint& end(const Side& side) const { return curves[side.curve][side.index + 1]; }

  /// Whether each end of either side lies clearly on the far side of the other's line. Sides that
  /// meet at an end, touch, or run along each other within `touching` do not cross.
  bool cross(size_t s, size_t t) const {
    const auto apart = [&](std::pair<double, double> offsets) {
      const auto [a, b] = offsets;
      return (a > touching && b < -touching) || (a < -touching && b > touching);
    };
    return apart(offsets(s, start(sides[t]), end(sides[t]))) &&
           apart(offsets(t, start(sides[s]), end(sides[s])));
  }

  const double touching;
  std::vector<Side> sides;
  std::vector<double> lengths;  ///< Of each side.

 private:
  /// How far the points lie to the left of the line of side `s`.
  std::pair<double, double> offsets(size_t s, const FlatPoint& p, const FlatPoint& q) const {
    const FlatPoint along = end(sides[s]) - start(sides[s]);
    const double size = lengths[s];
    return {flenvik::cross(along, p - start(sides[s])) / size,
            flenvik::cross(along, q - start(sides[s])) / size};
  }

  const std::vector<FlatCurve>& curves;
};

/// `std::floor` of a value that the cast can hold, without a call to the library. Of any other
/// value the cast is not defined, as it was of the floor; the processor gives the least integer,
/// which stays as it is.
int64_t floorToInteger(double value) {
  const auto truncated = static_cast<int64_t>(value);
  const bool roundedUp = static_cast<double>(truncated) > value;
  return roundedUp && truncated != std::numeric_limits<int64_t>::min() ? truncated - 1 : truncated;
}

/// A grid cell of the crossing test and a side that passes near it.
struct CellEntry {
  int64_t x = 0;
  int64_t y = 0;
  size_t side = 0;
};

/// Whether two sides of one run of `cells` cross; a run holds the sides that share a cell.
template <class Entries, class SameCell, class SideOf>
bool crossInSharedCells(const Outline& outline, const Entries& cells, SameCell sameCell,
                        SideOf sideOf) {
  for (auto first = cells.begin(); first != cells.end();) {
    auto last = first + 1;
    while (last != cells.end() && sameCell(*last, *first)) ++last;
    for (auto m = first; m != last; ++m) {
      for (auto n = m + 1; n != last; ++n) {
        if (outline.cross(sideOf(*m), sideOf(*n))) return true;
      }
    }
    first = last;
  }
  return false;
}

/// Sorts keys below 2 to the `bits`, a digit at a time from the lowest: unlike a sort by
/// comparisons, it does not stumble over keys in no order.
void sortKeys(std::vector<uint64_t>& keys, int bits) {
  constexpr int kDigitBits = 11;
  constexpr uint64_t kDigitMask = (uint64_t{1} << kDigitBits) - 1;
  std::vector<uint64_t> sorted(keys.size());
  std::vector<size_t> starts(kDigitMask + 1);
  for (int shift = 0; shift < bits; shift += kDigitBits) {
    std::ranges::fill(starts, 0);
    for (const uint64_t key : keys) ++starts[(key >> shift) & kDigitMask];
    size_t start = 0;
    for (size_t& count : starts) start += std::exchange(count, start);
    for (const uint64_t key : keys) sorted[starts[(key >> shift) & kDigitMask]++] = key;
    keys.swap(sorted);
  }
}

/// Whether two sides that share a cell cross. The entries come in the order that they were made;
/// they are sorted by cell and side first, each once.
bool crossInCells(const Outline& outline, std::vector<CellEntry> entries, const CellEntry& low,
                  const CellEntry& high) {
  // Most grids number their cells, and the sides within them, in one word, which sorts far faster
  // than the entries themselves and in the same order.
  constexpr uint64_t kMostSpan = uint64_t{1} << 31;
  const auto span = [](int64_t from, int64_t to) -> uint64_t {
    if (to < from) return 0;
    const uint64_t difference = static_cast<uint64_t>(to) - static_cast<uint64_t>(from);
    return difference < kMostSpan ? difference + 1 : 0;
  };
  const uint64_t columns = span(low.x, high.x);
  const uint64_t rows = span(low.y, high.y);
  const int sideBits = std::bit_width(outline.sides.size() - 1);
  if (columns > 0 && rows > 0 &&
      columns * rows <= std::numeric_limits<uint64_t>::max() >> sideBits) {
    std::vector<uint64_t> keys;
    keys.reserve(entries.size());
    for (const CellEntry& entry : entries) {
      const uint64_t cell =
          static_cast<uint64_t>(entry.x - low.x) * rows + static_cast<uint64_t>(entry.y - low.y);
      keys.push_back(cell << sideBits | entry.side);
    }
    sortKeys(keys, std::bit_width(columns * rows - 1) + sideBits);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    const uint64_t sideMask = (uint64_t{1} << sideBits) - 1;
    return crossInSharedCells(
        outline, keys, [&](uint64_t a, uint64_t b) { return (a >> sideBits) == (b >> sideBits); },
        [&](uint64_t key) { return static_cast<size_t>(key & sideMask); });
  }
  const auto order = [](const CellEntry& e) { return std::tie(e.x, e.y, e.side); };
  std::ranges::sort(entries, {}, order);
  const auto repeats =
      std::ranges::unique(entries, [&](auto& a, auto& b) { return order(a) == order(b); });
  entries.erase(repeats.begin(), repeats.end());
  return crossInSharedCells(
      outline, entries,
      [](const CellEntry& a, const CellEntry& b) { return a.x == b.x && a.y == b.y; },
      [](const CellEntry& e) { return e.side; });
}

/// Whether any two sides cross. Each side goes into the cells of a grid that it passes near, and
/// only the sides that share a cell are tried. The cells are as large as a typical side, so that
/// dense and sparse parts of a pattern cost alike; a long side is cut into pieces a few cells long,
/// so that it fills a band of cells rather than its whole box.
bool crossesItself(const Outline& outline) {
  const std::vector<Side>& sides = outline.sides;
  if (sides.size() < 2) return false;
  FlatPoint low{kFarAway, kFarAway};
  for (const Side& side : sides) {
    const FlatPoint& a = outline.start(side);
    const FlatPoint& b = outline.end(side);
    low = {std::min({low.x, a.x, b.x}), std::min({low.y, a.y, b.y})};
  }
  std::vector<double> lengths = outline.lengths;
  const auto middle = lengths.begin() + std::ssize(lengths) / 2;
  std::ranges::nth_element(lengths, middle);
  const double margin = outline.touching;
  const double cell = std::max(kCellsPerTypicalSide * *middle, 4 * margin);

  // The cell of each piece of each side.
  std::vector<CellEntry> entries;
  CellEntry lowest{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()};
  CellEntry highest{std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()};
  const auto cellOf = [&](double value, double from) {
    return floorToInteger((value - from) / cell);
  };
  for (size_t i = 0; i < sides.size(); ++i) {
    const FlatPoint& a = outline.start(sides[i]);
    const FlatPoint& b = outline.end(sides[i]);
    const int pieces =
        std::max(1, static_cast<int>(std::ceil(outline.lengths[i] / (kPieceCells * cell))));
    for (int piece = 0; piece < pieces; ++piece) {
      const double t0 = static_cast<double>(piece) / pieces;
      const double t1 = static_cast<double>(piece + 1) / pieces;
      const FlatPoint p{a.x + t0 * (b.x - a.x), a.y + t0 * (b.y - a.y)};
      const FlatPoint q{a.x + t1 * (b.x - a.x), a.y + t1 * (b.y - a.y)};
      const int64_t xFrom = cellOf(std::min(p.x, q.x) - margin, low.x);
      const int64_t xTo = cellOf(std::max(p.x, q.x) + margin, low.x);
      const int64_t yFrom = cellOf(std::min(p.y, q.y) - margin, low.y);
      const int64_t yTo = cellOf(std::max(p.y, q.y) + margin, low.y);
      for (int64_t x = xFrom; x <= xTo; ++x) {
        for (int64_t y = yFrom; y <= yTo; ++y) {
          entries.push_back({x, y, i});
          lowest = {std::min(lowest.x, x), std::min(lowest.y, y)};
          highest = {std::max(highest.x, x), std::max(highest.y, y)};
        }
      }
    }
  }
  return crossInCells(outline, std::move(entries), lowest, highest);
}

/// Whether `point` is inside the region that the sides bound: an odd number of them cross the
/// ray from it along +x. The sides are kept in bands of y, so that a point meets only those of its
/// own band.
class RegionIndex {
 public:
  using Segment = std::pair<FlatPoint, FlatPoint>;

  explicit RegionIndex(std::vector<Segment> sides) : sides(std::move(sides)) {
    low = {kFarAway, kFarAway};
    high = {-kFarAway, -kFarAway};
    for (const auto& [a, b] : this->sides) {
      low = {std::min({low.x, a.x, b.x}), std::min({low.y, a.y, b.y})};
      high = {std::max({high.x, a.x, b.x}), std::max({high.y, a.y, b.y})};
    }
    bands.resize(static_cast<size_t>(std::ceil(std::sqrt(this->sides.size()))) + 1);
    for (size_t i = 0; i < this->sides.size(); ++i) {
      const auto& [a, b] = this->sides[i];
      for (size_t band = bandOf(std::min(a.y, b.y)); band <= bandOf(std::max(a.y, b.y)); ++band) {
        bands[band].push_back(i);
      }
    }
  }

  bool encloses(const FlatPoint& point) const {
    if (point.x < low.x || point.x > high.x || point.y < low.y || point.y > high.y) return false;
    bool inside = false;
    for (const size_t i : bands[bandOf(point.y)]) {
      const auto& [a, b] = sides[i];
      if ((a.y > point.y) == (b.y > point.y)) continue;
      const double t = (point.y - a.y) / (b.y - a.y);
      inside ^= a.x + t * (b.x - a.x) > point.x;
    }
    return inside;
  }

  /// The area inside the sides by the even-odd rule, summed over rows across their height.
  double area() const {
    // Far more rows than the share below needs: it is the order of magnitude that counts.
    constexpr int kRows = 256;
    constexpr double kRowOffset = 0.5 + 0.0137;  // Off the simple fractions where corners lie.
    const double step = (high.y - low.y) / kRows;
    if (!(step > 0)) return 0;
    double sum = 0;
    std::vector<double> xs;
    for (int row = 0; row < kRows; ++row) {
      const double y = low.y + (row + kRowOffset) * step;
      xs.clear();
      for (const size_t i : bands[bandOf(y)]) {
        const auto& [a, b] = sides[i];
        if ((a.y > y) == (b.y > y)) continue;
        xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::ranges::sort(xs);
      for (size_t k = 1; k < xs.size(); k += 2) sum += xs[k] - xs[k - 1];
    }
    return sum * step;
  }

  /// The diagonal of the sides' box.
  double extent() const { return length(high - low); }

  /// The middle of the longest side: a point of the loop that touches no other loop.
  FlatPoint probe() const {
    const auto& [a, b] = *std::ranges::max_element(
        sides, {}, [](const Segment& side) { return length(side.second - side.first); });
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
  }

  bool empty() const { return sides.empty(); }

 private:
  size_t bandOf(double y) const {
    const double share = high.y > low.y ? (y - low.y) / (high.y - low.y) : 0;
    return std::min(static_cast<size_t>(std::max(share, 0.0) * (bands.size() - 1)),
                    bands.size() - 1);
  }

  std::vector<Segment> sides;
  FlatPoint low;
  FlatPoint high;
  std::vector<std::vector<size_t>> bands;
};

/// The groups of joined curves, each a loop or loops that meet at a vertex.
std::vector<RegionIndex> groupsOf(const Outline& outline, Junctions& junctions, size_t curveCount) {
  std::vector<std::vector<RegionIndex::Segment>> sidesOfGroup(curveCount);
  for (const Side& side : outline.sides) {
    sidesOfGroup[junctions.curves.find(side.curve)].emplace_back(outline.start(side),
                                                                 outline.end(side));
  }
  std::vector<RegionIndex> groups;
  for (std::vector<RegionIndex::Segment>& sides : sidesOfGroup) {
    if (!sides.empty()) groups.emplace_back(std::move(sides));
  }
  return groups;
}

/// A region whose area is less than this share of the square of its extent is narrower, on
/// average, than a millionth of its length: a line drawn there and back, as the outline of an
/// exported face of no width is. The narrowest sound faces known are 30 times as wide.
constexpr double kLeastAreaShare = 1e-6;

bool enclosesArea(const RegionIndex& region) {
  // A loop that has shrunk to a point, as an outline does below the host's precision, has no
  // extent to take a share of.
  const double area = region.area();
  return area > 0 && area >= kLeastAreaShare * region.extent() * region.extent();
}

/// Whether more than one group of joined curves lies outside all the others.
bool hasLoopOutside(const std::vector<RegionIndex>& groups) {
  int outermost = 0;
  for (const RegionIndex& group : groups) {
    const FlatPoint probe = group.probe();
    const auto inOther = [&](const RegionIndex& other) {
      return &other != &group && other.encloses(probe);
    };
    outermost += std::ranges::none_of(groups, inOther);
  }
  return outermost > 1;
}

}  // namespace

double extentOf(std::span<const Polyline* const> curves) {
  ON_BoundingBox box;
  for (const Polyline* curve : curves) {
    for (const ON_3dPoint& point : *curve) box.Set(point, box.IsValid());
  }
  return box.IsValid() ? box.Diagonal().Length() : 0;
}

bool enclosesArea(std::span<const Polyline> curves) {
  const std::vector<FlatCurve> flat = inOwnPlane(curves);
  std::vector<RegionIndex::Segment> sides;
  for (const FlatCurve& curve : flat) {
    for (size_t i = 0; i + 1 < curve.size(); ++i) sides.emplace_back(curve[i], curve[i + 1]);
  }
  return !sides.empty() && enclosesArea(RegionIndex(std::move(sides)));
}

OutlineFault findOutlineFault(std::span<const Polyline> curves, OutlinePieces pieces) {
  const std::vector<FlatCurve> flat = inOwnPlane(curves);
  if (flat.empty()) return OutlineFault::kNone;
  std::vector<const Polyline*> kept;
  for (const Polyline& curve : curves) {
    if (curve.size() >= 2) kept.push_back(&curve);
  }
  const double extent = extentOf(kept);
  const double tolerance = pieces == OutlinePieces::kJoined
                               ? std::max(kJoinedShare * extent, kHostCoincidence)
                               : outlineTolerance(extent);

  Junctions junctions = joinEnds(flat, tolerance);
  if (!junctions.closed) return OutlineFault::kOpen;
  const Outline outline(flat, tolerance);
  // Curves that have all shrunk to points, as they do below the host's precision, leave nothing
  // to cut.
  if (outline.sides.empty()) return OutlineFault::kNoArea;
  const std::vector<RegionIndex> groups = groupsOf(outline, junctions, flat.size());
  // Pieces side by side may draw a side twice, which the even-odd rule takes for no area: each
  // piece is for its command to measure.
  if (pieces == OutlinePieces::kOne &&
      !std::ranges::all_of(groups, [](const RegionIndex& group) { return enclosesArea(group); })) {
    return OutlineFault::kNoArea;
  }
  if (crossesItself(outline)) return OutlineFault::kCrossing;
  // The host draws a cubic through the points, which can swing out where they turn sharply. In a
  // pattern of one piece no two curves run along each other, and the curves meet where they end,
  // so that any lobe of the drawn curve counts; pieces side by side may share a side drawn twice.
  const double touching = pieces == OutlinePieces::kOne
                              ? std::max(kDrawnTouchingShare * extent, kHostCoincidence)
                              : tolerance;
  std::vector<FlatCurve> drawn;
  drawn.reserve(flat.size());
  for (const FlatCurve& curve : flat) drawn.push_back(drawnCurve(curve, touching));
  if (crossesItself(Outline(drawn, touching))) return OutlineFault::kCrossing;
  if (pieces == OutlinePieces::kOne && hasLoopOutside(groups)) {
    return OutlineFault::kHoleOutside;
  }
  return OutlineFault::kNone;
}

}  // namespace flenvik
