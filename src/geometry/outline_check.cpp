#include "geometry/outline_check.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

namespace flenvik {
namespace {

constexpr double kTolerance = kOutlineTolerance;

/// The uniform grid that finds the sides near each other has about this many cells per side, so
/// that its cost grows with the number of sides and not with its square.
constexpr double kCellsPerSide = 1;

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
/// within the tolerance make a vertex.
struct Junctions {
  Groups curves;       ///< Those that meet at a vertex.
  bool closed = true;  ///< Every vertex is met an even number of times.
};

/// A set of closed loops meets at each of its vertices an even number of times.
Junctions joinEnds(const std::vector<FlatCurve>& curves) {
  std::vector<FlatPoint> ends;
  for (const FlatCurve& curve : curves) ends.insert(ends.end(), {curve.front(), curve.back()});
  std::vector<size_t> order(ends.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, {}, [&](size_t end) { return ends[end].x; });

  Junctions junctions{.curves = Groups(curves.size()), .closed = true};
  Groups vertices(ends.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const FlatPoint& here = ends[order[i]];
    for (size_t j = i + 1; j < order.size() && ends[order[j]].x - here.x <= kTolerance; ++j) {
      if (length(ends[order[j]] - here) > kTolerance) continue;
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

class Outline {
 public:
  explicit Outline(const std::vector<FlatCurve>& curves) : curves(curves) {
    for (size_t c = 0; c < curves.size(); ++c) {
      for (size_t i = 0; i + 1 < curves[c].size(); ++i) {
        if (length(curves[c][i + 1] - curves[c][i]) > 0) sides.push_back({c, i});
      }
    }
  }

  const FlatPoint& start(const Side& side) const { return curves[side.curve][side.index]; }
  const FlatPoint& end(const Side& side) const { return curves[side.curve][side.index + 1]; }

  /// Whether each end of either side lies clearly on the far side of the other's line. Sides that
  /// meet at an end, touch, or run along each other within the tolerance do not cross.
  bool cross(const Side& s, const Side& t) const {
    const auto apart = [](std::pair<double, double> offsets) {
      const auto [a, b] = offsets;
      return (a > kTolerance && b < -kTolerance) || (a < -kTolerance && b > kTolerance);
    };
    return apart(offsets(s, start(t), end(t))) && apart(offsets(t, start(s), end(s)));
  }

  std::vector<Side> sides;

 private:
  /// How far the points lie to the left of the side's line.
  std::pair<double, double> offsets(const Side& side, const FlatPoint& p,
                                    const FlatPoint& q) const {
    const FlatPoint along = end(side) - start(side);
    const double size = length(along);
    return {flenvik::cross(along, p - start(side)) / size,
            flenvik::cross(along, q - start(side)) / size};
  }

  const std::vector<FlatCurve>& curves;
};

/// Puts each side into the cells of a uniform grid that its box touches, and tries only the pairs
/// that share a cell: each pair in the first cell that both touch.
bool crossesItself(const Outline& outline) {
  const std::vector<Side>& sides = outline.sides;
  if (sides.size() < 2) return false;
  FlatPoint low{kFarAway, kFarAway};
  FlatPoint high{-kFarAway, -kFarAway};
  for (const Side& side : sides) {
    for (const FlatPoint& p : {outline.start(side), outline.end(side)}) {
      low = {std::min(low.x, p.x), std::min(low.y, p.y)};
      high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
  }
  const double span = std::max({high.x - low.x, high.y - low.y, kTolerance});
  const auto across = static_cast<long>(std::ceil(std::sqrt(kCellsPerSide * sides.size())));
  const double cell = span / static_cast<double>(across);
  const auto cellOf = [&](double value, double from) {
    return std::clamp(static_cast<long>((value - from) / cell), 0L, across - 1);
  };

  struct Box {
    long x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  boxes.reserve(sides.size());
  for (const Side& side : sides) {
    const FlatPoint& a = outline.start(side);
    const FlatPoint& b = outline.end(side);
    boxes.push_back({cellOf(std::min(a.x, b.x) - kTolerance, low.x),
                     cellOf(std::min(a.y, b.y) - kTolerance, low.y),
                     cellOf(std::max(a.x, b.x) + kTolerance, low.x),
                     cellOf(std::max(a.y, b.y) + kTolerance, low.y)});
  }

  // The sides of each cell, one after another: counted first, then placed.
  std::vector<size_t> starts(static_cast<size_t>(across * across) + 1, 0);
  const auto forEachCell = [&](const Box& box, auto&& visit) {
    for (long y = box.y0; y <= box.y1; ++y) {
      for (long x = box.x0; x <= box.x1; ++x) visit(static_cast<size_t>(y * across + x));
    }
  };
  for (const Box& box : boxes) forEachCell(box, [&](size_t c) { ++starts[c + 1]; });
  std::partial_sum(starts.begin(), starts.end(), starts.begin());
  std::vector<size_t> filled(starts.begin(), starts.end() - 1);
  std::vector<size_t> members(starts.back());
  for (size_t i = 0; i < sides.size(); ++i) {
    forEachCell(boxes[i], [&](size_t c) { members[filled[c]++] = i; });
  }

  for (size_t c = 0; c + 1 < starts.size(); ++c) {
    const long x = static_cast<long>(c) % across;
    const long y = static_cast<long>(c) / across;
    for (size_t m = starts[c]; m < starts[c + 1]; ++m) {
      for (size_t n = m + 1; n < starts[c + 1]; ++n) {
        const Box& s = boxes[members[m]];
        const Box& t = boxes[members[n]];
        const bool firstShared = std::max(s.x0, t.x0) == x && std::max(s.y0, t.y0) == y;
        if (firstShared && outline.cross(sides[members[m]], sides[members[n]])) return true;
      }
    }
  }
  return false;
}

/// Whether `point` is inside the region that the sides bound: an odd number of them cross the
/// ray from it along +x.
bool encloses(const std::vector<std::pair<FlatPoint, FlatPoint>>& sides, const FlatPoint& point) {
  bool inside = false;
  for (const auto& [a, b] : sides) {
    if ((a.y > point.y) == (b.y > point.y)) continue;
    const double t = (point.y - a.y) / (b.y - a.y);
    inside ^= a.x + t * (b.x - a.x) > point.x;
  }
  return inside;
}

/// Whether more than one group of joined curves lies outside all the others. Each group is probed
/// at the middle of its longest side, a point of its loop that touches no other loop.
bool hasLoopOutside(const Outline& outline, Junctions& junctions, size_t curveCount) {
  using Segment = std::pair<FlatPoint, FlatPoint>;
  std::vector<std::vector<Segment>> groups(curveCount);
  for (const Side& side : outline.sides) {
    groups[junctions.curves.find(side.curve)].emplace_back(outline.start(side), outline.end(side));
  }
  std::erase_if(groups, [](const std::vector<Segment>& group) { return group.empty(); });

  int outermost = 0;
  for (const std::vector<Segment>& group : groups) {
    const auto& [a, b] = *std::ranges::max_element(
        group, {}, [](const Segment& segment) { return length(segment.second - segment.first); });
    const FlatPoint probe{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const auto inOther = [&](const std::vector<Segment>& other) {
      return &other != &group && encloses(other, probe);
    };
    outermost += std::ranges::none_of(groups, inOther);
  }
  return outermost > 1;
}

}  // namespace

OutlineFault findOutlineFault(std::span<const Polyline> curves, OutlinePieces pieces) {
  const std::vector<FlatCurve> flat = inOwnPlane(curves);
  if (flat.empty()) return OutlineFault::kNone;

  Junctions junctions = joinEnds(flat);
  if (!junctions.closed) return OutlineFault::kOpen;
  const Outline outline(flat);
  if (crossesItself(outline)) return OutlineFault::kCrossing;
  if (pieces == OutlinePieces::kOne && hasLoopOutside(outline, junctions, flat.size())) {
    return OutlineFault::kHoleOutside;
  }
  return OutlineFault::kNone;
}

}  // namespace flenvik
