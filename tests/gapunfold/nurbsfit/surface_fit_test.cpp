/*
 * Fits surfaces through grids of points with N_FitPtsNormals and judges them with Open CASCADE, so
 * that the library is not checked by its own evaluator. A grid supplies the row table that the
 * call takes, and the fixture's `fit` writes the result to its one shared `out`. The helpers that
 * convert, parametrise and compare all read that member, so they mean something only after a fit
 * that succeeded, and they speak of the latest one. The tests go from exact interpolation and
 * knots, through accuracy between the points, seams and given normals, to reported errors and
 * refused allocations.
 */
#include "gapunfold/nurbsfit/surface_fit.h"

#include <Geom_BSplineSurface.hxx>
#include <cmath>
#include <set>

#include "gapunfold/nurbsfit/fit_fixture.h"

namespace flenvik::test {
namespace {

constexpr short kSchemes[] = {kTangentsFromSteps, kTangentsFromTurning};

// Serves data points and control points alike. The weight of a control point is dropped, which is
// right only for a surface without weights.
gp_Pnt toKernel(const auto& point) { return {point.x, point.y, point.z}; }

/// Points with a row table, outside the library's memory.
struct Grid {
  Grid(int n, int m, const std::function<Pt(int, int)>& pointAt) : n(n), m(m) {
    for (int k = 0; k <= n; ++k) {
      for (int l = 0; l <= m; ++l) points.push_back(pointAt(k, l));
    }
    // Row pointers are taken only once all points are in, because push_back may move the storage.
    // With m = 2 the rows start at points 0, 3 and 6. A copied grid would still point into the
    // points of its source.
    for (std::size_t k = 0; k < points.size(); k += m + 1) rows.push_back(&points[k]);
  }

  // The highest indices, not counts: there are (n + 1) * (m + 1) points.
  int n, m;
  std::vector<Pt> points;
  std::vector<Pt*> rows;
};

// The mixed derivative varies over the square, so a fit that gets the twists wrong shows in the
// accuracy test.
double hill(double x, double y) { return 0.3 * std::sin(1.5 * x + y) + 0.4 * x * y; }

/// Unevenly spaced over the unit square.
Grid hillGrid(int n, int m) {
  // The sine terms shift a point by at most a quarter of a step, so neighbours stay at least half
  // a step apart and never coincide.
  return Grid(n, m, [=](int k, int l) {
    const double x = (k + 0.25 * std::sin(2.0 * k)) / n;
    const double y = (l + 0.25 * std::sin(3.0 * l)) / m;
    return Pt{x, y, hill(x, y)};
  });
}

class SurfaceFit : public FitFixture {
 protected:
  short fit(Grid& grid, short scheme, Pt** normals = nullptr) {
    QKInitSurface(&out);
    return N_FitPtsNormals(grid.rows.data(), normals, grid.n, grid.m, scheme, &out, &context);
  }

  /// The result in the hands of an independent evaluator.
  Geom_BSplineSurface judged() const {
    // The array bounds start at 0 to match the indices of the net. Open CASCADE takes each
    // distinct knot once with its multiplicity, hence DistinctKnots.
    TColgp_Array2OfPnt poles(0, out.net->n, 0, out.net->m);
    for (int i = 0; i <= out.net->n; ++i) {
      for (int j = 0; j <= out.net->m; ++j) poles(i, j) = toKernel(out.net->Pw[i][j]);
    }
    const DistinctKnots u(*out.U), v(*out.V);
    return {poles, u.values, v.values, u.multiplicities, v.multiplicities, out.p, out.q};
  }

  /// The parameters of data point (k, l).
  double u(int k) const { return out.U->U[2 * k + 2]; }
  // Four equal knots lead, then each inner data point has a pair. With m = 3, l = 1 reads index 4,
  // which is the first knot of its pair, and l = 3 reads index 8, the first of the closing four.
  double v(int l) const { return out.V->U[2 * l + 2]; }

  // The ASSERT ends only this helper at the first point that is off; the calling test goes on.
  void expectThrough(const Grid& grid) const {
    const Geom_BSplineSurface surface = judged();
    for (int k = 0; k <= grid.n; ++k) {
      for (int l = 0; l <= grid.m; ++l) {
        ASSERT_LT(surface.Value(u(k), v(l)).Distance(toKernel(grid.rows[k][l])), 1e-12)
            << k << ", " << l;
      }
    }
  }

  NSurface out{};
};

TEST_F(SurfaceFit, PassesThroughEveryPoint) {
  for (const short scheme : kSchemes) {
    // Two steps each way is the smallest grid here; a single step is refused in the input test.
    // Unequal counts reveal swapped directions.
    for (const auto& [n, m] : {std::pair{2, 2}, {3, 7}, {100, 100}}) {
      Grid grid = hillGrid(n, m);
      ASSERT_EQ(fit(grid, scheme), kSuccess);
      // Two control points for each data point, and four more knots than control points, as a
      // cubic needs. For m = 7 that makes 16 control points and 20 knots, the last at index 19.
      EXPECT_EQ(out.net->n, 2 * n + 1);
      EXPECT_EQ(out.V->m, 2 * m + 5);
      EXPECT_EQ(out.net->Pw[1][2].w, kNoWeight);
      expectThrough(grid);
    }
  }
  EXPECT_EQ(takeReports(), Reports{});
}

TEST_F(SurfaceFit, AnEvenPlanarGridGetsEvenKnotsAndStaysInItsPlane) {
  // The plane x + 2y + 2z = 3, with its points 2 apart along the grid's rows and 1 along its
  // columns.
  const auto inPlane = [](double a, double b) { return Pt{a, b, (3 - a - 2 * b) / 2}; };
  Grid grid(4, 3, [&](int k, int l) { return inPlane(2.0 * k, 1.0 * l); });
  // Equal steps between the points put the inner knots at quarters and at thirds, each one
  // doubled.
  const std::vector<double> expected[] = {
      {0, 0, 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75, 0.75, 1, 1, 1, 1},
      {0, 0, 0, 0, 1 / 3.0, 1 / 3.0, 2 / 3.0, 2 / 3.0, 1, 1, 1, 1}};
  for (const short scheme : kSchemes) {
    SCOPED_TRACE(scheme);
    ASSERT_EQ(fit(grid, scheme), kSuccess);
    const KnotVector* knots[] = {out.U, out.V};
    for (int direction = 0; direction < 2; ++direction) {
      // Must be fatal: the loop below indexes `expected` by the number of knots and would run past
      // its end.
      ASSERT_EQ(knots[direction]->m + 1, std::ssize(expected[direction]));
      for (int i = 0; i <= knots[direction]->m; ++i) {
        EXPECT_NEAR(knots[direction]->U[i], expected[direction][i], 1e-15)
            << direction << ", " << i;
      }
    }
    // The surface lies in the convex hull of its control points, so it is flat throughout if they
    // all are in the plane.
    for (int i = 0; i <= out.net->n; ++i) {
      for (int j = 0; j <= out.net->m; ++j) {
        const CPt& point = out.net->Pw[i][j];
        EXPECT_NEAR(point.x + 2 * point.y + 2 * point.z, 3, 1e-12) << i << ", " << j;
      }
    }
    expectThrough(grid);
  }
}

TEST_F(SurfaceFit, FollowsASmoothSurfaceBetweenThePoints) {
  Grid grid = hillGrid(20, 16);
  // Without twists the first scheme is 1.5e-5 off. The second ignores the uneven spacing.
  for (const auto& [scheme, bound] :
       {std::pair{kTangentsFromSteps, 1e-5}, {kTangentsFromTurning, 3e-4}}) {
    ASSERT_EQ(fit(grid, scheme), kSuccess);
    const Geom_BSplineSurface surface = judged();
    double worst = 0;
    // Cells along the rim are left out: with n = 20, k runs from 1 to 18. The bounds hold for the
    // inner cells only.
    for (int k = 1; k + 1 < grid.n; ++k) {
      for (int l = 1; l + 1 < grid.m; ++l) {
        const gp_Pnt p =
            surface.Value(std::lerp(u(k), u(k + 1), 0.3), std::lerp(v(l), v(l + 1), 0.3));
        // The height is compared at the x and y that the surface itself gives, so the
        // parametrisation does not count as an error.
        worst = std::max(worst, std::abs(p.Z() - hill(p.X(), p.Y())));
      }
    }
    EXPECT_LT(worst, bound) << "scheme " << scheme;
  }
}

TEST_F(SurfaceFit, TangentsFromTurningKeepFlatPartsFlatBesideAStep) {
  // The height jumps between k = 3 and k = 4. The two cells checked are the ones right beside the
  // jump, where a tangent that took notice of it would lift the surface off its level.
  Grid grid(7, 2, [](int k, int l) { return Pt{1.0 * k, 1.0 * l, k > 3 ? 1.0 : 0.0}; });
  ASSERT_EQ(fit(grid, kTangentsFromTurning), kSuccess);
  EXPECT_NEAR(judged().Value((u(2) + u(3)) / 2, 0.3).Z(), 0, 1e-14);
  EXPECT_NEAR(judged().Value((u(4) + u(5)) / 2, 0.3).Z(), 1, 1e-14);
}

TEST_F(SurfaceFit, AClosedGridHasNoKinkAtItsSeam) {
  const auto onTube = [](int around, int along) {
    return Pt{std::cos(around * M_PI / 4), std::sin(around * M_PI / 4), 1.0 * along};
  };
  // Eight steps of 45 degrees bring the last row back to the first, though only to within
  // rounding: the sine of the last angle is about -2.4e-16, not 0.
  Grid closedInU(8, 2, onTube);
  Grid closedInV(2, 8, [&](int k, int l) { return onTube(l, k); });
  for (const short scheme : kSchemes) {
    for (const double seam : {0.0, 1.0}) {
      ASSERT_EQ(fit(closedInU, scheme), kSuccess);
      // The circle's tangent at (1, 0) points along y, and both ends of the domain must give it. A
      // direction taken from the first chord alone would lean by 22.5 degrees.
      EXPECT_LT(judged().DN(seam, 0.4, 1, 0).Angle({0, 1, 0}), 1e-12);
      ASSERT_EQ(fit(closedInV, scheme), kSuccess);
      EXPECT_LT(judged().DN(0.4, seam, 0, 1).Angle({0, 1, 0}), 1e-12);
    }
  }
}

TEST_F(SurfaceFit, TakesTheGivenNormals) {
  Grid grid = hillGrid(3, 4);
  Grid normals(3, 4, [](int k, int l) { return Pt{0.2 * k - 0.4, -0.1 * l, 2}; });
  // A zero normal gives no direction, yet the fit must succeed and pass through the point. The dot
  // products below are 0 here whatever the tangents are.
  normals.rows[2][2] = {0, 0, 0};
  ASSERT_EQ(fit(grid, kTangentsFromTurning, normals.rows.data()), kSuccess);
  expectThrough(grid);

  const Geom_BSplineSurface surface = judged();
  for (int k = 0; k <= grid.n; ++k) {
    for (int l = 0; l <= grid.m; ++l) {
      const gp_Vec normal(toKernel(normals.rows[k][l]).XYZ());
      EXPECT_NEAR(surface.DN(u(k), v(l), 1, 0).Dot(normal), 0, 1e-12) << k << ", " << l;
      EXPECT_NEAR(surface.DN(u(k), v(l), 0, 1).Dot(normal), 0, 1e-12) << k << ", " << l;
    }
  }
}

TEST_F(SurfaceFit, ReportsWhatIsWrongWithItsInput) {
  const Reports unsafe{{11, "N_FitPtsNormals"}};
  const Reports::value_type zeroTangent{17, "MathBasicVectorNormalizeRef"};
  // Each grid has three columns, so the last case reports its zero vector three times, once per
  // column, and still succeeds. The case that doubles back fails with a single report.
  const struct {
    const char* name;
    std::vector<double> rowsAt;
    short scheme, result;
    Reports reports;
  } cases[] = {
      {"unknown scheme", {0, 1, 2}, 3, kFailure, {{13, "N_FitPtsNormals"}}},
      {"repeated row, by steps", {0, 1, 1, 2}, 1, kFailure, unsafe},
      {"repeated row, by turning", {0, 1, 1, 2}, 2, kFailure, unsafe},
      {"no length", {1, 1, 1}, 2, kFailure, unsafe},
      {"too few rows", {0, 1}, 2, kFailure, {}},
      {"doubles back", {0, 2, 4, 2, 1}, 2, kFailure, {zeroTangent}},
      {"end chord stands in", {0, 1, 4, 7}, 2, kSuccess, Reports(3, zeroTangent)},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.name);
    Grid grid(std::ssize(expected.rowsAt) - 1, 2, [&](int k, int l) {
      return Pt{expected.rowsAt[k], 1.0 * l, 0};
    });
    EXPECT_EQ(fit(grid, expected.scheme), expected.result);
    EXPECT_EQ(takeReports(), expected.reports);
  }
}

TEST_F(SurfaceFit, SurvivesRunningOutOfMemoryAnywhere) {
  Grid grid = hillGrid(3, 2);
  std::set<std::string> reporters;
  for (const Reports& reports : refuseEachAllocation([&] { return fit(grid, 2); })) {
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, 15);
    reporters.insert(reports[0].second);
  }
  // Comparing the whole set fails both when a kind of allocation is no longer reached and when a
  // new one appears.
  EXPECT_EQ(reporters,
            (std::set<std::string>{"QKAllocMemCNet", "QKAllocMemKnotVector", "QKAllocMemPt2dArray",
                                   "QKAllocMemCPt2dArray", "QKAllocMemReal1dArray"}));
}

}  // namespace
}  // namespace flenvik::test
