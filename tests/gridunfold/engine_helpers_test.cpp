/*
 * Tries small helpers of the engine one at a time, on values that can be worked out by hand.
 */
#include "gridunfold/engine_helpers.h"

#include "gridunfold/cell_patches.h"
#include "gridunfold/fixtures.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

TEST(EngineHelpers, ToleranceFollowsTheLengthUnit) {
  TestHost host("two plates");
  // A unit of -1 gets the same 0.001 as unit 5.
  for (const auto& [unit, tolerance] : {std::pair(0, 0.01), {4, 1e-5}, {5, 0.001}, {-1, 0.001}}) {
    host.document.lengthUnit = unit;
    EXPECT_EQ(toleranceFromLengthUnit(host.app), tolerance);
  }
}

TEST(EngineHelpers, PlaneNormalNeedsThreeDistinctPoints) {
  EXPECT_EQ(planeNormalOfThreePoints(ON_3dPoint(1, 1, 1), ON_3dPoint(3, 1, 1), ON_3dPoint(1, 4, 1),
                                     kTolerance),
            ON_3dVector::ZAxis);
  // The third point is 1e-6 from the first, which counts as the same point.
  EXPECT_FALSE(planeNormalOfThreePoints(ON_3dPoint(1, 1, 1), ON_3dPoint(3, 1, 1),
                                        ON_3dPoint(1, 1, 1 + 1e-6), kTolerance));
}

TEST(EngineHelpers, PairsAreCountedInEitherOrder) {
  std::vector<PairUse> uses;
  // The last pair is the first one reversed, so it raises that count and adds no entry.
  for (const PairUse& use : {PairUse{1, 2, 0, 1}, {2, 3, 0, 1}, {2, 1, 9, 1}})
    countPairUse(use, uses);
  ASSERT_EQ(uses.size(), 2U);
  EXPECT_EQ(uses[0].useCount, 2);
}

TEST(EngineHelpers, SpanParametersJustEncloseTheRange) {
  const ON_NurbsSurface patch = buildCellSurfacePatch(rectangleCell(0, 0, 1, 1));
  using Values = std::vector<double>;
  // Spans are 1/32 wide: 0.26 goes down to 8/32 and 0.3 up to 10/32.
  EXPECT_EQ(surfaceSpanParameters(patch, 0, 0.26, 0.3), (Values{0.25, 0.28125, 0.3125}));
  // A range wholly outside still yields the nearest span.
  EXPECT_EQ(surfaceSpanParameters(patch, 1, -2, -1), (Values{0, 0.03125}));
  EXPECT_EQ(surfaceSpanParameters(patch, 1, 0.97, 7), (Values{0.96875, 1}));
}

}  // namespace
}  // namespace flenvik::test
