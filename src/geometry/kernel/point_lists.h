#pragma once

#include <optional>
#include <vector>

#include "geometry/kernel/vec3.h"

namespace flenvik {

struct Box3 {
  bool operator==(const Box3& other) const = default;

  Vec3 min, max;
};

/// Nothing for no points.
std::optional<Box3> boxOfPoints(const Vec3List& points);

/// The mean of all points; the origin when there are none.
Vec3 centroidOf(const Vec3List& points);
Vec3 centroidOf(const std::vector<Vec3List>& lists);

/// The mean as polygons and polylines take it: the sum times the reciprocal of the count in single
/// precision. Not a number for no points.
Vec3 singlePrecisionMean(const Vec3List& points);

void scalePointLists(std::vector<Vec3List>& lists, const Vec3& factor);

/// Those of `points`, in order, that occur exactly in `others`.
Vec3List commonPoints(const Vec3List& points, const Vec3List& others);

}  // namespace flenvik
