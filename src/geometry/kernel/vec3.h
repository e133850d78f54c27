#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace flenvik {

/// The kernel's point, direction and box corner.
struct Vec3 {
  constexpr Vec3() = default;
  constexpr Vec3(double x, double y, double z) : x(x), y(y), z(z) {}

  Vec3& set(double newX, double newY, double newZ) { return *this = {newX, newY, newZ}; }

  /// Every index but 0 and 1 gives z.
  double& operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }
  double operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }

  Vec3 operator+(const Vec3& b) const { return {x + b.x, y + b.y, z + b.z}; }
  Vec3 operator-(const Vec3& b) const { return {x - b.x, y - b.y, z - b.z}; }
  Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
  Vec3& operator+=(const Vec3& b) { return *this = *this + b; }
  Vec3& operator/=(double s) { return set(x / s, y / s, z / s); }
  bool operator==(const Vec3& b) const = default;

  Vec3 componentProduct(const Vec3& b) const { return {x * b.x, y * b.y, z * b.z}; }
  Vec3 abs() const { return {std::abs(x), std::abs(y), std::abs(z)}; }
  Vec3 minimum(const Vec3& b) const {
    return {std::min(x, b.x), std::min(y, b.y), std::min(z, b.z)};
  }
  Vec3 maximum(const Vec3& b) const {
    return {std::max(x, b.x), std::max(y, b.y), std::max(z, b.z)};
  }

  double dot(const Vec3& b) const { return x * b.x + y * b.y + z * b.z; }
  Vec3 cross(const Vec3& b) const {
    return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
  }
  double tripleProduct(const Vec3& b, const Vec3& c) const { return cross(b).dot(c); }

  double squaredLength() const { return dot(*this); }
  double length() const { return std::sqrt(squaredLength()); }
  double distanceTo(const Vec3& b) const { return (*this - b).length(); }
  double distanceYZ(const Vec3& b) const;

  /// The zero vector stays zero.
  Vec3 unitized() const;
  /// Some unit vector at a right angle to this one; zero for the zero vector.
  Vec3 perpendicular() const;
  /// In radians. Not a number when either vector is zero.
  double angleTo(const Vec3& b) const;

  /// This point at t = 0, `b` at t = 1.
  Vec3 lerp(const Vec3& b, double t) const { return *this * (1 - t) + b * t; }
  /// `b` at t = 0, this point at t = 1.
  Vec3 interpolateFrom(const Vec3& b, double t) const { return b + (*this - b) * t; }

  /// Compares coordinate by coordinate, bounds included, as the box tests do.
  bool isNear(const Vec3& b, double tolerance) const { return isInsideBox(b, b, tolerance); }
  bool isInsideBox(const Vec3& min, const Vec3& max) const {
    return min.x <= x && x <= max.x && isInsideBoxYZ(min, max);
  }
  bool isInsideBox(const Vec3& min, const Vec3& max, double tolerance) const {
    const Vec3 widening(tolerance, tolerance, tolerance);
    return isInsideBox(min - widening, max + widening);
  }
  bool isInsideBoxYZ(const Vec3& min, const Vec3& max) const {
    return min.y <= y && y <= max.y && min.z <= z && z <= max.z;
  }
  bool isLessThan(const Vec3& b) const { return x < b.x && y < b.y && z < b.z; }
  bool isGreaterThan(const Vec3& b) const { return b.isLessThan(*this); }

  /// The earliest of the nearest points; this point itself when there are none.
  Vec3 nearestPoint(const std::vector<Vec3>& points) const;

  double x = 0;
  double y = 0;
  double z = 0;
};

using Vec3List = std::vector<Vec3>;

inline double distanceBetween(const Vec3& a, const Vec3& b) { return a.distanceTo(b); }
inline double squaredDistanceBetween(const Vec3& a, const Vec3& b) {
  return (a - b).squaredLength();
}

/// The unit normal on whose side a, b, c run counter-clockwise; zero when they are collinear.
Vec3 planeNormal(const Vec3& a, const Vec3& b, const Vec3& c);

/// Whether the point is inside the triangle as seen along z, whichever way the triangle runs.
bool isInsideTriangleXY(const Vec3& point, const Vec3& a, const Vec3& b, const Vec3& c);

}  // namespace flenvik
