#include <array>
#include <cfloat>
#include <climits>

#include "gapunfold/nurbsfit/fit_fixture.h"
#include "gapunfold/nurbsfit/planes.h"
#include "gapunfold/nurbsfit/surface_fit.h"
#include "gapunfold/nurbsfit/surface_storage.h"
#include "gapunfold/nurbsfit/vectors.h"

namespace flenvik::test {
namespace {

using FitCore = FitFixture;

TEST_F(FitCore, TellsOperationsThatLeaveTheNormalDoubles) {
  const struct {
    double a, b;
    short kind, unsafe;
  } cases[] = {{0, 5, kQuotient, 0},
               {-3, 1e-300, kQuotient, 0},
               {5, 0, kQuotient, 1},
               {0, 0, kQuotient, 1},
               {1, 1e-320, kQuotient, 1},
               {1e-300, 1e10, kQuotient, 1},
               {0, DBL_MAX, kProduct, 0},
               {1e200, 1e-200, kProduct, 0},
               {1e200, -1e200, kProduct, 1},
               {1e-200, 1e-200, kProduct, 1},
               {1e308, -1e308, kSum, 0},
               {1e308, 1e308, kSum, 1},
               {0, -DBL_MAX, kSum, 1},
               {1e308, 1e308, kDifference, 0},
               {1e308, -1e308, kDifference, 1},
               {1, 1, 5, 1}};
  for (const auto& [a, b, kind, unsafe] : cases) {
    EXPECT_EQ(QKIsUnsafeOp(a, b, kind), unsafe) << a << ", " << b << ", kind " << kind;
  }
}

TEST_F(FitCore, AZeroVectorHasNoUnitVector) {
  Pt unit{5, 5, 5};
  double length = 5;
  EXPECT_EQ(MathBasicVectorNormalize({0, 0, 0}, &unit, &length), kFailure);
  EXPECT_EQ(MathBasicPointDistance(unit, {0, 0, 0}), 0);
  EXPECT_EQ(length, 0);
  Pt tiny{1e-320, 0, 0};
  EXPECT_EQ(MathBasicVectorNormalizeRef(&tiny), kFailure);
  EXPECT_EQ(tiny.x, 1e-320);
  EXPECT_EQ(takeReports(),
            (Reports{{17, "MathBasicVectorNormalize"}, {17, "MathBasicVectorNormalizeRef"}}));

  EXPECT_EQ(MathBasicVectorNormalize({0, 3, -4}, &unit, &length), kSuccess);
  EXPECT_EQ(length, 5);
  EXPECT_LT(MathBasicPointDistance(unit, {0, 0.6, -0.8}), 1e-15);
}

TEST_F(FitCore, CutsLinesAndSegmentsWithAPlane) {
  constexpr double kUntouched = 99;
  const NPlane floor{{7, 8, 0}, {0, 0, 5}};
  const struct {
    NLine line;
    short result, hit;
    double t, x;
    Reports reports;
  } cases[] = {
      {{{0, 0, 1}, {4, 0, -2}, 1}, kSuccess, 1, 0.5, 2, {}},
      {{{0, 0, 4}, {4, 0, -2}, 0}, kSuccess, 1, 2, 8, {}},
      {{{0, 0, 4}, {4, 0, -2}, 1}, kSuccess, 0, 2, kUntouched, {}},
      {{{0, 0, 4}, {4, 0, 2}, 1}, kSuccess, 0, -2, kUntouched, {}},
      {{{0, 0, 1}, {1, 0, 1e-13}, 0}, kSuccess, 0, kUntouched, kUntouched, {}},
      {{{0, 0, 1}, {0, 0, 0}, 0},
       kFailure,
       0,
       kUntouched,
       kUntouched,
       {{17, "MathBasicVectorNormalize"}}},
      {{{0, 0, 1e300}, {1, 0, 1e-11}, 0},
       kFailure,
       0,
       kUntouched,
       kUntouched,
       {{11, "QKIsSectLinePlane"}}},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(&expected - cases);
    Pt point{kUntouched, 0, 0};
    double t = kUntouched;
    short hit = expected.result == kSuccess ? -1 : 0;
    EXPECT_EQ(QKIsSectLinePlane(expected.line, floor, &point, &t, &hit), expected.result);
    EXPECT_EQ(hit, expected.hit);
    EXPECT_NEAR(t, expected.t, 1e-12);
    EXPECT_LT(MathBasicPointDistance(point, {expected.x, 0, 0}), 1e-12);
    EXPECT_EQ(takeReports(), expected.reports);
  }
}

TEST_F(FitCore, AGridIsClosedUpToTheToleranceItself) {
  Pt** rows = QKAllocMemPt2dArray(2, 1, &context);
  for (int i = 0; i <= 2; ++i) {
    for (int j = 0; j <= 1; ++j) rows[i][j] = {i == 1 ? 1.0 : 0.0, 1.0 * j, 0};
  }
  const PtGrid grid{2, 1, rows};
  rows[2][1].z = 1e-7;
  EXPECT_TRUE(QKIsGridClosed(&grid, kFirstDirection));
  EXPECT_FALSE(QKIsGridClosed(&grid, kSecondDirection));
  EXPECT_FALSE(QKIsGridClosed(&grid, 3));
  rows[2][1].z = 1.0000001e-7;
  EXPECT_FALSE(QKIsGridClosed(&grid, kFirstDirection));
}

TEST_F(FitCore, PreparingASurfaceReusesArraysThatAreLargeEnough) {
  NSurface surface;
  QKInitSurface(&surface);
  const auto prepare = [&](int n, int m, int mu, int mv) {
    EXPECT_EQ(QKPrepareSurface(&surface, n, m, 3, 2, mu, mv, "caller", &context), kSuccess);
    std::array<int, 4> sizes;
    QKGetSurfaceSizes(&surface, &sizes[0], &sizes[1], &sizes[2], &sizes[3]);
    EXPECT_EQ(sizes, (std::array{n, m, mu, mv}));
    return surface.net->Pw;
  };

  CPt** first = prepare(5, 6, 9, 10);
  EXPECT_EQ(prepare(4, 6, 8, 10), first);
  EXPECT_EQ(takeReports(), Reports{});
  EXPECT_NE(prepare(4, 6, 8, 11), first);
  EXPECT_EQ(takeReports(), (Reports{{9, "caller"}}));
}

TEST_F(FitCore, AContextReleasesSingleArraysAndCanBeFreedTwice) {
  Pt* arrays[] = {getPtArray(3, &context), getPtArray(3, &context), getPtArray(3, &context)};
  Pt stranger{};
  releasePtArray(&stranger, &context);
  releasePtArray(arrays[1], &context);
  EXPECT_EQ(liveBlocks(), 4);  // Two arrays and their nodes.
  QKFreeMemContext(QKFreeMemContext(&context));
  EXPECT_EQ(liveBlocks(), 0);
}

TEST_F(FitCore, SizesThatCannotBeAllocatedAreRefused) {
  EXPECT_EQ(QKAllocMemPt2dArray(65535, 65535, &context), nullptr);
  EXPECT_EQ(QKAllocMemReal1dArray(INT_MAX, &context), nullptr);
  EXPECT_EQ(S_GETR2D(-2, -2, &context), nullptr);
  EXPECT_EQ(takeReports(), (Reports{{15, "QKAllocMemPt2dArray"}, {15, "QKAllocMemReal1dArray"}}));
}

}  // namespace
}  // namespace flenvik::test
