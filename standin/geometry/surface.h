#pragma once

#include <GeomAdaptor_Surface.hxx>
#include <Geom_Surface.hxx>
#include <optional>
#include <string>

#include "host/geometry.h"
#include "standin/geometry/host_object.h"
#include "standin/geometry/projector.h"

namespace standin {

class Surface final : public HostObject<HostSurface> {
 public:
  /// `u` and `v` are the box of the face that the surface carries.
  Surface(Ledger& ledger, const Handle(Geom_Surface) & geometry, Range u, Range v);

  const SurfaceDomain& domain() const { return directions; }
  std::string kind() const;

  gp_Pnt pointAt(const gp_XY& uv) const { return adaptor.Value(uv.X(), uv.Y()); }

  /// Along d/du x d/dv, whichever side the face turns outwards. At a pole or an apex, the limit.
  gp_Dir normalAt(const gp_XY& uv) const;

  /// The foot may lie outside the face's box.
  gp_XY footParameters(const gp_Pnt& target);

  void writeBox(double box[4]) const;

  STDMETHODIMP isPlane(VARIANT_BOOL* answer) override;
  STDMETHODIMP isCylinder(VARIANT_BOOL* answer) override;
  STDMETHODIMP isCone(VARIANT_BOOL* answer) override;
  STDMETHODIMP isSphere(VARIANT_BOOL* answer) override;
  STDMETHODIMP isTorus(VARIANT_BOOL* answer) override;
  STDMETHODIMP isRuledCandidate(VARIANT_BOOL* answer) override;
  STDMETHODIMP getCylinderParams(double values[7]) override;
  STDMETHODIMP getConeParams(double values[8]) override;
  STDMETHODIMP getSphereParams(double values[4]) override;
  STDMETHODIMP getTorusParams(double values[8]) override;
  STDMETHODIMP getParamRange(double box[4]) override;
  STDMETHODIMP getParamBounds(double box[4]) override;
  STDMETHODIMP evaluateAt(double u, double v, LONG uDerivatives, LONG vDerivatives,
                          double* values) override;
  STDMETHODIMP reverseEvaluate(double x, double y, double z, double values[5]) override;
  STDMETHODIMP makeIsoCurve(HostIsoDirection direction, double value, HostCurve** curve) override;

 private:
  bool is(GeomAbs_SurfaceType type) const { return adaptor.GetType() == type; }
  bool isFreeForm() const;
  gp_XY rawFootParameters(const gp_Pnt& target);

  GeomAdaptor_Surface adaptor;
  SurfaceDomain directions;
  std::optional<Projector> projector;  ///< Made on first use.
};

/// Writes a point and its parameters, as both projections answer.
void writeFoot(const gp_Pnt& point, const gp_XY& uv, double values[5]);

}  // namespace standin
