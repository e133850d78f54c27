/*
 * Chooses a tolerance by length unit, finds a plane's normal, tallies unordered index pairs and
 * picks surface parameters that enclose a range.
 */
#include "gridunfold/engine_helpers.h"

#include <algorithm>

#include "platform/com/com_ptr.h"

namespace flenvik::gridunfold {

double toleranceFromLengthUnit(HostApp& app) {
  constexpr double kByUnitCode[] = {0.01, 0.001, 1e-6, 0.001, 1e-5};
  constexpr double kOtherwise = 0.001;
  ComPtr<HostModelDoc> document;
  app.getActiveDoc(document.put());
  // Stays -1 without a document, which selects the fallback below.
  LONG unit = -1;
  if (document) document->getLengthUnit(&unit);
  return unit >= 0 && unit < std::ssize(kByUnitCode) ? kByUnitCode[unit] : kOtherwise;
}

std::optional<ON_3dVector> planeNormalOfThreePoints(const ON_3dPoint& origin, const ON_3dPoint& p,
                                                    const ON_3dPoint& q, double tolerance) {
  if (origin.DistanceTo(p) < tolerance || origin.DistanceTo(q) < tolerance) return std::nullopt;
  // The order of p and q sets the sign: swapping them reverses the normal.
  return unitized(ON_CrossProduct(unitized(p - origin), unitized(q - origin)));
}

bool sameUnorderedPair(const PairUse& a, const PairUse& b) {
  return std::minmax(a.first, a.second) == std::minmax(b.first, b.second);
}

// A known pair keeps its first record's third value and gains one use, whatever count the new
// record carries.
void countPairUse(const PairUse& record, std::vector<PairUse>& records) {
  const auto known = std::ranges::find_if(
      records, [&](const PairUse& other) { return sameUnorderedPair(record, other); });
  if (known == records.end()) {
    records.push_back(record);
  } else {
    ++known->useCount;
  }
}

std::vector<double> surfaceSpanParameters(const ON_Surface& surface, int direction, double lower,
                                          double upper) {
  constexpr int kStepsPerSpan = 32;
  constexpr double kShortestStepShare = 1e-6;
  const ON_Interval domain = surface.Domain(direction);
  std::vector<double> limits(surface.SpanCount(direction) + 1);
  surface.GetSpanVector(direction, limits.data());

  std::vector<double> all;
  for (size_t span = 1; span < limits.size(); ++span) {
    const double step = (limits[span] - limits[span - 1]) / kStepsPerSpan;
    if (step < kShortestStepShare * domain.Length()) continue;
    // The span's end is left out because the next span starts there; only the domain's end is
    // added afterwards.
    for (int k = 0; k < kStepsPerSpan; ++k) all.push_back(limits[span - 1] + k * step);
  }
  all.push_back(domain.Max());

  // Steps back to the last value not above lower, and below includes the first not under upper. On
  // one span over [0, 1], the range [0.1, 0.2] yields 0.09375 to 0.21875.
  auto first = std::ranges::upper_bound(all, lower);
  if (first != all.begin()) --first;
  auto end = std::lower_bound(all.begin() + 1, all.end(), upper);
  if (end != all.end()) ++end;
  return {first, std::max(first, end)};
}

}  // namespace flenvik::gridunfold
