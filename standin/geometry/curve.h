#pragma once

#include <GeomAdaptor_Curve.hxx>
#include <Geom_Curve.hxx>
#include <memory>
#include <string>
#include <vector>

#include "host/geometry.h"
#include "standin/geometry/host_object.h"
#include "standin/geometry/range.h"

namespace standin {

class Curve final : public HostObject<HostCurve> {
 public:
  /// Whether the curve names the whole line, circle or spline as its base, as an edge's curve does.
  enum class Base { kNone, kWholeCurve };

  Curve(Ledger& ledger, const Handle(Geom_Curve) & geometry, Range range, Base base = Base::kNone);

  const Range range;

  const Adaptor3d_Curve& geometry() const { return adaptor; }
  std::string kind() const;

  /// The nearest point within the range.
  gp_Pnt nearestPoint(const gp_Pnt& target);

  /// `evaluateAt`, for the curve as it is (`sign` 1) or with its parameter negated (-1).
  HRESULT evaluate(double t, double sign, LONG derivatives, double* values) const;

  STDMETHODIMP isLine(VARIANT_BOOL* answer) override;
  STDMETHODIMP isCircle(VARIANT_BOOL* answer) override;
  STDMETHODIMP isBSpline(VARIANT_BOOL* answer) override;
  STDMETHODIMP hasBaseCurve(VARIANT_BOOL* answer) override;
  STDMETHODIMP getBaseCurve(HostCurve** curve) override;
  STDMETHODIMP getEndParams(double* t0, double* t1, VARIANT_BOOL* closed, VARIANT_BOOL* periodic,
                            VARIANT_BOOL* done) override;
  STDMETHODIMP evaluateAt(double t, LONG derivatives, double* values) override;
  STDMETHODIMP closestPoint(double x, double y, double z, double point[3]) override;
  STDMETHODIMP getCircleParams(double values[7]) override;
  STDMETHODIMP getBSplineSize(VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL, LONG* size) override;
  STDMETHODIMP getBSplineData(LONG size, double* block) override;

 private:
  struct Sample {
    double t;
    gp_Pnt point;
  };

  double nearestParameter(const gp_Pnt& target);
  double searchNearestParameter(const gp_Pnt& target);
  const std::vector<double>& bSplineBlock();

  GeomAdaptor_Curve adaptor;
  std::unique_ptr<Curve> baseCurve;
  std::vector<Sample> samples;      ///< Made on first use.
  std::vector<double> cachedBlock;  ///< Made on first use.
};

}  // namespace standin
