/*
 * Tests the pattern check itself, with patterns that must pass and with patterns spoilt in one
 * known way. Small helpers build curves in the XY plane, and check tilts them into space before it
 * compares them with the true pattern of a named shape. The spoilt patterns are chosen so that
 * some measures stay perfect while another gives the fault away, which shows that each measure is
 * needed.
 */
#include "support/pattern_check.h"

#include <functional>
#include <numbers>

#include "support/shapes.h"

namespace flenvik::test {
namespace {

using standin::Point;
using standin::Polyline;

constexpr double kPi = std::numbers::pi;
// Per cent for edges, total length and area, then millimetres of deviation. The closure gap and
// the overlap keep their default bounds.
constexpr Bounds kExact{0.001, 0.001, 0.001, 0.002};

// Gives 101 points with both ends included, so pieces that adjoin share their end point.
Polyline sampled(const std::function<Point(double)>& curve, double from, double to) {
  Polyline points;
  for (int i = 0; i <= 100; ++i) points.push_back(curve(from + (to - from) * i / 100));
  return points;
}

// A full turn ends where it began, up to rounding, and so forms an outline alone.
Polyline circle(const Point& centre, double radius, double angle = 2 * kPi) {
  return sampled(
      [&](double a) {
        return centre + radius * Point{std::cos(a), std::sin(a)};
      },
      0, angle);
}

std::vector<Polyline> sides(const Polyline& corners) {
  std::vector<Polyline> lines;
  for (size_t i = 0; i < corners.size(); ++i) {
    lines.push_back({corners[i], corners[(i + 1) % corners.size()]});
  }
  return lines;
}

// Draws the bottom, right, top and left side in this order. Tests below alter single curves by
// these indices.
std::vector<Polyline> box(double left, double right, double top = 200) {
  return sides({{left, 0}, {right, 0}, {right, top}, {left, top}});
}

// The order of the operands is the order of drawing, which decides how curves are chained and
// which are neighbours.
std::vector<Polyline> operator+(std::vector<Polyline> a, const std::vector<Polyline>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

/// Checks the curves, drawn in a plane askew in space, as the pattern of some faces.
PatternReport check(std::vector<Polyline> curves, const char* shape, const std::vector<int>& faces,
                    SharedEdges sharedEdges = SharedEdges::kLeftOut) {
  for (Polyline& curve : curves) {
    for (Point& p : curve) {
      // The three vectors are perpendicular and 3 long, so after the division every length is kept
      // and the check has to find the plane by itself.
      p = Point{70, -20, 300} +
          (p.x * Point{1, 2, 2} + p.y * Point{2, 1, -2} + p.z * Point{-2, 2, -1}) / 3;
    }
  }
  return checkPattern({.name = "", .splines = curves},
                      truePattern(*makeShape(shape), faces, sharedEdges));
}

/// The mitred tube, cut open at `cut` radians from its seam, so that both rims are split.
std::vector<Polyline> mitredTube(double cut) {
  // Unrolled at radius 200, the slanted rim becomes a wave. Its amplitude is 200 * 0.5 / cos(30°)
  // = 115.5, so the height runs from 184.5 to 415.5.
  const auto top = [](double a) {
    return Point{200 * a, 300 - 200 * (0.3 * std::cos(a) + 0.4 * std::sin(a)) / std::cos(kPi / 6)};
  };
  const auto bottom = [](double a) { return Point{200 * a, 0}; };
  const double end = cut + 2 * kPi;
  // The two pieces of a rim stand next to each other, because the check merges neighbours only.
  // With a cut at 1.9 the bottom pieces measure 380 and 876.6, together 400 pi.
  return {sampled(top, 2 * kPi, end),    sampled(top, cut, 2 * kPi), sampled(bottom, 2 * kPi, end),
          sampled(bottom, cut, 2 * kPi), {bottom(cut), top(cut)},    {bottom(end), top(end)}};
}

TEST(PatternCheck, PassesPatternsWorkedOutByHand) {
  const std::vector<Polyline> hole{circle({-220, 80}, 30)};
  // The plate is 200 high, so heights of 80 and 120 mirror each other about its middle. A pattern
  // that is turned over has to pass as well.
  const std::vector<Polyline> mirroredHole{circle({-220, 120}, 30)};
  const std::vector<Polyline> ring{circle({}, 200), circle({}, 80)};
  const double bend = 40 * kPi;
  // Arcs of 43 and 4 degrees at radius 200 keep their lengths when laid flat: 150.1 for a panel
  // and 14.0 for the gap.
  const double panel = 200 * 43 * kPi / 180;
  const double gap = 200 * 4 * kPi / 180;
  const struct {
    const char* shape;
    std::vector<int> faces;
    SharedEdges sharedEdges;
    std::vector<Polyline> curves;
    std::ptrdiff_t outlines;
  } cases[] = {
      {"plate with hole", {1}, SharedEdges::kLeftOut, box(-300, 0) + hole, 2},
      {"plate with hole", {1}, SharedEdges::kLeftOut, mirroredHole + box(-300, 0), 2},
      {"tube", {1}, SharedEdges::kLeftOut, box(0, 400 * kPi, 300), 1},
      {"mitred tube", {1}, SharedEdges::kLeftOut, mitredTube(1.9), 1},
      {"cone",
       {1},
       SharedEdges::kLeftOut,
       {circle({}, 400, kPi), {{}, {400, 0}}, {{-400, 0}, {}}},
       1},
      {"angled plates",
       {1, 2},
       SharedEdges::kLeftOut,
       sides({{0, 0}, {300, 0}, {600, 0}, {600, 200}, {300, 200}, {0, 200}}),
       1},
      {"bent sheet",
       {1, 2, 3},
       SharedEdges::kDrawnTwice,
       box(-300, 0) + hole + box(0, bend) + box(bend, bend + 150),
       4},
      {"skewed plates",
       {1, 2},
       SharedEdges::kDrawnTwice,
       sides({{0, 0}, {0, 200}, {-150, 520}, {-150, 320}}) +
           sides({{0, 0}, {100, -260}, {100, -90}, {0, 200}}),
       2},
      {"disc in ring", {1, 2}, SharedEdges::kLeftOut, ring, 2},
      {"disc in ring",
       {1, 2},
       SharedEdges::kDrawnTwice,
       ring + std::vector<Polyline>{circle({}, 80)},
       3},
      {"plates with gap", {1, 2}, SharedEdges::kLeftOut, box(0, 300) + box(320, 620), 2},
      {"cylinder panels with gap",
       {1, 2},
       SharedEdges::kLeftOut,
       box(-panel, 0, 300) + box(gap, gap + panel, 300),
       2},
  };
  for (const auto& row : cases) {
    const PatternReport report = check(row.curves, row.shape, row.faces, row.sharedEdges);
    EXPECT_TRUE(meets(report, kExact)) << row.shape;
    EXPECT_EQ(report.outlines, row.outlines) << row.shape;
  }
}

// The outline comes from the faces' parameters and the lengths and the area from the kernel's
// integrals in space, so they agree only if the development is right.
TEST(PatternCheck, ExactOutlinesHaveTheLengthsAndAreasOfTheirFaces) {
  for (const char* name : {"cone panel in two", "wave in two", "flap inside L", "two half tubes"}) {
    const TruePattern truth = truePattern(*makeShape(name), {1, 2}, SharedEdges::kDrawnTwice);
    EXPECT_TRUE(meets(checkPattern({.name = "", .splines = truth.outline}, truth), kExact)) << name;
    EXPECT_TRUE(truth.developable) << name;
  }
  // A saddle cannot be flattened without stretching, so there is no exact outline to compare with.
  const TruePattern saddle = truePattern(*makeShape("saddle"), {1});
  EXPECT_TRUE(saddle.outline.empty());
  EXPECT_FALSE(saddle.developable);
}

TEST(PatternCheck, CatchesAnOpenOutline) {
  std::vector<Polyline> curves = box(0, 300);
  // This is the end of the top side at the upper left corner. The shift is ten times the default
  // bound for the closure gap.
  curves[2].back().x += 0.01;
  const PatternReport report = check(curves, "two plates", {1});
  EXPECT_NEAR(report.closureGap, 0.01, 1e-9);
  EXPECT_FALSE(meets(report, {}));

  // Without the left side three curves face four edges, which no merging can match.
  curves.pop_back();
  EXPECT_EQ(check(curves, "two plates", {1}).edgeError, kUnbounded);
}

TEST(PatternCheck, CatchesAStretchedOutline) {
  const PatternReport report = check(box(0, 303), "two plates", {1});
  // One pair of sides is 303 instead of 300, which is 1 %. The total is 1006 instead of 1000, and
  // the best fit shares the 3 mm between both ends.
  EXPECT_NEAR(report.edgeError, 1, 1e-6);
  EXPECT_NEAR(report.lengthError, 0.6, 1e-6);
  EXPECT_NEAR(report.areaError, 1, 1e-6);
  EXPECT_NEAR(report.deviation.value_or(0), 1.5, 0.05);
  EXPECT_TRUE(meets(report, {1.1, 0.7, 1.1, 1.6}));
  // Each row sets one error bound just below the measured value and leaves the other errors open,
  // so that bound alone has to reject the pattern.
  for (const Bounds& tight : {Bounds{.edgeError = 0.9}, Bounds{.lengthError = 0.5},
                              Bounds{.areaError = 0.9}, Bounds{.deviation = 1.4}}) {
    EXPECT_FALSE(meets(report, tight));
  }
}

TEST(PatternCheck, CatchesFoldsThatKeepEveryLength) {
  // One half of the plate is turned over its diagonal.
  const PatternReport turned =
      check(sides({{0, 0}, {300, 0}, {300, 200}, {2400.0 / 13, -1000.0 / 13}}), "two plates", {1});
  // The reflected corner is still 200 and 300 from its neighbours, but the side from (300, 200) to
  // it now crosses the bottom side.
  EXPECT_LT(turned.edgeError, 1e-6);
  EXPECT_EQ(turned.selfCrossings, 1);
  EXPECT_FALSE(meets(turned, {}));

  const PatternReport stacked = check(sides({{0, 0}, {0, 200}, {-150, 520}, {-150, 320}}) +
                                          sides({{0, 0}, {-100, -260}, {-100, -90}, {0, 200}}),
                                      "skewed plates", {1, 2}, SharedEdges::kDrawnTwice);
  EXPECT_LT(stacked.edgeError + stacked.areaError, 1e-6);
  // Both plates lie left of their common side, which is 200 long. Over it the edges y = 32/15 u
  // and y = 200 - 2.9 u meet at u = 39.7, so the shared triangle has an area of 3974, or 8.19 % of
  // 48500.
  EXPECT_NEAR(stacked.overlap, 100 * 0.5 * 200 * 200 / (2.9 + 32.0 / 15) / 48500, 0.05);
  EXPECT_FALSE(meets(stacked, {}));
}

TEST(PatternCheck, CatchesAMisplacedHoleAndAWrongGap) {
  const PatternReport hole =
      check(box(-300, 0) + std::vector<Polyline>{circle({-215, 80}, 30)}, "plate with hole", {1});
  // Moving the hole by 5 mm changes no length and no area, so these three bounds still hold and
  // the deviation has to show it.
  EXPECT_TRUE(meets(hole, {0.001, 0.001, 0.001}));
  EXPECT_GT(hole.deviation, 2.5);
  // The gap is 1 mm too wide, and the best fit leaves about half of that on either side.
  EXPECT_GT(check(box(0, 300) + box(321, 621), "plates with gap", {1, 2}).deviation, 0.49);
}

TEST(PatternCheck, RefusesWhatIsNoFlatPattern) {
  std::vector<Polyline> bent = box(0, 300);
  // Both curves at this corner are lifted together, so no gap opens and the flatness has to show
  // the fault.
  bent[0].back().z = bent[1].front().z = 0.1;
  std::vector<Polyline> notFinite = box(0, 300);
  notFinite[1].back().x = std::nan("");
  for (const std::vector<Polyline>& curves : {bent, notFinite, {}}) {
    // The default bounds leave the edge, length and area errors open, so the rejection does not
    // rest on them.
    EXPECT_FALSE(meets(check(curves, "two plates", {1}), {}));
  }
}

}  // namespace
}  // namespace flenvik::test
