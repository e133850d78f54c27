// The host's curves and surfaces.
//
// Conventions of every header in this folder: lengths are in model units (metres), angles in
// radians. A Boolean is true when it is not zero. An interface that comes back through an
// out-argument carries a reference for the caller, and may be null. Interfaces are declared by
// their role; those that are only ever handed out, never queried for, have no identifier.

#pragma once

#include <objbase.h>

struct HostCurve : IUnknown {
  STDMETHOD(isLine)(VARIANT_BOOL* answer) = 0;
  STDMETHOD(isCircle)(VARIANT_BOOL* answer) = 0;
  STDMETHOD(isBSpline)(VARIANT_BOOL* answer) = 0;

  /// A trimmed curve has a base curve: the whole line, circle or spline, with the same parameter.
  STDMETHOD(hasBaseCurve)(VARIANT_BOOL* answer) = 0;
  STDMETHOD(getBaseCurve)(HostCurve** curve) = 0;

  STDMETHOD(getEndParams)
  (double* t0, double* t1, VARIANT_BOOL* closed, VARIANT_BOOL* periodic, VARIANT_BOOL* done) = 0;

  /// Writes the point and, with `derivatives` 1, the first derivative after it.
  STDMETHOD(evaluateAt)(double t, LONG derivatives, double* values) = 0;
  STDMETHOD(closestPoint)(double x, double y, double z, double point[3]) = 0;

  /// Centre, axis, radius.
  STDMETHOD(getCircleParams)(double values[7]) = 0;

  /// The number of doubles in the B-spline block. The add-in passes 1 for each flag.
  STDMETHOD(getBSplineSize)
  (VARIANT_BOOL first, VARIANT_BOOL second, VARIANT_BOOL third, LONG* size) = 0;

  /// Writes the block: a HostBSplineHeader, order + count knots, then the control points.
  STDMETHOD(getBSplineData)(LONG size, double* block) = 0;
};

/// The first two doubles of a curve's B-spline block.
struct HostBSplineHeader {
  LONG dimension;  ///< Values in a control point: 3, or 4 when homogeneous.
  LONG order;
  LONG count;  ///< Of control points.
  LONG periodic;
};
static_assert(sizeof(HostBSplineHeader) == 2 * sizeof(double));

/// Which parameter an iso-curve holds fixed.
enum class HostIsoDirection : LONG { kFixedU = 0, kFixedV = 1 };

struct HostSurface : IUnknown {
  STDMETHOD(isPlane)(VARIANT_BOOL* answer) = 0;
  STDMETHOD(isCylinder)(VARIANT_BOOL* answer) = 0;
  STDMETHOD(isCone)(VARIANT_BOOL* answer) = 0;
  STDMETHOD(isSphere)(VARIANT_BOOL* answer) = 0;
  STDMETHOD(isTorus)(VARIANT_BOOL* answer) = 0;

  /// A free-form surface, whose iso-curves may or may not be straight.
  STDMETHOD(isRuledCandidate)(VARIANT_BOOL* answer) = 0;

  /// Origin, axis, radius.
  STDMETHOD(getCylinderParams)(double values[7]) = 0;
  /// Origin, axis (towards the apex), radius at the origin, half-angle.
  STDMETHOD(getConeParams)(double values[8]) = 0;
  /// Centre, radius.
  STDMETHOD(getSphereParams)(double values[4]) = 0;
  /// Centre, axis, major radius, minor radius.
  STDMETHOD(getTorusParams)(double values[8]) = 0;

  /// Two queries for the parameter box: lowest u, highest u, lowest v, highest v.
  STDMETHOD(getParamRange)(double box[4]) = 0;
  STDMETHOD(getParamBounds)(double box[4]) = 0;

  /// With counts (0, 0): the point and the normal. With (1, 1): the point, d/du and d/dv.
  STDMETHOD(evaluateAt)
  (double u, double v, LONG uDerivatives, LONG vDerivatives, double* values) = 0;

  /// The foot point, then its u and v.
  STDMETHOD(reverseEvaluate)(double x, double y, double z, double values[5]) = 0;

  STDMETHOD(makeIsoCurve)(HostIsoDirection direction, double value, HostCurve** curve) = 0;
};

/// The property array of a B-spline surface.
struct HostBSplineSurfaceProperties {
  LONG orderU;
  LONG orderV;
  LONG countV;
  LONG countU;
  LONG periodicU = 0;
  LONG periodicV = 0;
  LONG dimension = 4;
  LONG reserved = 0;
};
static_assert(sizeof(HostBSplineSurfaceProperties) == 8 * sizeof(LONG));

struct HostModeler : IUnknown {
  /// Makes a surface that belongs to no document. A knot vector holds order + count values. The
  /// control points are homogeneous, and the v index runs fastest.
  STDMETHOD(createBSplineSurface)
  (const HostBSplineSurfaceProperties* properties, const double* knotsU, const double* knotsV,
   const double* controlPoints, HostSurface** surface) = 0;
};
