#include "standin/geometry/modeler.h"

#include <Geom_BSplineSurface.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <span>
#include <stdexcept>

#include "standin/geometry/surface.h"
#include "standin/geometry/units.h"

namespace standin {
namespace {

void require(bool condition) {
  if (!condition) throw std::invalid_argument("not a B-spline surface");
}

/// A knot vector as the kernel wants it: each value once, with its multiplicity.
struct Knots {
  Knots(const double* sequence, LONG order, LONG count) {
    require(order >= 2 && count >= order);
    for (const double knot : std::span(sequence, order + count)) {
      require(std::isfinite(knot));
      if (values.empty() || knot != values.back()) {
        values.push_back(knot);
        multiplicities.push_back(0);
      }
      ++multiplicities.back();
    }
  }

  int size() const { return static_cast<int>(values.size()); }
  TColStd_Array1OfReal valueArray() const { return {values.front(), 1, size()}; }
  TColStd_Array1OfInteger multiplicityArray() const { return {multiplicities.front(), 1, size()}; }

  std::vector<double> values;
  std::vector<int> multiplicities;
};

Handle(Geom_BSplineSurface) makeSurface(const HostBSplineSurfaceProperties& properties,
                                        const Knots& u, const Knots& v, const double* values) {
  require(!properties.periodicU && !properties.periodicV);
  require(properties.dimension == 3 || properties.dimension == 4);
  TColgp_Array2OfPnt poles(1, properties.countU, 1, properties.countV);
  TColStd_Array2OfReal weights(1, properties.countU, 1, properties.countV);
  for (int i = 1; i <= properties.countU; ++i) {
    for (int j = 1; j <= properties.countV; ++j, values += properties.dimension) {
      const double weight = properties.dimension == 4 ? values[3] : 1;
      poles(i, j) = fromMetres(values[0] / weight, values[1] / weight, values[2] / weight);
      weights(i, j) = weight;
      require(isFinite(toPoint(poles(i, j).XYZ())));
    }
  }
  return new Geom_BSplineSurface(poles, weights, u.valueArray(), v.valueArray(),
                                 u.multiplicityArray(), v.multiplicityArray(),
                                 properties.orderU - 1, properties.orderV - 1);
}

}  // namespace

STDMETHODIMP Modeler::createBSplineSurface(const HostBSplineSurfaceProperties* properties,
                                           const double* knotsU, const double* knotsV,
                                           const double* controlPoints, HostSurface** surface) {
  return give("HostModeler::createBSplineSurface", surface, [&] {
    const Handle(Geom_Surface) geometry =
        makeSurface(*properties, Knots(knotsU, properties->orderU, properties->countU),
                    Knots(knotsV, properties->orderV, properties->countV), controlPoints);
    Range u;
    Range v;
    geometry->Bounds(u.low, u.high, v.low, v.high);
    return ledger.make<Surface>(geometry, u, v);
  });
}

}  // namespace standin
