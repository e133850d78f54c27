/*
 * Evaluates NURBS curves and surfaces and edits their knots and control points. Evaluation starts
 * in Knots, a view made on the spot, which finds the span that holds a parameter and fills a Basis
 * on the stack. The curve or surface then sums its homogeneous control points with those factors,
 * and writeEuclidean() divides by w at the end. PointAt() and DerivativeAt() go through the
 * virtual Evaluate() and drop its result, so a failure reaches their callers as zeros. Knots are
 * expected in non-decreasing order, because the span search is binary.
 */
#include "on_nurbs.h"

#include <span>
#include <utility>

#include "on_xform.h"

namespace {

/// Bounds the scratch space of an evaluation. CAD kernels stop at order 26.
constexpr int kMaxOrder = 32;

/// The basis functions that are not zero at one parameter.
struct Basis {
  int first;  ///< The control point that the first of them belongs to.
  // Entry k goes with control point first + k. Only the first `order` entries are filled.
  double values[kMaxOrder];
  double slopes[kMaxOrder];
};

/// A view of the knots of one parameter direction.
struct Knots {
  std::span<const double> knots;
  int order;

  bool usable() const {
    // With n control points there are n + order - 2 knots, so this asks for n >= order. Order 4
    // needs at least 6 knots.
    return order >= 2 && order <= kMaxOrder && std::ssize(knots) >= 2 * order - 2;
  }

  /// The knots from the start of the domain to its end.
  std::span<const double> inDomain() const {
    if (!usable()) return {};
    // Drops order - 2 knots at each end: with order 4, the knots 0, 0, 0, 1, 2, 2, 2 leave 0, 1,
    // 2.
    return knots.subspan(order - 2, knots.size() - 2 * static_cast<size_t>(order - 2));
  }

  ON_Interval domain() const {
    // Without usable knots both ends are ON_UNSET_VALUE. Being equal, they make writeEnds() and
    // SetDomain() answer false.
    return usable() ? ON_Interval(inDomain().front(), inDomain().back()) : ON_Interval();
  }

  int spanCount() const {
    const auto limits = inDomain();
    int count = 0;
    // A repeated knot bounds a span of no length, which does not count: 0, 1, 1, 2 has two spans.
    for (size_t i = 1; i < limits.size(); ++i) count += limits[i] != limits[i - 1];
    return count;
  }

  bool spanVector(double* limits) const {
    // Skips the same repeats as spanCount(), so the two agree on the size of the buffer. Unusable
    // knots write nothing.
    std::ranges::unique_copy(inDomain(), limits);
    return usable();
  }

  /// False when no span has a length.
  bool evaluate(double t, Basis& basis) const {
    if (!usable()) return false;
    const auto limits = inDomain();
    // Picks the span with start <= t < end. A t before the domain gets the first span that has a
    // length, and a t at or beyond the end gets the last one. With limits 0, 1, 2, both t = 1 and
    // t = 2 give the span from 1 to 2.
    const double* spanEnd = std::to_address(
        t < limits.back() ? std::ranges::upper_bound(limits, std::max(t, limits.front()))
                          : std::ranges::lower_bound(limits, limits.back()));
    basis.first = static_cast<int>(spanEnd - limits.data()) - 1;
    // If all limits are equal, the search stops at the first of them or past the last. Refusing
    // both keeps end - start below from being zero.
    if (basis.first < 0 || basis.first + 1 >= std::ssize(limits)) return false;

    // Cox-de Boor: each function of one degree hands its value on to two of the next.
    basis.values[0] = 1;
    // With order 3, knots 0, 0, 1, 1 and t = 0.5, degree 1 gives the values 0.5, 0.5, and degree 2
    // gives 0.25, 0.5, 0.25 with slopes -1, 0, 1.
    for (int degree = 1; degree < order; ++degree) {
      double value = 0;
      double slope = 0;
      for (int k = 0; k < degree; ++k) {
        // These reach beyond the domain into the knots that inDomain() cut off, up to order - 1
        // places before spanEnd and order - 2 after it.
        const double start = spanEnd[k - degree];
        const double end = spanEnd[k];
        const double share = basis.values[k] / (end - start);
        basis.values[k] = value + (end - t) * share;
        // Each degree overwrites the slopes, so those of the highest degree remain. They come from
        // values one degree lower, which is why share is taken before values[k] changes.
        basis.slopes[k] = slope - degree * share;
        value = (t - start) * share;
        slope = degree * share;
      }
      basis.values[degree] = value;
      basis.slopes[degree] = slope;
    }
    return true;
  }
};

void addScaled(ON_4dPoint& sum, double factor, const ON_4dPoint& p) {
  sum = ON_4dPoint(sum.x + factor * p.x, sum.y + factor * p.y, sum.z + factor * p.z,
                   sum.w + factor * p.w);
}

/// Writes a homogeneous point and its derivatives as Euclidean ones, by the quotient rule.
bool writeEuclidean(const ON_4dPoint& point, std::span<const ON_4dPoint> derivatives, int stride,
                    double* values) {
  // Tested before the first write, so a refusal leaves the caller's values untouched. With a
  // stride below 3 a derivative would overwrite part of the point.
  if (point.w == 0 || stride < 3) return false;
  const double x = values[0] = point.x / point.w;
  const double y = values[1] = point.y / point.w;
  const double z = values[2] = point.z / point.w;
  for (const ON_4dPoint& derivative : derivatives) {
    values += stride;
    // For x = 2, w = 2 with derivatives 4 and 1, the point is at 1 and its slope is (4 - 1 * 1) /
    // 2 = 1.5.
    values[0] = (derivative.x - derivative.w * x) / point.w;
    values[1] = (derivative.y - derivative.w * y) / point.w;
    values[2] = (derivative.z - derivative.w * z) / point.w;
  }
  return true;
}

template <class T>
bool setEntry(std::vector<T>& entries, int index, const T& value) {
  if (index < 0 || index >= std::ssize(entries)) return false;
  entries[index] = value;
  return true;
}

bool writeEnds(const ON_Interval& domain, double* t0, double* t1) {
  *t0 = domain[0];
  *t1 = domain[1];
  // False for an empty or unset domain, though both ends have been written by then.
  return *t0 < *t1;
}

// Keeps a negative count from turning into a huge size_t.
size_t sizeOf(int count) { return std::max(count, 0); }

}  // namespace

bool ON_Curve::GetDomain(double* t0, double* t1) const { return writeEnds(Domain(), t0, t1); }

ON_3dPoint ON_Curve::PointAt(double t) const {
  double values[3] = {};
  Evaluate(t, 0, 3, values);
  return ON_3dPoint(values);
}

// The stride of 3 puts the derivative right behind the point, at values + 3.
ON_3dVector ON_Curve::DerivativeAt(double t) const {
  double values[6] = {};
  Evaluate(t, 1, 3, values);
  return ON_3dVector(values + 3);
}

bool ON_Surface::GetDomain(int direction, double* t0, double* t1) const {
  return writeEnds(Domain(direction), t0, t1);
}

ON_3dPoint ON_Surface::PointAt(double u, double v) const {
  double values[3] = {};
  Evaluate(u, v, 0, 3, values);
  return ON_3dPoint(values);
}

ON_NurbsCurve::ON_NurbsCurve(int /*dimension*/, bool rational, int order, int count)
    : rational(rational),
      order(order),
      knots(sizeOf(order + count - 2)),
      controlPoints(sizeOf(count), ON_4dPoint(0, 0, 0, 1)) {}

ON_NurbsCurve* ON_NurbsCurve::New(int dimension, bool rational, int order, int count) {
  return new ON_NurbsCurve(dimension, rational, order, count);
}

bool ON_NurbsCurve::SetKnot(int index, double value) { return setEntry(knots, index, value); }

bool ON_NurbsCurve::SetCV(int index, const ON_3dPoint& point) {
  return setEntry(controlPoints, index, ON_4dPoint(point.x, point.y, point.z, 1));
}

bool ON_NurbsCurve::SetCV(int index, const ON_4dPoint& point) {
  if (rational) return setEntry(controlPoints, index, point);
  // A curve that is not rational keeps weight 1, so the point is divided first: (2, 4, 6, 2) is
  // stored as (1, 2, 3, 1).
  return SetCV(index, ON_3dPoint(point.x, point.y, point.z) / (point.w != 0 ? point.w : 1));
}

ON_Interval ON_NurbsCurve::Domain() const { return Knots{knots, order}.domain(); }

int ON_NurbsCurve::SpanCount() const { return Knots{knots, order}.spanCount(); }

bool ON_NurbsCurve::GetSpanVector(double* limits) const {
  return Knots{knots, order}.spanVector(limits);
}

bool ON_NurbsCurve::Evaluate(double t, int derivativeCount, int stride, double* values) const {
  Basis basis;
  // A negative derivativeCount passes and later counts as 0 through sizeOf().
  if (derivativeCount > 1 || !Knots{knots, order}.evaluate(t, basis)) return false;
  ON_4dPoint point;
  ON_4dPoint derivative;
  for (int i = 0; i < order; ++i) {
    addScaled(point, basis.values[i], controlPoints[basis.first + i]);
    addScaled(derivative, basis.slopes[i], controlPoints[basis.first + i]);
  }
  return writeEuclidean(point, {&derivative, sizeOf(derivativeCount)}, stride, values);
}

bool ON_NurbsCurve::Reverse() {
  std::ranges::reverse(controlPoints);
  std::ranges::reverse(knots);
  // Negating restores the rising order that reversing the knots undid: 0, 0, 1, 3, 3 becomes -3,
  // -3, -1, 0, 0. The point once at t is now at -t.
  for (double& knot : knots) knot = -knot;
  return true;
}

ON_NurbsSurface::ON_NurbsSurface(int /*dimension*/, bool /*rational*/, int order0, int order1,
                                 int count0, int count1)
    : orders{order0, order1},
      counts{count0, count1},
      knots{std::vector<double>(sizeOf(order0 + count0 - 2)),
            std::vector<double>(sizeOf(order1 + count1 - 2))},
      controlPoints(sizeOf(count0) * sizeOf(count1), ON_4dPoint(0, 0, 0, 1)) {}

ON_NurbsSurface* ON_NurbsSurface::New(int dimension, bool rational, int order0, int order1,
                                      int count0, int count1) {
  return new ON_NurbsSurface(dimension, rational, order0, order1, count0, count1);
}

bool ON_NurbsSurface::SetKnot(int direction, int index, double value) {
  return setEntry(knots[direction], index, value);
}

bool ON_NurbsSurface::SetCV(int i, int j, const ON_3dPoint& point) {
  // hasCV() is needed besides the check in setEntry(): with 4 points per row, (0, 5) would
  // otherwise land on (1, 1).
  return hasCV(i, j) &&
         setEntry(controlPoints, i * counts[1] + j, ON_4dPoint(point.x, point.y, point.z, 1));
}

bool ON_NurbsSurface::SetWeight(int i, int j, double weight) {
  if (!hasCV(i, j)) return false;
  // Weight 2 on a point set at (4, 0, 0) puts it at (2, 0, 0).
  controlPoints[i * counts[1] + j].w = weight;
  return true;
}

bool ON_NurbsSurface::SetDomain(int direction, double t0, double t1) {
  const ON_Interval old = Domain(direction);
  if (!(t0 < t1 && old.Length() > 0)) return false;
  // Moves every knot, also those outside the domain. From [0, 2] to [10, 20], a knot at 0.5 is a
  // quarter of the way and becomes 12.5.
  for (double& knot : knots[direction]) {
    knot = ON_Interval(t0, t1).ParameterAt((knot - old[0]) / old.Length());
  }
  return true;
}

bool ON_NurbsSurface::Transform(const ON_Xform& xform) {
  // Works on the homogeneous point without dividing, so a matrix that changes w also changes the
  // weights.
  for (ON_4dPoint& point : controlPoints) point = xform * point;
  return true;
}

ON_Interval ON_NurbsSurface::Domain(int direction) const {
  return Knots{knots[direction], orders[direction]}.domain();
}

int ON_NurbsSurface::SpanCount(int direction) const {
  return Knots{knots[direction], orders[direction]}.spanCount();
}

bool ON_NurbsSurface::GetSpanVector(int direction, double* limits) const {
  return Knots{knots[direction], orders[direction]}.spanVector(limits);
}

bool ON_NurbsSurface::Evaluate(double u, double v, int derivativeCount, int stride,
                               double* values) const {
  Basis inU;
  Basis inV;
  if (derivativeCount > 1 || !Knots{knots[0], orders[0]}.evaluate(u, inU) ||
      !Knots{knots[1], orders[1]}.evaluate(v, inV)) {
    return false;
  }
  ON_4dPoint point;
  ON_4dPoint derivatives[2];
  // Sums each row along v first, then combines the rows along u. Thus d/du takes the slopes in u
  // with the plain row, and d/dv the values in u with the row's slope.
  for (int i = 0; i < orders[0]; ++i) {
    ON_4dPoint row;
    ON_4dPoint rowSlope;
    for (int j = 0; j < orders[1]; ++j) {
      const ON_4dPoint control = ControlPoint(inU.first + i, inV.first + j);
      addScaled(row, inV.values[j], control);
      addScaled(rowSlope, inV.slopes[j], control);
    }
    addScaled(point, inU.values[i], row);
    addScaled(derivatives[0], inU.slopes[i], row);
    addScaled(derivatives[1], inU.values[i], rowSlope);
  }
  return writeEuclidean(point, {derivatives, 2 * sizeOf(derivativeCount)}, stride, values);
}
