#include "gridunfold/base_cross.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "geometry/host_queries.h"
#include "gridunfold/section_crossings.h"

namespace flenvik::gridunfold {
namespace {

/// Of the engine's tolerance: 1e-7 on faces half a metre across.
constexpr double kSameEndShare = 0.01;

bool isFinite(const EndPoints& ends) {
  return std::isfinite(ends.start.x) && std::isfinite(ends.start.y) &&
         std::isfinite(ends.start.z) && std::isfinite(ends.end.x) && std::isfinite(ends.end.y) &&
         std::isfinite(ends.end.z);
}

/// A mesh edge that lies in the plane comes from the triangles on both its sides, and counts once.
double sectionLength(const SectionLines& lines, double tolerance) {
  const double sameEnd = kSameEndShare * tolerance;
  // The segments counted so far, by the x of either end: a segment that matches one has its start
  // within sameEnd of that x. The window is wider by far more than the rounding of its bounds. One
  // with an end off the finite numbers matches none.
  constexpr double kRoundingShare = 1e-12;
  std::vector<EndPoints> counted;
  std::multimap<double, size_t> byX;
  double length = 0;
  for (const SectionSegment& segment : segmentsOf(lines)) {
    const EndPoints ends{segment.start.point, segment.end.point};
    const bool finite = isFinite(ends);
    if (finite) {
      const double x = ends.start.x;
      const double window = 2 * sameEnd + kRoundingShare * std::abs(x);
      const auto first = byX.lower_bound(x - window);
      const auto last = byX.upper_bound(x + window);
      const bool isCounted = std::any_of(first, last, [&](const auto& entry) {
        return ends.match(counted[entry.second], sameEnd);
      });
      if (isCounted) continue;
      byX.emplace(ends.start.x, counted.size());
      byX.emplace(ends.end.x, counted.size());
    }
    counted.push_back(ends);
    length += sectionSegmentLength(segment);
  }
  return length;
}

}  // namespace

const ON_3dVector& BaseCross::towards(Side side) const {
  if (isHorizontal(side)) return side == Side::kUpper ? baseUp : baseDown;
  return side == Side::kRight ? baseRight : baseLeft;
}

std::optional<BaseCross> buildBaseLines(const SampleMesh& mesh, const ON_3dPoint& referencePoint,
                                        const ON_3dVector& referenceDirection,
                                        const ON_3dVector& mainDirection) {
  // Of a direction, and the sine between two: both are free of the part's size.
  constexpr double kShortest = 1e-4;
  if (referenceDirection.Length() < kShortest) return std::nullopt;
  const ON_3dVector sideways = ON_CrossProduct(mainDirection, unitized(referenceDirection));
  if (sideways.Length() < kShortest) return std::nullopt;

  const ON_3dVector up = ON_CrossProduct(unitized(sideways), mainDirection);
  const ON_3dVector right = ON_CrossProduct(mainDirection, -up);
  const auto sectionAlong = [&](const ON_3dVector& direction) {
    return mesh.sectionSampleMesh(referencePoint, ON_CrossProduct(mainDirection, direction));
  };
  return BaseCross{up, -up, -right, right, sectionAlong(up), sectionAlong(right)};
}

double computeStepLength(const BaseCross& cross, int stepNumber, double tolerance) {
  if (stepNumber <= 0) return 0;
  return std::min(sectionLength(cross.verticalLines, tolerance),
                  sectionLength(cross.horizontalLines, tolerance)) /
         stepNumber;
}

}  // namespace flenvik::gridunfold
