#pragma once

#include "host/geometry.h"
#include "standin/geometry/host_object.h"

namespace standin {

class Modeler final : public HostObject<HostModeler> {
 public:
  explicit Modeler(Ledger& ledger) : HostObject(ledger, "HostModeler") {}

  /// Takes clamped surfaces of dimension 3 or 4; periodic ones are refused.
  STDMETHODIMP createBSplineSurface(const HostBSplineSurfaceProperties* properties,
                                    const double* knotsU, const double* knotsV,
                                    const double* controlPoints, HostSurface** surface) override;
};

}  // namespace standin
