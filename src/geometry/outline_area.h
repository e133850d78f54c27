// The area that a pattern's outline encloses, for the checks that compare it with the faces'.

#pragma once

#include <span>
#include <vector>

#include "geometry/points.h"
#include "host/topology.h"

namespace flenvik {

/// The closed loops that the curves make, joined end to end where their ends meet within the
/// outline's tolerance, either way round; none when some curve does not close into a loop. Curves
/// of fewer than two points are left out.
std::vector<Polyline> joinIntoLoops(const std::vector<const Polyline*>& curves);

/// The area that a closed loop in the XY plane encloses.
double areaInPlane(const Polyline& loop);

/// Whether the outline in the XY plane, its largest loop less the others, encloses `area` within
/// `kMostAreaChange` of it. True when the curves do not close into loops, which the last check
/// refuses; false when `area` is not positive, since then nothing holds the outline.
bool outlineKeepsArea(std::span<const Polyline> outline, double area);

/// The same against the area of the host's triangles of the faces.
bool outlineKeepsAreaOf(std::span<const Polyline> outline, std::span<HostFace* const> faces);

/// Layouts of faces curved both ways change their area by half a per cent at most; one that
/// crushed a narrow face, or lost a part of one, still closes but encloses a tenth less or more.
constexpr double kMostAreaChange = 0.05;

}  // namespace flenvik
