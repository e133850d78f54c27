/*
 * Reduces lists of points to a box, a mean or their common points, and scales lists in place. An
 * empty list has no box, and its centroid is the bare starting sum.
 */
#include "geometry/kernel/point_lists.h"

#include <algorithm>
#include <numeric>

namespace flenvik {
namespace {

Vec3 sumOf(const Vec3List& points) { return std::accumulate(points.begin(), points.end(), Vec3()); }

}  // namespace

std::optional<Box3> boxOfPoints(const Vec3List& points) {
  if (points.empty()) return std::nullopt;
  Box3 box{points.front(), points.front()};
  for (const Vec3& point : points) box = {box.min.minimum(point), box.max.maximum(point)};
  return box;
}

Vec3 centroidOf(const Vec3List& points) {
  Vec3 mean = sumOf(points);
  if (!points.empty()) mean /= static_cast<double>(points.size());
  return mean;
}

Vec3 centroidOf(const std::vector<Vec3List>& lists) {
  // Pools the points, so a list of three weighs three times as much as a list of one.
  Vec3List all;
  for (const Vec3List& list : lists) all.insert(all.end(), list.begin(), list.end());
  return centroidOf(all);
}

Vec3 singlePrecisionMean(const Vec3List& points) {
  // The reciprocal is rounded to float before it multiplies the sum. The count is a divisor, so
  // the list must not be empty.
  return sumOf(points) * (1.0F / static_cast<float>(points.size()));
}

void scalePointLists(std::vector<Vec3List>& lists, const Vec3& factor) {
  for (Vec3List& list : lists) {
    for (Vec3& point : list) point = point.componentProduct(factor);
  }
}

Vec3List commonPoints(const Vec3List& points, const Vec3List& others) {
  Vec3List common;
  for (const Vec3& point : points) {
    // The result keeps the order and the repeats of `points`.
    if (std::ranges::find(others, point) != others.end()) common.push_back(point);
  }
  return common;
}

}  // namespace flenvik
