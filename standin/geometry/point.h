#pragma once

#include <cmath>

namespace standin {

/// The host interfaces speak metres. Everything else in the stand-in is in millimetres.
constexpr double kMillimetresPerMetre = 1000;

/// A point or a vector.
struct Point {
  double x = 0;
  double y = 0;
  double z = 0;

  bool operator==(const Point&) const = default;
};

inline Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Point operator*(double s, const Point& a) { return {s * a.x, s * a.y, s * a.z}; }
inline Point operator/(const Point& a, double s) { return {a.x / s, a.y / s, a.z / s}; }

inline double dot(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Point cross(const Point& a, const Point& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double norm(const Point& a) { return std::sqrt(dot(a, a)); }
inline double distance(const Point& a, const Point& b) { return norm(a - b); }

/// A zero vector stays zero.
inline Point unit(const Point& a) { return a == Point{} ? a : a / norm(a); }

inline bool isFinite(const Point& a) { return std::isfinite(a.x + a.y + a.z); }

}  // namespace standin
