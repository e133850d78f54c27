// Curves and surfaces. Evaluation allocates nothing, gives at most first derivatives, and continues
// the end spans beyond the domain.
//
// A knot vector holds order + count - 2 values: the textbook's first and last knot, which have no
// effect, are left out.

#pragma once

#include <vector>

#include "on_point.h"

class ON_Curve {
 public:
  virtual ~ON_Curve() = default;

  virtual ON_Interval Domain() const = 0;
  virtual int SpanCount() const = 0;

  /// Writes the SpanCount() + 1 limits of the spans.
  virtual bool GetSpanVector(double* limits) const = 0;

  /// Writes the point and, when asked, its derivative `stride` doubles further on.
  virtual bool Evaluate(double t, int derivativeCount, int stride, double* values) const = 0;

  /// The domain [a, b] becomes [-b, -a].
  virtual bool Reverse() = 0;

  bool GetDomain(double* t0, double* t1) const;
  ON_3dPoint PointAt(double t) const;
  ON_3dPoint PointAtStart() const { return PointAt(Domain()[0]); }
  ON_3dPoint PointAtEnd() const { return PointAt(Domain()[1]); }
  ON_3dVector DerivativeAt(double t) const;
};

class ON_Surface {
 public:
  virtual ~ON_Surface() = default;

  virtual ON_Interval Domain(int direction) const = 0;
  virtual int SpanCount(int direction) const = 0;
  virtual bool GetSpanVector(int direction, double* limits) const = 0;

  /// Writes the point and, when asked, d/du and d/dv, each `stride` doubles after the one before.
  virtual bool Evaluate(double u, double v, int derivativeCount, int stride,
                        double* values) const = 0;

  bool GetDomain(int direction, double* t0, double* t1) const;
  ON_3dPoint PointAt(double u, double v) const;
};

/// Always a curve in space, whatever dimension it is made with.
class ON_NurbsCurve : public ON_Curve {
 public:
  ON_NurbsCurve(int dimension, bool rational, int order, int count);

  /// The caller owns the curve.
  static ON_NurbsCurve* New(int dimension, bool rational, int order, int count);

  bool SetKnot(int index, double value);
  bool SetCV(int index, const ON_3dPoint& point);
  bool SetCV(int index, const ON_4dPoint& point);

  ON_Interval Domain() const override;
  int SpanCount() const override;
  bool GetSpanVector(double* limits) const override;
  bool Evaluate(double t, int derivativeCount, int stride, double* values) const override;
  bool Reverse() override;

 private:
  bool rational;
  int order;
  std::vector<double> knots;
  std::vector<ON_4dPoint> controlPoints;
};

/// Direction 0 is u, and 1 is v.
class ON_NurbsSurface : public ON_Surface {
 public:
  ON_NurbsSurface(int dimension, bool rational, int order0, int order1, int count0, int count1);

  /// The caller owns the surface.
  static ON_NurbsSurface* New(int dimension, bool rational, int order0, int order1, int count0,
                              int count1);

  int Order(int direction) const { return orders[direction]; }
  int CVCount(int direction) const { return counts[direction]; }
  int KnotCount(int direction) const { return static_cast<int>(knots[direction].size()); }
  double Knot(int direction, int index) const { return knots[direction][index]; }
  ON_4dPoint ControlPoint(int i, int j) const { return controlPoints[i * counts[1] + j]; }

  bool SetKnot(int direction, int index, double value);
  bool SetCV(int i, int j, const ON_3dPoint& point);

  /// Leaves the homogeneous x, y and z as they are, so it moves the control point.
  bool SetWeight(int i, int j, double weight);

  /// Rescales the knots.
  bool SetDomain(int direction, double t0, double t1);
  bool Transform(const ON_Xform& xform);

  ON_Interval Domain(int direction) const override;
  int SpanCount(int direction) const override;
  bool GetSpanVector(int direction, double* limits) const override;
  bool Evaluate(double u, double v, int derivativeCount, int stride, double* values) const override;

 private:
  bool hasCV(int i, int j) const { return i >= 0 && i < counts[0] && j >= 0 && j < counts[1]; }

  int orders[2];
  int counts[2];
  std::vector<double> knots[2];
  std::vector<ON_4dPoint> controlPoints;
};
