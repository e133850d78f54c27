// Intervals, points and vectors.

#pragma once

#include <algorithm>
#include <cmath>

// A finite number, so std::isfinite() does not single it out. The sum of two overflows to minus
// infinity.
inline constexpr double ON_UNSET_VALUE = -1.23432101234321e+308;
inline constexpr double ON_PI = 3.141592653589793238462643;

// Only declared, because on_xform.h includes this header.
class ON_Xform;

/// May be decreasing.
class ON_Interval {
 public:
  // Leaves both ends unset and therefore equal, so Length() is 0.
  ON_Interval() = default;
  explicit ON_Interval(double t0, double t1) : m_t{t0, t1} {}

  // An index above 0 gives the second end, and any other gives the first.
  double operator[](int i) const { return m_t[i > 0]; }
  double Min() const { return std::min(m_t[0], m_t[1]); }
  double Max() const { return std::max(m_t[0], m_t[1]); }
  double Mid() const { return 0.5 * (m_t[0] + m_t[1]); }
  // Negative for a decreasing interval.
  double Length() const { return m_t[1] - m_t[0]; }
  // Exact at fractions 0 and 1, and continues beyond the ends for others. In [2, 6], 0.25 gives
  // 1.5 + 1.5 = 3.
  double ParameterAt(double fraction) const {
    return (1.0 - fraction) * m_t[0] + fraction * m_t[1];
  }

  double m_t[2] = {ON_UNSET_VALUE, ON_UNSET_VALUE};
};

class ON_2dVector {
 public:
  ON_2dVector() = default;
  explicit ON_2dVector(double x, double y) : x(x), y(y) {}

  ON_2dVector operator*(double s) const { return ON_2dVector(x * s, y * s); }
  // Multiplies by the reciprocal, which can differ from a true division in the last bit. A zero
  // divisor yields infinities or NaN.
  ON_2dVector operator/(double s) const { return *this * (1.0 / s); }

  /// 0 for (NaN, 0), as in openNURBS.
  double Length() const {
    const double squared = x * x + y * y;
    // Outside these limits the squares may have lost precision or overflowed. For (3e200, 4e200)
    // squared is infinite, and std::hypot() still finds 5e200.
    if (squared > 1e-280 && squared < 1e280) return std::sqrt(squared);
    return std::isnan(squared) ? 0 : std::hypot(x, y);
  }

  double x = 0, y = 0;
};

class ON_2dPoint {
 public:
  ON_2dPoint() = default;
  explicit ON_2dPoint(double x, double y) : x(x), y(y) {}

  double operator[](int i) const { return i <= 0 ? x : y; }
  double& operator[](int i) { return i <= 0 ? x : y; }

  ON_2dPoint operator+(const ON_2dVector& v) const { return ON_2dPoint(x + v.x, y + v.y); }
  ON_2dVector operator-(const ON_2dPoint& p) const { return ON_2dVector(x - p.x, y - p.y); }
  // Compares exactly, with no tolerance, so a point that holds a NaN does not even equal itself.
  bool operator==(const ON_2dPoint&) const = default;

  double DistanceTo(const ON_2dPoint& p) const { return (p - *this).Length(); }

  double x = 0, y = 0;
};

// ON_3dVector's constructor from a point needs only this name here. Its body has to wait until
// ON_3dPoint is complete.
class ON_3dPoint;

// A direction or displacement. The constructors are explicit, so a point does not turn into a
// vector unnoticed.
class ON_3dVector {
 public:
  ON_3dVector() = default;
  explicit ON_3dVector(double x, double y, double z) : x(x), y(y), z(z) {}
  // Reads three doubles in a row, such as one stride of an evaluation's output.
  explicit ON_3dVector(const double* v) : x(v[0]), y(v[1]), z(v[2]) {}
  explicit ON_3dVector(const ON_3dPoint& p);

  static const ON_3dVector ZeroVector, XAxis, YAxis, ZAxis;

  // Indices are clamped, not checked: below 0 means x, and above 2 means z.
  double operator[](int i) const { return i <= 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i <= 0 ? x : i == 1 ? y : z; }

  ON_3dVector operator-() const { return ON_3dVector(-x, -y, -z); }
  ON_3dVector operator+(const ON_3dVector& v) const {
    return ON_3dVector(x + v.x, y + v.y, z + v.z);
  }
  ON_3dVector operator-(const ON_3dVector& v) const {
    return ON_3dVector(x - v.x, y - v.y, z - v.z);
  }
  ON_3dVector operator*(double s) const { return ON_3dVector(x * s, y * s, z * s); }
  ON_3dVector operator/(double s) const { return *this * (1.0 / s); }
  friend ON_3dVector operator*(double s, const ON_3dVector& v) { return v * s; }
  bool operator==(const ON_3dVector&) const = default;

  double LengthSquared() const { return x * x + y * y + z * z; }
  /// 0 for (NaN, 0, 0), as in openNURBS: no test of a length or a distance catches a NaN.
  double Length() const {
    // The plain formula is far quicker, and good until the squares underflow or overflow.
    const double squared = LengthSquared();
    // A NaN fails both comparisons and is sorted out below, as is a squared length of 0, for which
    // std::hypot() returns 0.
    if (squared > 1e-280 && squared < 1e280) return std::sqrt(squared);
    return std::isnan(squared) ? 0 : std::hypot(x, y, z);
  }

  /// False for the zero vector, which stays as it is. Inline: every cut of a mesh makes a plane.
  bool Unitize() {
    const double length = Length();
    // Length() turns a NaN into 0, so such a vector is caught here too and becomes zero. The
    // division below avoids operator/, whose reciprocal would overflow for the tiniest lengths.
    if (!(length > 0) || std::isinf(length)) {
      *this = ON_3dVector(0, 0, 0);
      return false;
    }
    *this = ON_3dVector(x / length, y / length, z / length);
    return true;
  }

  /// Becomes some vector at a right angle to `v`, not of unit length. False when `v` is zero.
  bool PerpendicularTo(const ON_3dVector& v) {
    // Turn v by a right angle in the plane of its two largest coordinates.
    const auto larger = [&](int a, int b) { return std::abs(v[b]) > std::abs(v[a]) ? b : a; };
    // For (1, -3, 2), first is 1 (y) and second is 2 (z), which gives (0, -2, -3), and the dot
    // product is 6 - 6 = 0. Starting from the largest coordinate means that only a zero vector has
    // nothing to turn.
    const int first = larger(larger(0, 1), 2);
    const int second = larger((first + 1) % 3, (first + 2) % 3);
    ON_3dVector turned(0, 0, 0);
    turned[first] = -v[second];
    turned[second] = v[first];
    *this = turned;
    // This is v's largest coordinate. It is read from the local copy, so `v` may be this same
    // vector.
    return turned[second] != 0;
  }

  double x = 0, y = 0, z = 0;
};

// A position. Subtracting two points gives a vector, while adding two gives a point, which serves
// weighted sums such as (1 - t) * a + t * b.
class ON_3dPoint {
 public:
  ON_3dPoint() = default;
  explicit ON_3dPoint(double x, double y, double z) : x(x), y(y), z(z) {}
  explicit ON_3dPoint(const double* p) : x(p[0]), y(p[1]), z(p[2]) {}
  explicit ON_3dPoint(const ON_3dVector& v) : x(v.x), y(v.y), z(v.z) {}

  static const ON_3dPoint Origin;

  double operator[](int i) const { return i <= 0 ? x : i == 1 ? y : z; }
  double& operator[](int i) { return i <= 0 ? x : i == 1 ? y : z; }

  ON_3dPoint operator+(const ON_3dPoint& p) const { return ON_3dPoint(x + p.x, y + p.y, z + p.z); }
  ON_3dPoint operator+(const ON_3dVector& v) const { return ON_3dPoint(x + v.x, y + v.y, z + v.z); }
  ON_3dPoint operator-(const ON_3dVector& v) const { return ON_3dPoint(x - v.x, y - v.y, z - v.z); }
  ON_3dVector operator-(const ON_3dPoint& p) const {
    return ON_3dVector(x - p.x, y - p.y, z - p.z);
  }
  ON_3dPoint operator*(double s) const { return ON_3dPoint(x * s, y * s, z * s); }
  ON_3dPoint operator/(double s) const { return *this * (1.0 / s); }
  friend ON_3dPoint operator*(double s, const ON_3dPoint& p) { return p * s; }
  ON_3dPoint& operator+=(const ON_3dPoint& p) { return *this = *this + p; }
  ON_3dPoint& operator+=(const ON_3dVector& v) { return *this = *this + v; }
  bool operator==(const ON_3dPoint&) const = default;

  double DistanceTo(const ON_3dPoint& p) const { return (p - *this).Length(); }
  void Transform(const ON_Xform& xform);

  double x = 0, y = 0, z = 0;
};

// Inline, since each source file that includes the header gets this definition.
inline ON_3dVector::ON_3dVector(const ON_3dPoint& p) : x(p.x), y(p.y), z(p.z) {}

/// Homogeneous: it stands for the point (x/w, y/w, z/w).
class ON_4dPoint {
 public:
  // All zero, w included, which makes it the start of a sum of weighted control points but not a
  // point in itself.
  ON_4dPoint() = default;
  explicit ON_4dPoint(double x, double y, double z, double w) : x(x), y(y), z(z), w(w) {}

  double x = 0, y = 0, z = 0, w = 0;
};

inline double ON_DotProduct(const ON_3dVector& a, const ON_3dVector& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Right-handed: x cross y is z. Parallel vectors give zero, and swapping the two flips the sign.
inline ON_3dVector ON_CrossProduct(const ON_3dVector& a, const ON_3dVector& b) {
  return ON_3dVector(a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y);
}
