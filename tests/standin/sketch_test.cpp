/*
 * Checks the spline and sketch functions against figures whose answers are known beforehand:
 * points on a circle of radius 100, a line of length 5 and small sketches with round sizes. The
 * spline tests turn points into segments or a trace and compare lengths and tangents, while the
 * others pass whole sketches to the SVG writer and to the measuring of extents.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "standin/document/svg.h"

namespace standin {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;

// Takes fractions of a full turn, so 0.25 gives the point (0, 100).
Polyline onCircle(const std::vector<double>& turns) {
  Polyline points;
  for (const double turn : turns) {
    points.push_back({100 * std::cos(kTurn * turn), 100 * std::sin(kTurn * turn)});
  }
  return points;
}

TEST(Spline, KeepsToACircleThroughUnevenAndRepeatedPoints) {
  const Polyline points = onCircle({0, 0, 1e-5, 0.03, 0.04, 0.07, 0.07, 0.07 + 1e-13, 0.1, 0.1001,
                                    0.13, 0.16, 0.19, 0.22, 0.25});
  const Polyline trace = traceSpline(points);
  EXPECT_EQ(trace.front(), points.front());
  EXPECT_EQ(trace.back(), points.back());
  for (const Point& point : trace) ASSERT_NEAR(norm(point), 100, 0.01);  // The chords: 0.44 off.
  EXPECT_NEAR(lengthOf(trace), 25 * kTurn, 0.002);
}

TEST(Spline, IsSmoothAcrossTheJointOfAClosedCurve) {
  // Turns 0 and 1 are the same point, so six points make five segments, and the modulo below
  // compares the last one with the first.
  const std::vector<Bezier> segments = splineThrough(onCircle({0, 0.1, 0.3, 0.45, 0.7, 1}));
  ASSERT_EQ(segments.size(), 5u);
  for (size_t i = 0; i < segments.size(); ++i) {
    const Bezier& next = segments[(i + 1) % segments.size()];
    EXPECT_LT(distance(unit(segments[i][3] - segments[i][2]), unit(next[1] - next[0])), 1e-9);
  }
}

TEST(Spline, NeedsTwoDistinctPoints) {
  EXPECT_TRUE(splineThrough({}).empty());
  EXPECT_TRUE(splineThrough({{1, 2}, {1, 2}}).empty());
  EXPECT_NEAR(lengthOf(traceSpline({{0, 0}, {3, 4}, {3, 4}})), 5, 1e-12);
}

TEST(Svg, ShowsTheSketchAtTrueScaleAndUnmirrored) {
  // The curves span 100 by 50 and get a margin of 2 all round. SVG counts y downwards, so (10, 0)
  // lands at (2, 50 - 0 + 2) = (2, 52).
  const Sketch sketch{.name = "a<b",
                      .splines = {{{10, 0}, {110, 0}}, {{110, 0}, {60, 25}, {10, 50}}}};
  const std::string svg = toSvg(sketch);
  for (const char* expected :
       {R"(width="104.00000mm" height="54.00000mm" viewBox="0 0 104.00000 54.00000")",
        "<title>a&lt;b</title>", R"(<path d="M 2.00000 52.00000 L 102.00000 52.00000"/>)",
        R"(<path d="M 102.00000 52.00000 C )", R"( 2.00000 2.00000"/>)"}) {
    EXPECT_NE(svg.find(expected), std::string::npos) << expected << '\n' << svg;
  }
  EXPECT_FALSE(writeSvg(sketch, testing::TempDir() + "no such folder/a.svg"));
}

TEST(Sketch, IsMeasuredInItsOwnPlane) {
  const Point corner{5, 6, 7};
  // These two are 300 and 30 long and perpendicular, as 2 + 2 - 4 = 0. The short one is drawn
  // first, yet the width has to be 300.
  const Point along = 100 * Point{1, 2, 2};
  const Point across = 10 * Point{2, 1, -2};
  const Extent extent = extentOf({.name = "",
                                  .splines = {{corner, corner + across},
                                              {corner + across, corner + across + along},
                                              {corner + across + along, corner + along}}});
  EXPECT_NEAR(extent.width(), 300, 1e-9);
  EXPECT_NEAR(extent.height(), 30, 1e-9);
}

}  // namespace
}  // namespace standin
