#pragma once

#include <ostream>
#include <vector>

#include "survey/record.h"

namespace flenvik::survey {

/// Two runs pick by pick: for each row and size, how many picks went from one outcome to another
/// (sound to refused, sound to wrong and so on), then each pick that changed, with its reasons.
/// Picks that only one run took are counted apart.
void writeComparison(const std::vector<Record>& before, const std::vector<Record>& after,
                     std::ostream& out);

}  // namespace flenvik::survey
