/*
 * Bridges the gaps in a section grid in two passes. The first walks every column and row, splits
 * it into valid and empty runs, and lays a cubic over each gap that qualifies; where the cubic
 * crosses an empty node's place, the node stores a candidate but stays empty. The second pass
 * blends the two candidates of a node and makes it valid. Columns and rows share one
 * implementation, which takes the grid to be square.
 */
#include "gapunfold/bridging.h"

#include <algorithm>

namespace flenvik {
namespace {

constexpr int kSamplesPerStep = 10;

/// What tells the columns from the rows.
struct LineKind {
  // The coordinate that changes from node to node along the line.
  GridAxis runsAlong;
  ON_3dPoint GridNode::*candidate;
  bool GridNode::*hasCandidate;
  int GridNode::*gapStart;
  int GridNode::*gapEnd;
  int GridNode::*gapPos;
};

constexpr LineKind kColumns{.runsAlong = kAxisY,
                            .candidate = &GridNode::columnCandidate,
                            .hasCandidate = &GridNode::hasColumnCandidate,
                            .gapStart = &GridNode::columnGapStart,
                            .gapEnd = &GridNode::columnGapEnd,
                            .gapPos = &GridNode::columnGapPos};
constexpr LineKind kRows{.runsAlong = kAxisX,
                         .candidate = &GridNode::rowCandidate,
                         .hasCandidate = &GridNode::hasRowCandidate,
                         .gapStart = &GridNode::rowGapStart,
                         .gapEnd = &GridNode::rowGapEnd,
                         .gapPos = &GridNode::rowGapPos};

/// One column or one row.
struct GridLine {
  SectionGrid& grid;
  const LineKind& kind;
  int number;

  // The number of rows serves for columns and rows alike, so the grid needs as many of one as of
  // the other.
  int size() const { return static_cast<int>(grid.size()); }
  GridNode& operator[](int i) const {
    return kind.runsAlong == kAxisX ? grid[number][i] : grid[i][number];
  }
  // Places beyond the ends count as empty, so callers may ask about i - 1 and i + 1 unchecked.
  bool isValid(int i) const { return i >= 0 && i < size() && (*this)[i].valid; }
};

// With nodes 1 to 3 and 6 to 8 of ten valid, the entries are 1, 4, 6 and 9. A run that reaches the
// last node gets no closing entry.
RunStarts runStartsOf(const GridLine& line) {
  RunStarts runs;
  for (int i = 0; i < line.size(); ++i) {
    if (line.isValid(i) != line.isValid(i - 1)) runs.push_back(i);
  }
  return runs;
}

/// Leaves `start` and reaches `end` in the direction of the line's chords next to them.
HermiteSegment bridgeOver(const GridLine& line, int start, int end) {
  const ON_3dPoint& from = line[start].point;
  const ON_3dPoint& to = line[end].point;
  const double width = from.DistanceTo(to);
  // Both tangents are as long as the gap is wide, so the bridge's shape scales with it. The nodes
  // at start - 1 and end + 1 must be valid.
  return {from, to, width * unitized(from - line[start - 1].point),
          width * unitized(line[end + 1].point - to)};
}

void proposeCandidates(const GridLine& line, int start, int end) {
  const LineKind& kind = line.kind;
  const GridAxis axis = kind.runsAlong;
  const Polyline samples =
      sampleHermiteSegment(bridgeOver(line, start, end), (end - start) * kSamplesPerStep);
  // A node that no pair of samples passes going forward gets no candidate from this line.
  for (int i = start + 1; i < end; ++i) {
    GridNode& node = line[i];
    const double position = node.position(axis);
    // A bridge that doubles back crosses more than once; the last forward crossing counts.
    for (std::size_t j = 1; j < samples.size(); ++j) {
      if (!(samples[j - 1][axis] <= position && position <= samples[j][axis])) continue;
      node.*kind.candidate = intersectLineWithGridPlane(samples[j - 1], samples[j], axis, position);
      node.*kind.hasCandidate = true;
      node.*kind.gapStart = start;
      node.*kind.gapEnd = end;
      node.*kind.gapPos = i;
    }
  }
}

bool fillGapsAlong(const GridLine& line, const RunStarts& runs) {
  if (runs.size() <= 3) return false;
  // Odd entries start gaps. For the runs 1, 4, 6, 9, k = 1 gives start 3 and end 6, the valid
  // nodes on either side of the empty 4 and 5.
  for (std::size_t k = 1; k + 2 < runs.size(); k += 2) {
    const int start = runs[k] - 1;
    const int end = runs[k + 1];
    if (line.isValid(start - 1) && line.isValid(end + 1)) proposeCandidates(line, start, end);
  }
  // True means there were enough runs, not that a gap was bridged.
  return true;
}

int stepsToNearerEnd(const GridNode& node, const LineKind& kind) {
  return std::min(node.*kind.gapPos - node.*kind.gapStart, node.*kind.gapEnd - node.*kind.gapPos);
}

/// The bridge that has a valid node nearer by weighs more.
void blendCandidates(GridNode& node) {
  if (node.hasColumnCandidate && node.hasRowCandidate) {
    const double inColumn = stepsToNearerEnd(node, kColumns);
    const double inRow = stepsToNearerEnd(node, kRows);
    // One step from an end in the column and three in the row give the row 1 / 4 and the column 3
    // / 4. Both counts are at least 1, because candidates lie strictly between the ends, so the
    // sum is not zero.
    const double rowShare = inColumn / (inColumn + inRow);
    node.point = node.columnCandidate + (node.rowCandidate - node.columnCandidate) * rowShare;
    node.valid = true;
  }
  // A node with a single candidate loses it and stays empty.
  node.hasColumnCandidate = node.hasRowCandidate = false;
}

}  // namespace

void fillGridGaps(SectionGrid& grid) {
  for (int i = 0; i < std::ssize(grid); ++i) {
    fillGapsAlongColumn(grid, i, runStartsOf({grid, kColumns, i}));
    fillGapsAlongRow(grid, i, runStartsOf({grid, kRows, i}));
  }
  // Blending waits until all lines are done; nodes made valid earlier would change the runs of the
  // lines still to come.
  for (auto& row : grid) std::ranges::for_each(row, blendCandidates);
}

bool fillGapsAlongColumn(SectionGrid& grid, int column, const RunStarts& runs) {
  return fillGapsAlong({grid, kColumns, column}, runs);
}

bool fillGapsAlongRow(SectionGrid& grid, int row, const RunStarts& runs) {
  return fillGapsAlong({grid, kRows, row}, runs);
}

ON_3dPoint hermitePoint(double t, const HermiteSegment& segment) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  // At t = 0 only P0 counts and at t = 1 only P1. Halfway, the point is (P0 + P1) / 2 + (T0 - T1)
  // / 8.
  return (2 * t3 - 3 * t2 + 1) * segment.P0 + (-2 * t3 + 3 * t2) * segment.P1 +
         (t3 - 2 * t2 + t) * segment.T0 + (t3 - t2) * segment.T1;
}

Polyline sampleHermiteSegment(const HermiteSegment& segment, int count) {
  Polyline samples;
  for (int i = 0; i < count; ++i) {
    samples.push_back(hermitePoint(static_cast<double>(i) / count, segment));
  }
  return samples;
}

}  // namespace flenvik
