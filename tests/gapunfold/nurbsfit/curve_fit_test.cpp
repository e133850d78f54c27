#include "gapunfold/nurbsfit/curve_fit.h"

#include <Geom_BSplineCurve.hxx>
#include <algorithm>
#include <array>
#include <cmath>

#include "gapunfold/nurbsfit/basis.h"
#include "gapunfold/nurbsfit/fit_fixture.h"

namespace flenvik::test {
namespace {

constexpr Pt kStart[] = {{}, {1, 4, 2}, {-9, 2, 0}, {5, -20, 3}};
constexpr Pt kEnd[] = {{}, {3, -2, 1}, {4, 8, -1}, {-10, 7, 30}};

gp_XYZ toKernel(const auto& point) { return {point.x, point.y, point.z}; }

std::vector<Pt> unevenHelix(int n) {
  std::vector<Pt> points;
  for (int i = 0; i <= n; ++i) {
    const double t = 5 * (i + 0.3 * std::sin(2.0 * i)) / n;
    points.push_back({std::cos(t), std::sin(t), 0.3 * t});
  }
  return points;
}

void expectValues(const double* actual, const std::vector<double>& expected) {
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
}

class CurveFit : public FitFixture {
 protected:
  short fit(const std::vector<Pt>& Q, short p, int k, int l, short method = kChordLength) {
    QKInitCurve(&out);
    return N_FITGCH(Q.data(), std::ssize(Q) - 1, p, kStart, k, kEnd, l, method, &out, &context);
  }

  /// The result in the hands of an independent evaluator.
  Geom_BSplineCurve judged() const {
    TColgp_Array1OfPnt poles(0, out.pol->n);
    for (int i = 0; i <= out.pol->n; ++i) poles(i) = toKernel(out.pol->Pw[i]);
    const DistinctKnots knots(*out.U);
    return {poles, knots.values, knots.multiplicities, out.p};
  }

  NCurve out{};
};

TEST_F(CurveFit, MeetsItsPointsAndEndDerivatives) {
  const struct {
    int n;
    short p;
    int k, l;
  } cases[] = {{1, 1, 0, 0}, {6, 1, 0, 0}, {6, 2, 1, 0}, {9, 3, 0, 0},  {9, 3, 1, 1},
               {1, 3, 1, 1}, {9, 3, 0, 2}, {8, 5, 3, 2}, {25, 17, 0, 0}};
  for (const auto& [n, p, k, l] : cases) {
    for (const short method : {kUniform, kChordLength, kCentripetal}) {
      SCOPED_TRACE(testing::Message() << "n " << n << ", p " << p << ", method " << method);
      const std::vector<Pt> Q = unevenHelix(n);
      std::vector<double> u(n + 1);
      ASSERT_EQ(fitParameters(Q.data(), n, kPtRecords, method, u.data()), kSuccess);
      ASSERT_EQ(fit(Q, p, k, l, method), kSuccess);

      const Geom_BSplineCurve curve = judged();
      for (int i = 0; i <= n; ++i) EXPECT_LT(curve.Value(u[i]).Distance(toKernel(Q[i])), 1e-9);
      for (int j = 1; j <= k; ++j) {
        EXPECT_LT((curve.DN(0, j) - toKernel(kStart[j])).Magnitude(), 1e-8);
      }
      for (int j = 1; j <= l; ++j) {
        EXPECT_LT((curve.DN(1, j) - toKernel(kEnd[j])).Magnitude(), 1e-8);
      }
      EXPECT_EQ(out.pol->Pw[0].w, 1);
    }
  }
}

TEST_F(CurveFit, RefusesWhatItCannotFitWithoutAReport) {
  const std::vector<Pt> helix = unevenHelix(25);
  EXPECT_EQ(fit(helix, 18, 0, 0), kFailure);
  EXPECT_EQ(fit(helix, 0, 0, 0), kFailure);
  EXPECT_EQ(fit(helix, 3, 3, 0), kFailure);
  EXPECT_EQ(fit(helix, 3, 0, -1), kFailure);
  EXPECT_EQ(fit(helix, 3, 0, 0, 4), kFailure);
  EXPECT_EQ(fit(unevenHelix(2), 3, 0, 0), kFailure);
  EXPECT_EQ(fit({{1, 2, 3}}, 2, 1, 1, kUniform), kFailure);
  EXPECT_EQ(fit(std::vector<Pt>(5, {1, 2, 3}), 3, 0, 0), kFailure);

  for (const short p : {2, 3}) {
    for (int repeated = 0; repeated < 6; ++repeated) {
      std::vector<Pt> Q = unevenHelix(6);
      Q[repeated + 1] = Q[repeated];
      EXPECT_EQ(fit(Q, p, 0, 0), kFailure) << "degree " << p << ", point " << repeated;
    }
  }
  EXPECT_EQ(takeReports(), Reports{});
}

TEST_F(CurveFit, ReusesACurveButNeverEnlargesIt) {
  const std::vector<Pt> Q = unevenHelix(9);
  ASSERT_EQ(fit(unevenHelix(8), 3, 0, 0), kSuccess);
  const int blocks = liveBlocks();
  EXPECT_EQ(N_FITGCH(Q.data(), 9, 3, nullptr, 0, nullptr, 0, kUniform, &out, &context), kFailure);
  ASSERT_EQ(N_FITGCH(Q.data(), 5, 2, nullptr, 0, nullptr, 0, kUniform, &out, &context), kSuccess);
  EXPECT_LT(judged().Value(0.4).Distance(toKernel(Q[2])), 1e-12);
  EXPECT_EQ(liveBlocks(), blocks);
}

TEST_F(CurveFit, SurvivesRunningOutOfMemoryAnywhere) {
  for (const Reports& reports :
       refuseEachAllocation([&] { return fit(unevenHelix(5), 3, 1, 2); })) {
    EXPECT_EQ(reports, Reports{});
  }
}

TEST_F(CurveFit, ParametersAndKnotsFollowTheirMethods) {
  const Pt points[] = {{0, 0, 0}, {0, 0, 1}, {0, 9, 1}};
  const CPt controlPoints[] = {{0, 0, 0, 1}, {1, 0, 50, 2}, {1, 3, 0, 3}};
  double u[3];
  ASSERT_EQ(fitParameters(points, 2, kPtRecords, kChordLength, u), kSuccess);
  expectValues(u, {0, 0.1, 1});
  ASSERT_EQ(fitParameters(points, 2, kPtRecords, kCentripetal, u), kSuccess);
  expectValues(u, {0, 0.25, 1});
  ASSERT_EQ(fitParameters(controlPoints, 2, kCPtRecords, kChordLength, u), kSuccess);
  expectValues(u, {0, 0.25, 1});
  EXPECT_EQ(fitParameters(points, 2, 3, kChordLength, u), kFailure);
  const Pt repeated[3] = {};
  EXPECT_EQ(fitParameters(repeated, 2, kPtRecords, kChordLength, u), kFailure);

  const double parameters[] = {0, 0.1, 0.2, 0.6, 1};
  double values[10];
  KnotVector knots{0, values};
  averagedKnots(parameters, 4, 3, 1, 0, &knots);
  EXPECT_EQ(knots.m, 9);
  expectValues(values, {0, 0, 0, 0, 0.1, 0.3, 1, 1, 1, 1});
}

TEST_F(CurveFit, FindsTheSpanOnEitherSideOfAKnot) {
  double values[] = {0, 0, 0, 1, 2, 2, 3, 3, 3};
  const KnotVector knots{8, values};
  constexpr int kNone = -1;
  const struct {
    double u;
    int after, before;
  } cases[] = {{0, 2, 2}, {1, 3, 2},          {1.5, 3, 3},         {2, 5, 3},
               {3, 5, 5}, {-1, kNone, kNone}, {3.1, kNone, kNone}, {NAN, kNone, kNone}};
  const auto spanOf = [&](double u, short mode) {
    int span = 0;
    return N_KNTFSP(&knots, 2, u, mode, &span) == kSuccess ? span : kNone;
  };
  for (const auto& [u, after, before] : cases) {
    EXPECT_EQ(spanOf(u, kSpanAfterKnot), after) << u;
    EXPECT_EQ(spanOf(u, kSpanBeforeKnot), before) << u;
  }
  EXPECT_EQ(spanOf(1, 3), kNone);

  values[0] = -2;  // Within the knots, but outside the domain.
  EXPECT_EQ(spanOf(-1, kSpanAfterKnot), kNone);
}

TEST_F(CurveFit, BasisFunctionsOfOneSpanAreBernsteinPolynomials) {
  double values[] = {0, 0, 0, 1, 1, 1};
  const KnotVector knots{5, values};
  double** ders = S_GETR2D(3, 2, &context);
  int span = 0;
  ASSERT_EQ(basisFunctionDerivatives(&knots, 2, 0.25, kSpanAfterKnot, 3, ders, &span), kSuccess);
  expectValues(ders[0], {0.5625, 0.375, 0.0625, -1.5, 1, 0.5, 2, -4, 2, 0, 0, 0});

  std::vector<double> tooMany(38, 0.0);
  std::fill(tooMany.begin() + 19, tooMany.end(), 1.0);
  const KnotVector ofDegree18{37, tooMany.data()};
  double N[18];
  EXPECT_EQ(basisFunctions(&ofDegree18, 18, 0.5, kSpanAfterKnot, N, &span), kFailure);
}

TEST_F(CurveFit, SolvesAFullSystemForBothKindsOfRecord) {
  double a[3][3] = {{4, 1, 2}, {2, 5, 1}, {1, 3, 6}};
  double* rows[] = {a[0], a[1], a[2]};
  NMatrix matrix{2, 2, rows, kFullMatrix, 0};
  // The matrix itself as right-hand sides gives the identity; the row sums give ones.
  const Pt points[] = {{4, 1, 2}, {2, 5, 1}, {1, 3, 6}};
  const CPt weighted[] = {{4, 1, 2, 14}, {2, 5, 1, 16}, {1, 3, 6, 20}};
  ASSERT_EQ(M_LUDCMP(&matrix), kSuccess);

  for (const short kind : {kPtRecords, kCPtRecords}) {
    CPt x[3];
    const void* rightSides = kind == kPtRecords ? static_cast<const void*>(points) : weighted;
    ASSERT_EQ(M_FORBAC(&matrix, rightSides, kind, x, &context), kSuccess);
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(toKernel(x[i]).IsEqual(gp_XYZ(i == 0, i == 1, i == 2), 1e-14));
      EXPECT_NEAR(x[i].w, kind == kPtRecords ? 1 : 2, 1e-14);
    }
    EXPECT_EQ(liveBlocks(), 0);
  }
}

TEST_F(CurveFit, RefusesMatricesThatItCannotFactor) {
  const auto factor = [](std::array<double, 4> a, int cols, int kind) {
    double* rows[] = {&a[0], &a[2]};
    NMatrix matrix{1, cols, rows, kind, 0};
    return M_LUDCMP(&matrix);
  };
  EXPECT_EQ(factor({1e-10, 1, 1, 1}, 1, kFullMatrix), kFailure);
  EXPECT_EQ(factor({1, 2, 2, 4}, 1, kFullMatrix), kFailure);  // The last pivot is zero.
  EXPECT_EQ(factor({1, 0, 0, 1}, 0, kFullMatrix), kFailure);
  EXPECT_EQ(factor({1, 0, 0, 1}, 1, 2), kFailure);

  double zero = 0;
  double* row = &zero;
  const NMatrix singular{0, 0, &row, kFullMatrix, 0};
  CPt solution;
  EXPECT_EQ(M_FORBAC(&singular, &kStart[1], kPtRecords, &solution, &context), kFailure);
}

}  // namespace
}  // namespace flenvik::test
