// The subset's curves and surfaces evaluate without touching the heap: the grid engine and the
// face unfolding evaluate them hundreds of thousands of times in one command.
//
// allocation_counter.cpp, linked into this program, replaces the global operator new.

#include <gtest/gtest.h>
#include <opennurbs.h>

#include <cmath>
#include <memory>

#include "platform/allocation_counter.h"

namespace flenvik::test {
namespace {

/// A rational cubic of four spans, its knots and weights uneven.
std::unique_ptr<ON_NurbsCurve> cubic() {
  constexpr int kCount = 7;
  std::unique_ptr<ON_NurbsCurve> curve(ON_NurbsCurve::New(3, true, 4, kCount));
  const double knots[] = {0, 0, 0, 1, 1.5, 3, 4, 4, 4};
  for (int i = 0; i < kCount + 2; ++i) curve->SetKnot(i, knots[i]);
  for (int i = 0; i < kCount; ++i) {
    const double w = 1 + 0.25 * (i % 3);
    curve->SetCV(i, ON_4dPoint(w * i, w * (i % 2), w * 0.5 * i * i, w));
  }
  return curve;
}

/// A rational bicubic over 5 x 4 control points.
std::unique_ptr<ON_NurbsSurface> bicubic() {
  std::unique_ptr<ON_NurbsSurface> surface(ON_NurbsSurface::New(3, true, 4, 4, 5, 4));
  const double uKnots[] = {0, 0, 0, 0.4, 1, 1, 1};
  const double vKnots[] = {0, 0, 0, 2, 2, 2};
  for (int i = 0; i < 7; ++i) surface->SetKnot(0, i, uKnots[i]);
  for (int j = 0; j < 6; ++j) surface->SetKnot(1, j, vKnots[j]);
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 4; ++j) {
      surface->SetCV(i, j, ON_3dPoint(i, j, 0.1 * i * j));
      surface->SetWeight(i, j, 1 + 0.1 * ((i + j) % 3));
    }
  }
  return surface;
}

TEST(OpenNurbsSubset, EvaluationAllocatesNothing) {
  const auto curve = cubic();
  const auto surface = bicubic();
  const ON_Ellipse ellipse(ON_xy_plane, 3, 2);
  double values[9];
  double sum = 0;

  const long before = allocationsSoFar();
  for (int k = -2; k <= 42; ++k) {  // From a little before the domains to a little beyond.
    const double s = k / 40.0;
    for (int derivatives = 0; derivatives <= 1; ++derivatives) {
      ASSERT_TRUE(curve->Evaluate(4 * s, derivatives, 3, values));
      sum += values[0];
      ASSERT_TRUE(surface->Evaluate(s, 2 * (1 - s), derivatives, 3, values));
      sum += values[2];
    }
    sum += curve->PointAt(4 * s).x + curve->DerivativeAt(4 * s).y;
    sum += surface->PointAt(s, 2 * s).z + ellipse.PointAt(6 * s).x;
  }
  EXPECT_EQ(allocationsSoFar() - before, 0);
  EXPECT_TRUE(std::isfinite(sum));
}

}  // namespace
}  // namespace flenvik::test
