#pragma once

#include <opennurbs.h>

#include "geometry/kernel/vec3.h"

// The only way between the kernel's points and those of openNURBS.

namespace flenvik {

inline ON_3dPoint toOnPoint(const Vec3& point) { return ON_3dPoint(point.x, point.y, point.z); }
inline Vec3 toVec3(const ON_3dPoint& point) { return {point.x, point.y, point.z}; }

}  // namespace flenvik
