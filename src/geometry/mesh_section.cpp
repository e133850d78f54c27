/*
 * Cuts triangles with a plane, working from the signed heights of their corners above it.
 * `cutTriangle` makes every decision: a side in the plane, a corner in it, or two crossed sides.
 * It hands the two ends to a callback at most once, and its callers store them in an optional or
 * append them to a list. `sectionMeshes` runs this over whole pieces, first skipping triangles
 * that lie strictly on one side. The segments stay in triangle order and are not joined to each
 * other.
 */
#include "geometry/mesh_section.h"

#include <array>
#include <cmath>

namespace flenvik {
namespace {

bool liesOnOneSide(const TriangleCorners& triangle, const ON_Plane& plane) {
  const double d0 = plane.DistanceTo(triangle.vertex0);
  const double d1 = plane.DistanceTo(triangle.vertex1);
  const double d2 = plane.DistanceTo(triangle.vertex2);
  // A height of exactly 0 fails both tests, so a triangle that touches the plane still goes on to
  // the full cut.
  return (d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0);
}

/// `segmentCrossesPlane` for a side whose ends lie at these heights above the plane. Only ends
/// strictly on either side can give a parameter strictly between 0 and 1, and the test spares
/// the division for the other sides.
inline std::optional<double> sideCrossing(double fromHeight, double toHeight) {
  if (!((fromHeight > 0 && toHeight < 0) || (fromHeight < 0 && toHeight > 0))) return std::nullopt;
  // Height changes evenly along a side: from 3 down to -1 the plane is met at t = 3 / 4.
  const double t = fromHeight / (fromHeight - toHeight);
  // Rounding can still give an end: heights 1 and -1e-20 make t exactly 1, and the side then
  // counts as not crossed.
  if (std::isfinite(t) && t > 0 && t < 1) return t;
  return std::nullopt;
}

// A triangle's corners by their number. Side k runs from corner k to the next.
constexpr std::array<ON_3dPoint TriangleCorners::*, 3> kVertices{
    &TriangleCorners::vertex0, &TriangleCorners::vertex1, &TriangleCorners::vertex2};
// In the same order as `kVertices`, since one corner number indexes both.
constexpr std::array<ON_2dPoint TriangleCorners::*, 3> kUvs{
    &TriangleCorners::uv0, &TriangleCorners::uv1, &TriangleCorners::uv2};
constexpr std::array<int, 3> kNext{1, 2, 0};

inline SectionPoint cornerOf(const TriangleCorners& triangle, int k) {
  return {triangle.*kUvs[k], triangle.*kVertices[k], triangle.faceIndex};
}

/// At parameter `t` along side k.
inline SectionPoint onSideOf(const TriangleCorners& triangle, int k, double t) {
  const int to = kNext[k];
  return pointBetween(triangle.*kUvs[k], triangle.*kVertices[k], triangle.*kUvs[to],
                      triangle.*kVertices[to], triangle.faceIndex, t);
}

/// `sectionTriangle`, which hands the ends of the cut to `emit` when there is one.
template <typename Emit>
inline void cutTriangle(const TriangleCorners& triangle, const std::array<double, 3>& height,
                        double tolerance, const Emit& emit) {
  // A tolerance of 0.1 puts corners nearer than 0.001 on the plane. The comparison is strict, so
  // with a tolerance of 0 no corner is on it, not even one at height 0.
  const double onPlaneHeight = kOnPlaneShare * tolerance;
  const std::array<bool, 3> onPlane{std::abs(height[0]) < onPlaneHeight,
                                    std::abs(height[1]) < onPlaneHeight,
                                    std::abs(height[2]) < onPlaneHeight};
  const std::array<std::optional<double>, 3> crossed{sideCrossing(height[0], height[1]),
                                                     sideCrossing(height[1], height[2]),
                                                     sideCrossing(height[2], height[0])};
  if (onPlane[0] || onPlane[1] || onPlane[2]) {
    // Without this return the loop below would report one side of a triangle that lies in the
    // plane.
    if (onPlane[0] && onPlane[1] && onPlane[2]) return;
    for (int k = 0; k < 3; ++k) {
      // The whole side is the cut, whatever the signs of its two small heights. Two triangles that
      // share the side can each report it, so a list may hold it twice.
      if (onPlane[k] && onPlane[kNext[k]]) {
        return emit(cornerOf(triangle, k), cornerOf(triangle, kNext[k]));
      }
    }
    for (int k = 0; k < 3; ++k) {
      // Side `kNext[k]` lies opposite corner k: corner 0 faces side 1, from corner 1 to corner 2.
      // If that side is not crossed, control falls through to the pairs below; heights 0, 2 and 3
      // cross no side, so nothing is emitted.
      const int side = kNext[k];
      if (onPlane[k] && crossed[side]) {
        return emit(onSideOf(triangle, side, *crossed[side]), cornerOf(triangle, k));
      }
    }
  }
  // Reads both optionals unchecked, so call it only for sides that are known to be crossed.
  const auto between = [&](int from, int to) {
    emit(onSideOf(triangle, from, *crossed[from]), onSideOf(triangle, to, *crossed[to]));
  };
  // Signs change an even number of times round a triangle, so three crossed sides cannot occur.
  // Heights 2, -1 and -2 cross side 0 at 2/3 and side 2 at 1/2, which is the last case.
  if (crossed[0] && crossed[1]) {
    between(0, 1);
  } else if (crossed[2] && crossed[1]) {
    between(2, 1);
  } else if (crossed[0] && crossed[2]) {
    between(0, 2);
  }
}

}  // namespace

std::optional<double> segmentCrossesPlane(const ON_Line& segment, const ON_Plane& plane) {
  double t = 0;
  // The intersection is with the endless line, so the range is checked here; an end lying on the
  // plane does not count.
  if (ON_Intersect(segment, plane, &t) && t > 0 && t < 1) return t;
  return std::nullopt;
}

SectionPoint pointBetween(const SectionPoint& a, const SectionPoint& b, double t) {
  return pointBetween(a.uv, a.point, b.uv, b.point, a.faceIndex, t);
}

std::optional<SectionSegment> sectionTriangle(const TriangleCorners& triangle,
                                              const ON_Plane& plane, double tolerance) {
  return sectionTriangle(triangle,
                         {plane.DistanceTo(triangle.vertex0), plane.DistanceTo(triangle.vertex1),
                          plane.DistanceTo(triangle.vertex2)},
                         tolerance);
}

std::optional<SectionSegment> sectionTriangle(const TriangleCorners& triangle,
                                              const std::array<double, 3>& height,
                                              double tolerance) {
  std::optional<SectionSegment> cut;
  cutTriangle(triangle, height, tolerance, [&](const SectionPoint& start, const SectionPoint& end) {
    cut = {start, end};
  });
  return cut;
}

void appendSectionOfTriangle(const TriangleCorners& triangle, const std::array<double, 3>& height,
                             double tolerance, std::vector<SectionSegment>& segments) {
  cutTriangle(triangle, height, tolerance, [&](const SectionPoint& start, const SectionPoint& end) {
    segments.push_back({start, end});
  });
}

void sectionMeshes(const ON_3dPoint& origin, const ON_3dVector& normal, const MeshPieces& pieces,
                   SectionLines& section, double tolerance) {
  const ON_Plane plane(origin, normal);
  for (const auto& piece : pieces) {
    std::vector<SectionSegment> segments;
    for (const TriangleCorners& triangle : piece->triangles) {
      if (liesOnOneSide(triangle, plane)) continue;
      if (const auto cut = sectionTriangle(triangle, plane, tolerance)) segments.push_back(*cut);
    }
    // Skipping empty lists means that a list's position does not tell which piece it came from.
    if (!segments.empty()) section.segmentLists.push_back(std::move(segments));
  }
}

}  // namespace flenvik
