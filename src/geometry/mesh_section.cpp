#include "geometry/mesh_section.h"

#include <array>
#include <cmath>

namespace flenvik {
namespace {

bool liesOnOneSide(const TriangleCorners& triangle, const ON_Plane& plane) {
  const double d0 = plane.DistanceTo(triangle.vertex0);
  const double d1 = plane.DistanceTo(triangle.vertex1);
  const double d2 = plane.DistanceTo(triangle.vertex2);
  return (d0 > 0 && d1 > 0 && d2 > 0) || (d0 < 0 && d1 < 0 && d2 < 0);
}

/// `segmentCrossesPlane` for a side whose ends lie at these heights above the plane.
std::optional<double> sideCrossing(double fromHeight, double toHeight) {
  const double t = fromHeight / (fromHeight - toHeight);
  if (fromHeight != toHeight && std::isfinite(t) && t > 0 && t < 1) return t;
  return std::nullopt;
}

}  // namespace

std::optional<double> segmentCrossesPlane(const ON_Line& segment, const ON_Plane& plane) {
  double t = 0;
  if (ON_Intersect(segment, plane, &t) && t > 0 && t < 1) return t;
  return std::nullopt;
}

SectionPoint pointBetween(const SectionPoint& a, const SectionPoint& b, double t) {
  const ON_3dPoint uv =
      ON_Line(ON_3dPoint(a.uv.x, a.uv.y, 0), ON_3dPoint(b.uv.x, b.uv.y, 0)).PointAt(t);
  return {ON_2dPoint(uv.x, uv.y), ON_Line(a.point, b.point).PointAt(t), a.faceIndex};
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
  // Side k runs from corner k to the next.
  const auto next = [](int k) { return (k + 1) % 3; };
  const auto corner = [&](int k) {
    switch (k) {
      case 0: return SectionPoint{triangle.uv0, triangle.vertex0, triangle.faceIndex};
      case 1: return SectionPoint{triangle.uv1, triangle.vertex1, triangle.faceIndex};
      default: return SectionPoint{triangle.uv2, triangle.vertex2, triangle.faceIndex};
    }
  };

  std::array<bool, 3> onPlane{};
  for (int k = 0; k < 3; ++k) onPlane[k] = std::abs(height[k]) < kOnPlaneShare * tolerance;
  if (onPlane[0] && onPlane[1] && onPlane[2]) return std::nullopt;
  for (int k = 0; k < 3; ++k) {
    if (onPlane[k] && onPlane[next(k)]) return SectionSegment{corner(k), corner(next(k))};
  }

  std::array<std::optional<double>, 3> crossed;
  for (int k = 0; k < 3; ++k) {
    crossed[k] = sideCrossing(height[k], height[next(k)]);
  }
  const auto crossing = [&](int k) {
    return pointBetween(corner(k), corner(next(k)), *crossed[k]);
  };

  for (int k = 0; k < 3; ++k) {
    if (onPlane[k] && crossed[next(k)]) return SectionSegment{crossing(next(k)), corner(k)};
  }
  constexpr std::pair<int, int> kSidePairs[] = {{0, 1}, {2, 1}, {0, 2}};
  for (const auto& [from, to] : kSidePairs) {
    if (crossed[from] && crossed[to]) return SectionSegment{crossing(from), crossing(to)};
  }
  return std::nullopt;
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
    if (!segments.empty()) section.segmentLists.push_back(std::move(segments));
  }
}

}  // namespace flenvik
