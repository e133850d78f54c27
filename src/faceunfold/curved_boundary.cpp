/*
 * Finds the length-weighted centre of a face's boundary and enlarges a parameter box by a small
 * margin on each side; the two are independent and keep no state.
 */
#include "faceunfold/curved_boundary.h"

namespace flenvik {

std::optional<ON_3dPoint> boundaryCentroid(const PolylineLoops& loops) {
  ON_3dPoint moment(0, 0, 0);
  double length = 0;
  for (const auto& loop : loops) {
    for (const Polyline& polyline : loop) {
      for (size_t i = 1; i < polyline.size(); ++i) {
        const double chord = polyline[i - 1].DistanceTo(polyline[i]);
        moment += midpoint(polyline[i - 1], polyline[i]) * chord;
        length += chord;
      }
    }
  }
  // Reached when there are no points, or when all of a polyline's points coincide; dividing would
  // then give no usable centre.
  if (length <= 0) return std::nullopt;
  return moment / length;
}

UvBox widenUVBounds(const UvBox& box) {
  constexpr double kMarginInU = 1e-4;
  constexpr double kMarginInV = 0.01;
  const auto [uMin, vMin] = box.at(-kMarginInU, -kMarginInV);
  const auto [uMax, vMax] = box.at(1 + kMarginInU, 1 + kMarginInV);
  return {ON_Interval(uMin, uMax), ON_Interval(vMin, vMax)};
}

}  // namespace flenvik
