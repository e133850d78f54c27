// What differs from quadrant to quadrant while the net grows. The tables are in the source file.

#pragma once

#include <array>
#include <optional>

#include "gridunfold/cell_grid.h"
#include "platform/com/bstr.h"

namespace flenvik::gridunfold {

/// The neighbours whose corners a new cell takes; a later one overwrites an earlier one. Those
/// across a base line go first.
using NeighbourOrder = std::array<Side, 4>;

/// Completes a cell from a `source` corner on the surface: `first` and `second` lie next to it,
/// and the diagonal corner is reached from one of those.
struct CompletionPhase {
  Corner source, first, second;
  std::array<Corner, 2> stepBases;  ///< The first that is on the surface.
  Corner translationBase;           ///< When neither is.
};
using CompletionPhases = std::array<CompletionPhase, 4>;

/// A run of new cells.
struct WalkRule {
  Side heading;
  bool endsAtUnfilledGap = false;
};

/// Starts a walk beyond a cell whose `side` touches the surface but has no cell behind it.
struct ExtensionPass {
  enum Starts { kEvery, kOutermost, kAllButRowEnd };

  Side side;
  Starts starts;
  WalkRule walk;
};

/// Fills a gap that lies off the surface, by translating the cell's origin corner.
struct GapFill {
  std::array<Corner, 2> bases;  ///< The first that is computed.
};

struct ClosingCorner {
  Corner target, base;
  bool stepsOnSurface = false;  ///< Else it is translated.
};

/// Adds one cell beyond the last, through `side`.
struct Closing {
  Side side;
  std::array<ClosingCorner, 2> corners;
};

/// A quadrant's share of the progress bar: a position for each row and each extension cycle.
struct GrowthProgress {
  int start, end;
  WideStringView extensionTitle;
};

struct GrowthRules {
  const Quadrant& quadrant;
  WideStringView title;
  std::optional<GrowthProgress> progress;
  NeighbourOrder neighbourOrder;
  CompletionPhases completion;
  ExtensionPass outwardAcross, outwardAlong, inwardAcross, inwardAlong;
  GapFill gapFill;
  Closing closeRows, closePositions;
};

/// In the order of growth.
extern const std::array<GrowthRules, 4> kGrowthRules;

}  // namespace flenvik::gridunfold
