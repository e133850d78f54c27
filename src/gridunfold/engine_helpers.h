// Small services of the grid engine that no command needs.

#pragma once

#include <optional>
#include <vector>

#include "geometry/points.h"
#include "host/application.h"

namespace flenvik::gridunfold {

/// A tolerance for the engine that suits the length unit of the active document.
double toleranceFromLengthUnit(HostApp& app);

/// Nothing when `p` or `q` is nearer than `tolerance` to the origin.
std::optional<ON_3dVector> planeNormalOfThreePoints(const ON_3dPoint& origin, const ON_3dPoint& p,
                                                    const ON_3dPoint& q, double tolerance);

/// Two indices in either order, such as the ends of a mesh edge, and how often they occur.
struct PairUse {
  int first;
  int second;
  int third;  ///< Free for the caller.
  int useCount;
};

bool sameUnorderedPair(const PairUse& a, const PairUse& b);

/// Counts one more use of a pair that is in the list, or appends the record as it is.
void countPairUse(const PairUse& record, std::vector<PairUse>& records);

/// Of 32 steps through every span of one direction, those that just enclose [lower, upper].
std::vector<double> surfaceSpanParameters(const ON_Surface& surface, int direction, double lower,
                                          double upper);

/// A stage that does nothing, and succeeds.
inline bool emptyEngineStep() { return true; }

}  // namespace flenvik::gridunfold
