#include "faceunfold/flat_overlap.h"

#include <gtest/gtest.h>

namespace flenvik::test {
namespace {

/// The four sides of a box, as four curves, the first side sampled at `samples` points.
FlatCurves box(double x0, double y0, double x1, double y1, int samples = 2) {
  Polyline bottom;
  for (int i = 0; i < samples; ++i) {
    bottom.emplace_back(x0 + (x1 - x0) * i / (samples - 1), y0, 0);
  }
  return {bottom,
          {ON_3dPoint(x1, y0, 0), ON_3dPoint(x1, y1, 0)},
          {ON_3dPoint(x1, y1, 0), ON_3dPoint(x0, y1, 0)},
          {ON_3dPoint(x0, y1, 0), ON_3dPoint(x0, y0, 0)}};
}

TEST(FlatOverlap, MeasuresTheAreaThatTwoPiecesShare) {
  constexpr double kRowError = 2e-3;  // Edges level with no row are measured to within a row.
  const FlatCurves unit = box(0, 0, 1, 1);
  FlatCurves frame = box(-1, -1, 2, 2);
  for (const Polyline& hole : box(-0.5, -0.5, 1.5, 1.5)) frame.push_back(hole);
  const struct {
    const char* name;
    FlatCurves other;
    double shared;
  } kCases[] = {
      {"beside, along a whole side", box(1, 0, 2, 1), 0},
      {"beside, off by rounding", box(1 + 1e-15, 1e-16, 2, 1 - 1e-16, 50), 0},
      {"standing on a side", box(0.3, 1 - 1e-15, 0.7, 2), 0},
      {"only at a corner", box(1, 1, 2, 2), 0},
      {"in a hole", frame, 0},
      {"inside", box(0.2, 0.2, 0.4, 0.4), 0.04},
      {"around", box(-1, -1, 2, 2), 1},
      {"across, with no corner inside", box(-1, 0.4, 2, 0.6), 0.2},
      {"a little over a side, its corners on the other's", box(0.99, 0, 2, 1), 0.01},
  };
  for (const auto& c : kCases) {
    EXPECT_NEAR(sharedArea(unit, c.other), c.shared, kRowError) << c.name;
    EXPECT_NEAR(sharedArea(c.other, unit), c.shared, kRowError) << c.name;
  }
  EXPECT_NEAR(enclosedArea(frame), 5, kRowError);
}

TEST(FlatOverlap, FindsAnOutlineThatCrossesItself) {
  constexpr double kTolerance = 1e-6;
  EXPECT_FALSE(crossesItself(box(0, 0, 1, 1, 20), kTolerance));

  // Sides that are drawn twice, as the two sides of a cut, run along each other.
  FlatCurves slit = box(0, 0, 1, 1);
  slit.push_back({ON_3dPoint(0, 0.5, 0), ON_3dPoint(0.5, 0.5, 0)});
  slit.push_back({ON_3dPoint(0, 0.5 + 1e-13, 0), ON_3dPoint(0.5, 0.5 - 1e-13, 0)});
  EXPECT_FALSE(crossesItself(slit, kTolerance));

  FlatCurves bow = {{ON_3dPoint(0, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(1, 0, 0)},
                    {ON_3dPoint(1, 0, 0), ON_3dPoint(0, 1, 0), ON_3dPoint(0, 0, 0)}};
  EXPECT_TRUE(crossesItself(bow, kTolerance));
}

}  // namespace
}  // namespace flenvik::test
