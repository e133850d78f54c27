// Cones and cylinders whose section is an ellipse. The host reports circular ones only.

#pragma once

#include "faceunfold/analytic_frame.h"

namespace flenvik {

bool hasEllipticSection(const AnalyticFrame& frame);

/// The image of a local point that is not the apex. Its `angle` about the axis only decides the
/// side of the cut.
ON_3dPoint developEllipticPoint(const AnalyticFrame& frame, const ON_3dPoint& point, double angle);

/// By 10,000 chords.
double ellipseArcLength(const ON_Ellipse& ellipse, double t0, double t1);

/// Unrolls a section that lies `depth` below the apex, from parameter 0 on the +x axis to `t`, and
/// gives the image of that point.
ON_3dPoint developEllipticConeArc(const ON_Ellipse& section, double depth, double t);

/// Whether a local point lies on the surface: within 1e-5 of a circular cylinder, and otherwise
/// within 0.001 in the equation of the section.
bool isOnAnalyticSurface(const AnalyticFrame& frame, const ON_3dPoint& point);

}  // namespace flenvik
