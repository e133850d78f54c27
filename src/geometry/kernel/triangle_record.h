#pragma once

#include <array>
#include <cstdint>

#include "geometry/kernel/vec3.h"

namespace flenvik {

struct TriangleCorners;

/// The kernel's triangle.
struct TriangleRecord {
  TriangleRecord() = default;

  /// A mesh triangle for the octree. It has no `normal` until `computeNormal` is called.
  TriangleRecord(const Vec3& vertex0, const Vec3& vertex1, const Vec3& vertex2,
                 const TriangleCorners* owner)
      : vertex0(vertex0), vertex1(vertex1), vertex2(vertex2), owner(owner) {}

  std::array<std::uint8_t, 3> marks{1, 1, 1};  ///< One for each edge.
  Vec3 vertex0, vertex1, vertex2;
  const TriangleCorners* owner = nullptr;  ///< Borrowed.
  Vec3 normal;
  std::array<double, 6> axisCoords{};
};

}  // namespace flenvik
