#include "gridunfold/base_cross.h"

#include <algorithm>

#include "geometry/host_queries.h"
#include "gridunfold/section_crossings.h"

namespace flenvik::gridunfold {
namespace {

/// A mesh edge that lies in the plane comes from the triangles on both its sides, and counts once.
double sectionLength(const SectionLines& lines) {
  constexpr double kSameEnd = 1e-7;
  std::vector<EndPoints> counted;
  double length = 0;
  for (const SectionSegment& segment : segmentsOf(lines)) {
    const EndPoints ends{segment.start.point, segment.end.point};
    const auto isSame = [&](const EndPoints& other) { return ends.match(other, kSameEnd); };
    if (std::ranges::any_of(counted, isSame)) continue;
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
  const double shortest = 10 * mesh.tolerance;
  if (referenceDirection.Length() < shortest) return std::nullopt;
  const ON_3dVector sideways = ON_CrossProduct(mainDirection, unitized(referenceDirection));
  if (sideways.Length() < shortest) return std::nullopt;

  const ON_3dVector up = ON_CrossProduct(unitized(sideways), mainDirection);
  const ON_3dVector right = ON_CrossProduct(mainDirection, -up);
  const auto sectionAlong = [&](const ON_3dVector& direction) {
    return mesh.sectionSampleMesh(referencePoint, ON_CrossProduct(mainDirection, direction));
  };
  return BaseCross{up, -up, -right, right, sectionAlong(up), sectionAlong(right)};
}

double computeStepLength(const BaseCross& cross, int stepNumber) {
  if (stepNumber <= 0) return 0;
  return std::min(sectionLength(cross.verticalLines), sectionLength(cross.horizontalLines)) /
         stepNumber;
}

}  // namespace flenvik::gridunfold
