/*
 * Presents a range of a curve to the host. The geometry is in millimetres and the host expects
 * metres, so lengths are converted where they cross the interface, while parameters pass
 * unchanged. Nearest points come from a formula for lines and circles, and from samples refined by
 * bisection for other curves. The samples and the B-spline block are built on first use and kept,
 * so calls that look like plain queries can change the object. A curve may also own a base curve,
 * which covers the whole geometry.
 */
#include "standin/geometry/curve.h"

#include <ElCLib.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <cstring>
#include <limits>

#include "standin/geometry/units.h"

namespace standin {
namespace {

/// How far a whole line reaches beyond its edge, in millimetres.
constexpr double kLineReach = 1e5;

// Samples must lie close enough that the neighbours of a local minimum enclose a single foot. A
// curve with 20 smooth intervals gets 160 steps; one with 5 would get 40, so the lower limit of 64
// applies.
constexpr int kSamplesPerSpan = 8;
constexpr int kFewestSamples = 64;
// Fifty halvings shrink a bracket by a factor of about 1e15, near the resolution of a double.
constexpr int kBisections = 50;

// The geometry's own limits, if they are finite. For an unbounded line the part is extended both
// ways, so 0 to 10 becomes -100000 to 100010. Other unbounded curves get no more than the part.
Range wholeRange(const GeomAdaptor_Curve& adaptor, const Range& part) {
  const Range whole{adaptor.Curve()->FirstParameter(), adaptor.Curve()->LastParameter()};
  if (!Precision::IsInfinite(whole.length())) return whole;
  const double reach = adaptor.GetType() == GeomAbs_Line ? kLineReach : 0;
  return {part.low - reach, part.high + reach};
}

/// The foot of `target`, in a bracket that holds one minimum of the distance.
double footParameter(const Adaptor3d_Curve& curve, const gp_Pnt& target, Range bracket) {
  for (int i = 0; i < kBisections; ++i) {
    gp_Pnt point;
    gp_Vec tangent;
    curve.D1(bracket.middle(), point, tangent);
    // The product has the sign of the distance's slope. If the distance grows, the foot lies
    // earlier and the upper end moves in. If the slope never changes sign, the result runs to an
    // end of the bracket, as it should at the curve's ends.
    const bool receding = tangent.Dot(gp_Vec(target, point)) > 0;
    (receding ? bracket.high : bracket.low) = bracket.middle();
  }
  return bracket.middle();
}

// The block is the header, the knots with their repeats, then the poles: three doubles each, or
// four when rational. The header fills the leading doubles as raw bytes, so its size must be a
// multiple of a double's.
std::vector<double> packBSpline(const Geom_BSplineCurve& spline) {
  const bool rational = spline.IsRational();
  const HostBSplineHeader header{rational ? 4 : 3, spline.Degree() + 1, spline.NbPoles(), 0};
  std::vector<double> block(sizeof header / sizeof(double));
  std::memcpy(block.data(), &header, sizeof header);

  for (const double knot : spline.KnotSequence()) block.push_back(knot);
  for (int i = 1; i <= spline.NbPoles(); ++i) {
    double point[3];
    // Rational poles are multiplied by their weight, and the weight follows unconverted: x = 2000
    // mm with weight 0.5 gives 1 and 0.5.
    writeMetres(spline.Pole(i).XYZ() * (rational ? spline.Weight(i) : 1), point);
    block.insert(block.end(), point, point + 3);
    if (rational) block.push_back(spline.Weight(i));
  }
  return block;
}

}  // namespace

Curve::Curve(Ledger& ledger, const Handle(Geom_Curve) & geometry, Range range, Base base)
    : HostObject(ledger, "HostCurve"), range(range), adaptor(geometry, range.low, range.high) {
  // The base curve shares the geometry but not the range, and lives as long as this curve.
  if (base == Base::kWholeCurve) {
    baseCurve = std::make_unique<Curve>(ledger, adaptor.Curve(), wholeRange(adaptor, range));
  }
}

std::string Curve::kind() const {
  switch (adaptor.GetType()) {
    case GeomAbs_Line: return "line";
    case GeomAbs_Circle: return "circle";
    case GeomAbs_Ellipse: return "ellipse";
    case GeomAbs_BezierCurve:
    case GeomAbs_BSplineCurve: return "B-spline";
    default: return "curve";
  }
}

gp_Pnt Curve::nearestPoint(const gp_Pnt& target) { return adaptor.Value(nearestParameter(target)); }

double Curve::nearestParameter(const gp_Pnt& target) {
  switch (adaptor.GetType()) {
    case GeomAbs_Line: return range.clamp(ElCLib::Parameter(adaptor.Line(), target));
    case GeomAbs_Circle:
      // The formula gives an angle within the first turn, while the range may lie beyond it. For a
      // range of 5 to 7, clamping 0.5 directly would give 5, although 0.5 plus a full turn, about
      // 6.78, lies inside.
      return range.clamp(
          range.nearestPeriod(ElCLib::Parameter(adaptor.Circle(), target), adaptor.Period()));
    default: return searchNearestParameter(target);
  }
}

double Curve::searchNearestParameter(const gp_Pnt& target) {
  // Sampled once; later searches only measure distances to the stored points.
  if (samples.empty()) {
    const int steps = std::max(kFewestSamples, kSamplesPerSpan * adaptor.NbIntervals(GeomAbs_CN));
    for (int i = 0; i <= steps; ++i) {
      const double t = range.at(static_cast<double>(i) / steps);
      samples.push_back({t, adaptor.Value(t)});
    }
  }

  // Stays the answer if no foot compares as nearer, as with a target that is not finite.
  double best = range.low;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < samples.size(); ++i) {
    // At either end the missing neighbour is the sample itself, so the bracket covers just the one
    // step inside the range.
    const Sample& before = samples[i == 0 ? i : i - 1];
    const Sample& after = samples[std::min(i + 1, samples.size() - 1)];
    const double here = target.SquareDistance(samples[i].point);
    // Ties go on to the bisection. Where a foot lies midway between two samples, both are equally
    // far, and dropping ties would lose it.
    if (here > target.SquareDistance(before.point) || here > target.SquareDistance(after.point)) {
      continue;
    }
    const double t = footParameter(adaptor, target, {before.t, after.t});
    const double footDistance = target.SquareDistance(adaptor.Value(t));
    if (footDistance < bestDistance) {
      best = t;
      bestDistance = footDistance;
    }
  }
  return best;
}

const std::vector<double>& Curve::bSplineBlock() {
  // The block holds at least its header, so empty means not built yet.
  if (cachedBlock.empty()) {
    // The trimmed curve would refuse a range that passes the curve's end by a rounding error.
    const Handle(Geom_Curve)& whole = adaptor.Curve();
    // A periodic curve may be cut across its seam, so its range is kept; for others the range is
    // held within the curve's limits.
    const Range limits = whole->IsPeriodic() ? range : wholeRange(adaptor, range);
    const Handle(Geom_Curve) piece = new Geom_TrimmedCurve(
        whole, limits.clamp(range.low), limits.clamp(range.high), true, /*adjust period*/ false);
    const Handle(Geom_BSplineCurve) spline = GeomConvert::CurveToBSplineCurve(piece);
    // A periodic spline leaves out the poles and knots that repeat, whereas the block lists them
    // all.
    if (spline->IsPeriodic()) spline->SetNotPeriodic();
    // A spline that starts at its first pole has degree + 1 equal knots there, 4 for a cubic. With
    // fewer, cutting it to its own range inserts the missing ones without changing the shape.
    if (spline->Multiplicity(1) <= spline->Degree()) {
      spline->Segment(spline->FirstParameter(), spline->LastParameter());
    }
    cachedBlock = packBSpline(*spline);
  }
  return cachedBlock;
}

// Writes three doubles, or six with the tangent. A sign of -1 reads the curve backwards: t = 2
// gives the point at -2, and the tangent is negated to match. The parameter is not clamped to the
// range.
HRESULT Curve::evaluate(double t, double sign, LONG derivatives, double* values) const {
  if (!std::isfinite(t) || derivatives < 0 || derivatives > 1) return E_INVALIDARG;
  gp_Pnt point;
  gp_Vec tangent;
  adaptor.D1(sign * t, point, tangent);
  writeMetres(point.XYZ(), values);
  if (derivatives == 1) writeMetres(sign * tangent.XYZ(), values + 3);
  return S_OK;
}

STDMETHODIMP Curve::isLine(VARIANT_BOOL* answer) {
  return tell("HostCurve::isLine", answer, adaptor.GetType() == GeomAbs_Line);
}

STDMETHODIMP Curve::isCircle(VARIANT_BOOL* answer) {
  return tell("HostCurve::isCircle", answer, adaptor.GetType() == GeomAbs_Circle);
}

// Bezier curves count too, as in `kind`. The block does not depend on this answer, since
// `bSplineBlock` converts lines and circles as well.
STDMETHODIMP Curve::isBSpline(VARIANT_BOOL* answer) {
  const GeomAbs_CurveType type = adaptor.GetType();
  return tell("HostCurve::isBSpline", answer,
              type == GeomAbs_BSplineCurve || type == GeomAbs_BezierCurve);
}

STDMETHODIMP Curve::hasBaseCurve(VARIANT_BOOL* answer) {
  return tell("HostCurve::hasBaseCurve", answer, baseCurve != nullptr);
}

STDMETHODIMP Curve::getBaseCurve(HostCurve** curve) {
  return give("HostCurve::getBaseCurve", curve, [&] { return baseCurve.get(); });
}

// An arc of a circle has periodic geometry but does not close, so it is reported as neither; a
// full circle is both.
STDMETHODIMP Curve::getEndParams(double* t0, double* t1, VARIANT_BOOL* closed,
                                 VARIANT_BOOL* periodic, VARIANT_BOOL* done) {
  return guard("HostCurve::getEndParams", [&] {
    *t0 = range.low;
    *t1 = range.high;
    *closed = hostBool(adaptor.IsClosed());
    *periodic = hostBool(adaptor.IsClosed() && adaptor.IsPeriodic());
    *done = VARIANT_TRUE;
  });
}

STDMETHODIMP Curve::evaluateAt(double t, LONG derivatives, double* values) {
  return guard("HostCurve::evaluateAt", [&] { return evaluate(t, 1, derivatives, values); });
}

STDMETHODIMP Curve::closestPoint(double x, double y, double z, double point[3]) {
  return guard("HostCurve::closestPoint", [&] {
    if (!isFinite({x, y, z})) return E_INVALIDARG;
    writeMetres(nearestPoint(fromMetres(x, y, z)).XYZ(), point);
    return S_OK;
  });
}

// Centre, axis direction and radius, in that order. The direction is a unit vector and so is not
// converted to metres. Other curves give E_FAIL and leave the values untouched.
STDMETHODIMP Curve::getCircleParams(double values[7]) {
  return guard("HostCurve::getCircleParams", [&] {
    if (adaptor.GetType() != GeomAbs_Circle) return E_FAIL;
    const gp_Circ circle = adaptor.Circle();
    writeMetres(circle.Location().XYZ(), values);
    writeDirection(circle.Axis().Direction(), values + 3);
    values[6] = toMetres(circle.Radius());
    return S_OK;
  });
}

// The flags have no influence. The size counts doubles, not bytes, and comes from the same cached
// block that `getBSplineData` copies, so the two agree.
STDMETHODIMP Curve::getBSplineSize(VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, LONG* size) {
  return guard("HostCurve::getBSplineSize",
               [&] { *size = static_cast<LONG>(bSplineBlock().size()); });
}

STDMETHODIMP Curve::getBSplineData(LONG size, double* block) {
  return guard("HostCurve::getBSplineData", [&] {
    const std::vector<double>& data = bSplineBlock();
    // A larger buffer is accepted and its tail left as it was; a smaller one is refused before
    // anything is written.
    if (size < std::ssize(data)) return E_INVALIDARG;
    std::memcpy(block, data.data(), data.size() * sizeof(double));
    return S_OK;
  });
}

}  // namespace standin
