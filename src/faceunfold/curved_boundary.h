// What the flattening of spheres and of tori have in common.

#pragma once

#include <optional>

#include "faceunfold/analytic_frame.h"

namespace flenvik {

/// A boundary whose centroid is nearer to the centre than this share of the radius runs evenly
/// all the way around. No flat sheet comes close to such a face.
constexpr double kOffCentreShare = 1e-4;

/// Weighted by length, so it does not depend on how the edges were sampled. Nothing for a boundary
/// without length.
std::optional<ON_3dPoint> boundaryCentroid(const PolylineLoops& loops);

/// The box of a grid that reaches a little beyond every boundary point.
UvBox widenUVBounds(const UvBox& box);

}  // namespace flenvik
