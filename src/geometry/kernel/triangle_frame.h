#pragma once

#include <array>
#include <limits>

#include "geometry/kernel/triangle_record.h"
#include "geometry/kernel/vec3.h"

namespace flenvik {

/// A triangle as the frame vertex0 + s edge1 + t edge2.
struct TriangleFrame {
  struct Coordinates {
    bool isInside() const { return 1 - s - t >= 0 && s >= 0 && t >= 0; }

    double s, t;
  };

  /// The state of a search over several frames.
  struct Nearest {
    std::array<int, 3> ids{};
    std::array<double, 3> weights{};  ///< Of the three vertices, for the point's projection.
    double squaredDistance = std::numeric_limits<double>::max();
  };

  TriangleFrame(const Vec3& vertex0, const Vec3& vertex1, const Vec3& vertex2);

  /// Of the point's projection, not clamped to the triangle. (0, 0) for a degenerate triangle.
  Coordinates barycentric(const Vec3& point) const;
  Vec3 pointAt(double s, double t) const { return base.vertex0 + edge1 * s + edge2 * t; }

  /// Makes this triangle, whose vertices have the given ids, the best when its plane is nearer.
  void updateNearest(const Vec3& point, const std::array<int, 3>& ids, Nearest& best) const;

  TriangleRecord base;
  Vec3 edge1, edge2;
  double dot11, dot22, dot12;
  double inverseDeterminant = 0;  ///< Stays 0 for a degenerate triangle.
};

}  // namespace flenvik
