#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <random>

#include "geometry/kernel/matrix4.h"
#include "geometry/kernel/polygon3.h"

namespace flenvik {

inline std::ostream& operator<<(std::ostream& out, const Vec3& v) {
  return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace flenvik

namespace flenvik::test {

inline constexpr double kPi = std::numbers::pi;

inline testing::AssertionResult same(const Vec3List& actual, const Vec3List& expected) {
  const auto agree = [](const Vec3& a, const Vec3& b) { return a.isNear(b, 1e-9); };
  if (std::ranges::equal(actual, expected, agree)) return testing::AssertionSuccess();
  return testing::AssertionFailure()
         << testing::PrintToString(actual) << " is not " << testing::PrintToString(expected);
}

inline testing::AssertionResult samePoint(const Vec3& actual, const Vec3& expected) {
  return same({actual}, {expected});
}

/// No points for no segment.
inline Vec3List endsOf(const std::optional<Segment3>& segment) {
  return segment ? Vec3List{segment->start, segment->end} : Vec3List{};
}

inline Vec3List inPlane(const std::vector<std::pair<double, double>>& coordinates) {
  Vec3List points;
  for (const auto& [x, y] : coordinates) points.emplace_back(x, y, 0);
  return points;
}

/// Counter-clockwise from the lower left corner.
inline Vec3List rectangle(double left, double bottom, double right, double top) {
  return inPlane({{left, bottom}, {right, bottom}, {right, top}, {left, top}});
}

inline Vec3List moved(Vec3List points, const Matrix4& motion) {
  for (Vec3& point : points) point = motion.transformPoint(point);
  return points;
}

inline Polygon3 polygonOf(const Vec3List& points) { return {points, 0, 1e-6}; }

/// In space, and negative when the ring runs against the normal.
inline double areaAround(const Polygon3& polygon, const Vec3& normal) {
  double area = 0;
  for (size_t k = 1; k + 1 < polygon.vertexCount(); ++k) {
    const Vec3& apex = polygon.vertex(0);
    area += (polygon.vertex(k + 1) - apex).tripleProduct(polygon.vertex(k) - apex, normal) / 2;
  }
  return area;
}

/// Seeded, so that every run sees the same cases.
class Dice {
 public:
  double between(double low, double high) { return low + (high - low) * (engine() / 0x1p32); }
  int below(int count) { return static_cast<int>(engine() % count); }

  Vec3 point(double reach) {
    return {between(-reach, reach), between(-reach, reach), between(-reach, reach)};
  }

  /// A turn and a shift that take a figure off the axes.
  Matrix4 motion() {
    const Vec3 axis = point(1);
    Matrix4 matrix(axis, between(0.1, 3));
    for (const int k : {12, 13, 14}) matrix.m[k] = between(-50, 50);
    return matrix;
  }

  /// A simple counter-clockwise outline around the centre, with four corners or more.
  Vec3List star(const Vec3& centre, int corners, double minRadius, double maxRadius) {
    Vec3List points;
    for (int k = 0; k < corners; ++k) {
      const double angle = 2 * kPi * (k + between(0, 0.5)) / corners;
      const Vec3 outwards(std::cos(angle), std::sin(angle), 0);
      points.push_back(centre + outwards * between(minRadius, maxRadius));
    }
    return points;
  }

  /// Up to eight points on a coarse grid: they repeat, line up and cross.
  Vec3List scribble(double spacing) {
    Vec3List points(below(9));
    for (Vec3& point : points) point = Vec3{1.0 * below(5), 1.0 * below(5), 0} * spacing;
    return points;
  }

 private:
  std::mt19937 engine{1};
};

}  // namespace flenvik::test
