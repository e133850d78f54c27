/*
 * Answers the host's questions about the surface under a face: its kind and dimensions, the point
 * and normal at given parameters, the parameters of a point's foot, and its iso-curves. The host's
 * calls run inside tell, guard or give and read the kernel's surface through the adaptor, whose
 * type decides between closed formulas and a projector. The face's box of u and v comes in with
 * the constructor and steers later answers: which line of a cone to take, where to measure the
 * cone, and how far an iso-curve runs. Lengths cross the interface in metres, parameters unscaled.
 */
#include "standin/geometry/surface.h"

#include <ElSLib.hxx>
#include <Geom_Line.hxx>
#include <Precision.hxx>
#include <gp_Lin.hxx>

#include <cmath>
#include <limits>

#include "standin/geometry/curve.h"
#include "standin/geometry/units.h"

namespace standin {
namespace {

/// Where the tangents span less than this share of their squared lengths, there is no normal.
constexpr double kSingularSpan = 1e-11;

/// How far towards the middle of the box a singular point is left to find its normal.
constexpr double kSingularRetreat = 1e-6;

/// An iso-curve within this many millimetres of its chord is a line.
constexpr double kStraightness = 1e-5;
constexpr int kStraightnessSteps = 32;

// Keeps the face's box apart from the limits of the surface itself, which Bounds fills in. A
// period of 0 means that the direction does not repeat. A surface that is merely closed gets a
// period too, because its two ends meet in the same points.
SurfaceDomain domainOf(const Geom_Surface& surface, Range u, Range v) {
  SurfaceDomain domain{{{u, {}, 0}, {v, {}, 0}}};
  surface.Bounds(domain[0].limits.low, domain[0].limits.high, domain[1].limits.low,
                 domain[1].limits.high);
  if (surface.IsUPeriodic() || surface.IsUClosed()) domain[0].period = domain[0].limits.length();
  if (surface.IsVPeriodic() || surface.IsVClosed()) domain[1].period = domain[1].limits.length();
  return domain;
}

/// The line between the curve's ends, if the curve keeps to it.
/// The foot on one of the two straight lines of the cone in the plane of the axis and the point,
/// one on each side of the apex: on the one that passes near the face's range of v, or else on the
/// nearer. The kernel's answer is far off on a cone that is nearly flat, where a point's height
/// tells little and the two lines nearly meet.
gp_XY coneFootParameters(const gp_Cone& cone, const gp_Pnt& target, const Range& faceV) {
  // In the cone's own frame the radius at v is RefRadius + v sin(angle) and the height is v
  // cos(angle). Past the apex that radius is negative, which is why the second line is tried with
  // the distance from the axis negated.
  const gp_Ax3& frame = cone.Position();
  const gp_Vec offset(frame.Location(), target);
  const double x = offset.Dot(gp_Vec(frame.XDirection()));
  const double y = offset.Dot(gp_Vec(frame.YDirection()));
  const double height = offset.Dot(gp_Vec(frame.Direction()));
  const double across = std::hypot(x, y);
  const double sine = std::sin(cone.SemiAngle());
  const double cosine = std::cos(cone.SemiAngle());

  gp_XY foot;
  std::pair best(false, std::numeric_limits<double>::infinity());  // On the face; how near.
  for (const double side : {1.0, -1.0}) {
    // The point is projected onto the line. With a reference radius of 10, an angle of 30 degrees
    // and a point 15 from the axis at height 0, v is (15 - 10) * 0.5 = 2.5 and the miss 4.33. The
    // other side gives v = -12.5 and a miss of 21.65.
    const double v = (side * across - cone.RefRadius()) * sine + height * cosine;
    const double miss =
        std::hypot(side * across - (cone.RefRadius() + v * sine), height - v * cosine);
    // The slack is half the face's length at either end: a face from 0 to 10 accepts v from -5 to
    // 15.
    const bool onFace = std::abs(v - faceV.middle()) <= faceV.length();
    // A foot near the face beats one that is not, however close. Between equals the smaller miss
    // wins, and a tie stays with the first side.
    if (best.first > onFace || (best.first == onFace && miss >= best.second)) continue;
    best = {onFace, miss};
    // Negating both coordinates turns u by half a turn, as the negative radius requires. The
    // result is brought from atan2's range into 0 to 2 pi.
    const double u = std::atan2(side * y, side * x);
    foot.SetCoord(u < 0 ? u + 2 * M_PI : u, v);
  }
  return foot;
}

std::optional<gp_Lin> chordIfStraight(const Geom_Curve& curve, const Range& range) {
  const gp_Pnt start = curve.Value(range.low);
  const gp_Vec chord(start, curve.Value(range.high));
  // A closed or tiny curve has no chord that could give the line a direction.
  if (chord.Magnitude() < kStraightness) return std::nullopt;
  const gp_Lin line(start, chord);
  // The ends lie on the chord by construction, so only the 31 points between them are tested.
  for (int i = 1; i < kStraightnessSteps; ++i) {
    const gp_Pnt point = curve.Value(range.at(static_cast<double>(i) / kStraightnessSteps));
    if (line.Distance(point) > kStraightness) return std::nullopt;
  }
  return line;
}

}  // namespace

void writeFoot(const gp_Pnt& point, const gp_XY& uv, double values[5]) {
  writeMetres(point.XYZ(), values);
  uv.Coord(values[3], values[4]);
}

// The domain is computed from the adaptor's surface, so the adaptor must stay declared before
// directions in the class.
Surface::Surface(Ledger& ledger, const Handle(Geom_Surface) & geometry, Range u, Range v)
    : HostObject(ledger, "HostSurface"),
      adaptor(geometry),
      directions(domainOf(*adaptor.Surface(), u, v)) {}

std::string Surface::kind() const {
  switch (adaptor.GetType()) {
    case GeomAbs_Plane: return "plane";
    case GeomAbs_Cylinder: return "cylinder";
    case GeomAbs_Cone: return "cone";
    case GeomAbs_Sphere: return "sphere";
    case GeomAbs_Torus: return "torus";
    case GeomAbs_SurfaceOfRevolution: return "revolved";
    case GeomAbs_SurfaceOfExtrusion: return "extruded";
    case GeomAbs_OffsetSurface: return "offset";
    default: return "B-spline";
  }
}

// Revolved, extruded and offset surfaces count as free-form too. The answer also decides whether
// makeIsoCurve looks for straight lines.
bool Surface::isFreeForm() const {
  return !(is(GeomAbs_Plane) || is(GeomAbs_Cylinder) || is(GeomAbs_Cone) || is(GeomAbs_Sphere) ||
           is(GeomAbs_Torus));
}

gp_Dir Surface::normalAt(const gp_XY& uv) const {
  gp_Pnt point;
  gp_Vec alongU;
  gp_Vec alongV;
  adaptor.D1(uv.X(), uv.Y(), point, alongU, alongV);
  const double scale = alongU.SquareMagnitude() + alongV.SquareMagnitude();
  // Both sides grow with the square of the tangents' length, so the test does not depend on the
  // model's size. The comparison includes equality to catch two zero tangents.
  if (alongU.CrossMagnitude(alongV) <= kSingularSpan * scale) {
    const gp_XY middle(directions[0].box.middle(), directions[1].box.middle());
    // With a box from 0 to 1 and a pole at v = 1, the tangents are taken again at v = 0.9999995.
    const gp_XY inside = uv + kSingularRetreat * (middle - uv);
    adaptor.D1(inside.X(), inside.Y(), point, alongU, alongV);
  }
  return alongU.Crossed(alongV);
}

gp_XY Surface::rawFootParameters(const gp_Pnt& target) {
  double u = 0;
  double v = 0;
  switch (adaptor.GetType()) {
    case GeomAbs_Plane: ElSLib::Parameters(adaptor.Plane(), target, u, v); break;
    case GeomAbs_Cylinder: ElSLib::Parameters(adaptor.Cylinder(), target, u, v); break;
    case GeomAbs_Cone: return coneFootParameters(adaptor.Cone(), target, directions[1].box);
    case GeomAbs_Sphere: ElSLib::Parameters(adaptor.Sphere(), target, u, v); break;
    case GeomAbs_Torus: ElSLib::Parameters(adaptor.Torus(), target, u, v); break;
    default:
      // The projector is built once and then serves each later call, which is why this method is
      // not const.
      if (!projector) projector.emplace(adaptor, directions);
      return projector->footParameters(target);
  }
  return {u, v};
}

gp_XY Surface::footParameters(const gp_Pnt& target) {
  const gp_XY raw = rawFootParameters(target);
  const gp_XY uv(directions[0].canonical(raw.X()), directions[1].canonical(raw.Y()));

  // At a pole or an apex any u would do, and rounding picks one. Keep it within the box.
  const gp_XY boxed(directions[0].box.clamp(uv.X()), uv.Y());
  if (boxed.X() == uv.X()) return uv;
  // With a u box of 0 to 1 and a raw u of 3, the apex is the same point at u = 1, so 1 is
  // answered. Away from the apex the two points differ, and u stays outside the box.
  return pointAt(boxed).IsEqual(pointAt(uv), Precision::Confusion()) ? boxed : uv;
}

void Surface::writeBox(double box[4]) const {
  for (const SurfaceDirection& direction : directions) {
    *box++ = direction.box.low;
    *box++ = direction.box.high;
  }
}

STDMETHODIMP Surface::isPlane(VARIANT_BOOL* answer) {
  return tell("HostSurface::isPlane", answer, is(GeomAbs_Plane));
}

STDMETHODIMP Surface::isCylinder(VARIANT_BOOL* answer) {
  return tell("HostSurface::isCylinder", answer, is(GeomAbs_Cylinder));
}

STDMETHODIMP Surface::isCone(VARIANT_BOOL* answer) {
  return tell("HostSurface::isCone", answer, is(GeomAbs_Cone));
}

STDMETHODIMP Surface::isSphere(VARIANT_BOOL* answer) {
  return tell("HostSurface::isSphere", answer, is(GeomAbs_Sphere));
}

STDMETHODIMP Surface::isTorus(VARIANT_BOOL* answer) {
  return tell("HostSurface::isTorus", answer, is(GeomAbs_Torus));
}

STDMETHODIMP Surface::isRuledCandidate(VARIANT_BOOL* answer) {
  return tell("HostSurface::isRuledCandidate", answer, isFreeForm());
}

// The adaptor throws when it is asked for the wrong kind of surface, so these four then fail.

STDMETHODIMP Surface::getCylinderParams(double values[7]) {
  return guard("HostSurface::getCylinderParams", [&] {
    const gp_Cylinder cylinder = adaptor.Cylinder();
    writeMetres(cylinder.Location().XYZ(), values);
    writeDirection(cylinder.Axis().Direction(), values + 3);
    values[6] = toMetres(cylinder.Radius());
  });
}

STDMETHODIMP Surface::getConeParams(double values[8]) {
  return guard("HostSurface::getConeParams", [&] {
    const gp_Cone cone = adaptor.Cone();
    // The host gets the circle at the middle of the face's v range, not the kernel's reference
    // circle, which may lie far from the face. With radius 10, angle 30 degrees and v = 20, that
    // circle has radius 20 and lies 17.32 along the axis.
    const double v = directions[1].box.middle();
    const double angle = cone.SemiAngle();
    const gp_Dir axis = cone.Axis().Direction();
    const double signedRadius = cone.RefRadius() + v * std::sin(angle);
    writeMetres(cone.Location().XYZ() + v * std::cos(angle) * axis.XYZ(), values);
    // The product is positive where the cone widens along its axis. Reversing the axis there makes
    // it point to the apex in every case, so radius and angle can be given without signs.
    writeDirection(signedRadius * angle > 0 ? axis.Reversed() : axis, values + 3);
    values[6] = toMetres(std::abs(signedRadius));
    values[7] = std::abs(angle);
  });
}

STDMETHODIMP Surface::getSphereParams(double values[4]) {
  return guard("HostSurface::getSphereParams", [&] {
    const gp_Sphere sphere = adaptor.Sphere();
    writeMetres(sphere.Location().XYZ(), values);
    values[3] = toMetres(sphere.Radius());
  });
}

STDMETHODIMP Surface::getTorusParams(double values[8]) {
  return guard("HostSurface::getTorusParams", [&] {
    const gp_Torus torus = adaptor.Torus();
    writeMetres(torus.Location().XYZ(), values);
    writeDirection(torus.Axis().Direction(), values + 3);
    values[6] = toMetres(torus.MajorRadius());
    values[7] = toMetres(torus.MinorRadius());
  });
}

STDMETHODIMP Surface::getParamRange(double box[4]) {
  return guard("HostSurface::getParamRange", [&] { writeBox(box); });
}

STDMETHODIMP Surface::getParamBounds(double box[4]) {
  return guard("HostSurface::getParamBounds", [&] { writeBox(box); });
}

STDMETHODIMP Surface::evaluateAt(double u, double v, LONG uDerivatives, LONG vDerivatives,
                                 double* values) {
  return guard("HostSurface::evaluateAt", [&] {
    // The sum is not finite if either parameter is infinite or not a number, so one test covers
    // both.
    if (!std::isfinite(u + v)) return E_INVALIDARG;
    // Two requests are served: orders 0 and 0 fill six values, the point and the unit normal;
    // orders 1 and 1 fill nine, the point and both tangents. Other orders are refused before
    // anything is written.
    if (uDerivatives == 0 && vDerivatives == 0) {
      writeDirection(normalAt({u, v}), values + 3);
      writeMetres(pointAt({u, v}).XYZ(), values);
      return S_OK;
    }
    if (uDerivatives != 1 || vDerivatives != 1) return E_INVALIDARG;
    gp_Pnt point;
    gp_Vec alongU;
    gp_Vec alongV;
    adaptor.D1(u, v, point, alongU, alongV);
    writeMetres(point.XYZ(), values);
    writeMetres(alongU.XYZ(), values + 3);
    writeMetres(alongV.XYZ(), values + 6);
    return S_OK;
  });
}

STDMETHODIMP Surface::reverseEvaluate(double x, double y, double z, double values[5]) {
  return guard("HostSurface::reverseEvaluate", [&] {
    if (!isFinite({x, y, z})) return E_INVALIDARG;
    const gp_XY uv = footParameters(fromMetres(x, y, z));
    writeFoot(pointAt(uv), uv, values);
    return S_OK;
  });
}

STDMETHODIMP Surface::makeIsoCurve(HostIsoDirection direction, double value, HostCurve** curve) {
  return give("HostSurface::makeIsoCurve", curve, [&] {
    const bool fixedU = direction == HostIsoDirection::kFixedU;
    Handle(Geom_Curve) iso =
        fixedU ? adaptor.Surface()->UIso(value) : adaptor.Surface()->VIso(value);
    // With u fixed the curve runs along v, so it takes the box of the other direction.
    Range range = directions[fixedU ? 1 : 0].box;
    if (isFreeForm()) {
      if (const std::optional<gp_Lin> chord = chordIfStraight(*iso, range)) {
        // A line's parameter is its length in millimetres, so a straight curve from v = 0 to 1
        // that is 50 long gets the range 0 to 50. The old curve and old range are both read here,
        // so the curve is replaced afterwards.
        range = {0, chord->Location().Distance(iso->Value(range.high))};
        iso = new Geom_Line(*chord);
      }
    }
    return ledger.make<Curve>(iso, range);
  });
}

}  // namespace standin
