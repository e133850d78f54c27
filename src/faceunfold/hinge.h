#pragma once

#include "geometry/points.h"

namespace flenvik {

/// The chord of a shared curve in one flat piece. Two pieces are joined by laying hinge on hinge.
class Hinge {
 public:
  /// `flat` must not be empty.
  explicit Hinge(const Polyline& flat, bool reversed = false)
      : start(reversed ? flat.back() : flat.front()), end(reversed ? flat.front() : flat.back()) {}

  double length() const { return start.DistanceTo(end); }

  /// The rigid motion that matches the starts and the directions. If the lengths differ, the
  /// difference shows at the far end.
  ON_Xform motionOnto(const Hinge& target) const { return target.frame() * frame().Inverse(); }

  /// Upright through the hinge, facing left.
  ON_Plane plane() const { return {start, left()}; }

  /// Turns a piece over about the hinge.
  ON_Xform mirror() const {
    ON_Xform reflection;
    reflection.Mirror(start, left());
    return reflection;
  }

 private:
  ON_3dVector along() const { return unitized(end - start); }
  ON_3dVector left() const { return ON_CrossProduct(ON_3dVector::ZAxis, along()); }
  ON_Xform frame() const { return {start, along(), left(), ON_3dVector::ZAxis}; }

  ON_3dPoint start;
  ON_3dPoint end;
};

}  // namespace flenvik
