// The triangles with which the host displays a face.

#pragma once

#include <array>
#include <vector>

#include "geometry/points.h"
#include "host/topology.h"

namespace flenvik {

using TrianglePoints = std::array<ON_3dPoint, 3>;

/// They have single precision. None when the host has none or its answer is unreadable, which is
/// noted as a failure.
std::vector<TrianglePoints> hostTrianglesOf(HostFace& face);

/// The sum of the triangles' areas.
double areaOf(const std::vector<TrianglePoints>& triangles);

}  // namespace flenvik
