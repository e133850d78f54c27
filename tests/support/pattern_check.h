#pragma once

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>

#include "standin/document/sketch.h"
#include "support/true_pattern.h"

namespace flenvik::test {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

/// How a drawn sketch differs from the truth, measured on the splines through its points. Errors
/// are in per cent and never negative; distances are in millimetres. What cannot be measured, as
/// when an edge is missing, is infinite.
struct PatternReport {
  int splines = 0;
  int nonFinitePoints = 0;
  int outlines = 0;       ///< Holes count too.
  int selfCrossings = 0;  ///< Of an outline with itself.

  double closureGap = kUnbounded;  ///< The widest gap between two ends that should meet.
  double outOfPlane = kUnbounded;
  double overlap = kUnbounded;  ///< The area that different outlines share, of the true area.

  double length = 0;  ///< Without the sides of a cut.
  double area = 0;

  double edgeError = kUnbounded;  ///< The worst. The pieces of an edge that is cut count as one.
  double lengthError = kUnbounded;
  double areaError = kUnbounded;

  /// From the exact pattern, after the best rigid motion or reflection. Nothing without one.
  std::optional<double> deviation;
};

PatternReport checkPattern(const standin::Sketch& sketch, const TruePattern& truth);

std::ostream& operator<<(std::ostream& out, const PatternReport& report);

/// A row of an accuracy table: `{0.3, 0.06, 0.2, 0.4}`.
struct Bounds {
  double edgeError = kUnbounded;
  double lengthError = kUnbounded;
  double areaError = kUnbounded;
  double deviation = kUnbounded;
  double closureGap = 0.001;
  double overlap = 0.1;
};

/// Also demands a flat and finite pattern that does not cross itself.
testing::AssertionResult meets(const PatternReport& report, const Bounds& bounds);

}  // namespace flenvik::test
