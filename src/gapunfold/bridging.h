// The first stage of filling a section grid: cubic bridges over the gaps inside it.

#pragma once

#include <vector>

#include "gapunfold/section_grid.h"

namespace flenvik {

/// Makes valid every empty node that is bridged along both its column and its row.
void fillGridGaps(SectionGrid& grid);

/// Along a line of the grid: the first valid node, then every node that differs from the one
/// before. So valid runs start at the even entries, and gaps at the odd ones.
using RunStarts = std::vector<int>;

/// Gives the nodes in the line's gaps their candidates. A gap needs two valid nodes on either side,
/// and another gap after it. False when the line has too few runs for that.
bool fillGapsAlongColumn(SectionGrid& grid, int column, const RunStarts& runs);
bool fillGapsAlongRow(SectionGrid& grid, int row, const RunStarts& runs);

/// The cubic from P0 to P1 with the derivatives T0 and T1, for t from 0 to 1.
struct HermiteSegment {
  ON_3dPoint P0, P1;
  ON_3dVector T0, T1;
};

ON_3dPoint hermitePoint(double t, const HermiteSegment& segment);

/// `count` points at equal steps of 1 / `count`, so without P1.
Polyline sampleHermiteSegment(const HermiteSegment& segment, int count);

}  // namespace flenvik
