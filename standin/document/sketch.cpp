/*
 * Finds the plane a sketch lies in and expresses its splines in that plane, then measures them
 * there. `ownFrame` picks origin and axes from the finite points, `inOwnPlane` projects every
 * point onto them, and `extentOf` boxes the traced curves. The frame is worked out anew on each
 * call, and the same sketch gives the same one, so results of the two functions can be combined.
 */
#include "standin/document/sketch.h"

#include <algorithm>
#include <optional>

namespace standin {
namespace {

/// In millimetres.
constexpr double kFlatness = 1e-6;

struct Frame {
  Point origin;
  Point x{1, 0, 0};
  Point y{0, 1, 0};
  Point z{0, 0, 1};
};

/// The longest chord of a spline is most often a side of the pattern, which then lies level.
Point levelDirection(const Sketch& sketch) {
  Point longest;
  for (const Polyline& spline : sketch.splines) {
    if (spline.empty()) continue;
    const Point chord = spline.back() - spline.front();
    if (norm(chord) > norm(longest)) longest = chord;
  }
  return longest;
}

Frame ownFrame(const Sketch& sketch) {
  Polyline points;
  for (const Polyline& spline : sketch.splines) {
    std::ranges::copy_if(spline, std::back_inserter(points), isFinite);
  }
  if (points.empty()) return {};
  const Point origin = points.front();
  const auto isLevel = [&](const Point& point) { return std::abs(point.z - origin.z) < kFlatness; };
  // Only z is shifted, which keeps x and y as they are. Past this line some point differs from the
  // origin in z, so the farthest one has a direction.
  if (std::ranges::all_of(points, isLevel)) return {.origin = {0, 0, origin.z}};

  // The plane of a wide triangle of the points.
  const auto farthest = [&](auto measure) {
    return std::ranges::max(points, {}, measure) - origin;
  };
  const Point base = unit(farthest([&](const Point& p) { return distance(p, origin); }));
  Point side = farthest([&](const Point& p) { return norm(cross(base, p - origin)); });
  // All points lie on one line, so any plane through it will do. The helper axis must not be
  // parallel to the base: for base (0, 0, 1) it is x, which makes z (0, 1, 0).
  if (norm(cross(base, side)) < kFlatness) {
    side = std::abs(base.x) < 0.5 ? Point{1, 0, 0} : Point{0, 1, 0};
  }
  const Point z = unit(cross(base, side));

  // Being perpendicular to the level direction, y makes that direction run along x. If the splines
  // are all closed, their chords vanish and the base takes over.
  Point y = cross(z, levelDirection(sketch));
  y = unit(norm(y) > kFlatness ? y : cross(z, base));
  return {origin, cross(y, z), y, z};
}

}  // namespace

std::vector<Polyline> inOwnPlane(const Sketch& sketch) {
  const Frame frame = ownFrame(sketch);
  std::vector<Polyline> splines = sketch.splines;
  for (Polyline& spline : splines) {
    for (Point& point : spline) {
      const Point offset = point - frame.origin;
      point = {dot(offset, frame.x), dot(offset, frame.y), dot(offset, frame.z)};
    }
  }
  return splines;
}

Extent extentOf(const Sketch& sketch) {
  std::optional<Extent> box;
  for (const Polyline& spline : inOwnPlane(sketch)) {
    // The curve can bulge beyond the points it passes through, so the trace is measured and not
    // the points.
    for (const Point& p : traceSpline(spline)) {
      // Starting from the first point keeps the plane's origin out of the box.
      if (!box) box = {p, p};
      box->low = {std::min(box->low.x, p.x), std::min(box->low.y, p.y)};
      box->high = {std::max(box->high.x, p.x), std::max(box->high.y, p.y)};
    }
  }
  return box.value_or(Extent{});
}

}  // namespace standin
