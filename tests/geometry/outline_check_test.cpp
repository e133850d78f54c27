#include "geometry/outline_check.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "geometry/outline_area.h"

namespace flenvik {
namespace {

using Curves = std::vector<Polyline>;

ON_3dPoint at(double x, double y) { return ON_3dPoint(x, y, 0); }

/// The sides of a polygon, each a curve of its own, as the commands draw a face's edges.
Curves sides(const Polyline& corners) {
  Curves curves;
  for (size_t i = 0; i < corners.size(); ++i) {
    curves.push_back({corners[i], corners[(i + 1) % corners.size()]});
  }
  return curves;
}

Polyline square(double x, double y, double size) {
  return {at(x, y), at(x + size, y), at(x + size, y + size), at(x, y + size)};
}

Curves operator+(Curves first, const Curves& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

/// Turns the pattern out of the XY plane, as the ruled command places it.
Curves tilted(Curves curves) {
  const ON_3dVector x = unitized(ON_3dVector(1, 2, 0.5));
  const ON_3dVector y = unitized(ON_CrossProduct(ON_3dVector(0.3, -1, 0.2), x));
  const ON_Xform turn(ON_3dPoint(0.3, -0.2, 0.1), x, y, ON_CrossProduct(x, y));
  for (Polyline& curve : curves) transformPoints(curve, turn);
  return curves;
}

/// A base line and, over it, a curve whose points dip to `height` above its middle.
Curves dip(double height) {
  return {{at(0, 0), at(0.1, 0)},
          {at(0.1, 0), at(0.1, 0.02), at(0.05, height), at(0.049, 0.02), at(0, 0.02), at(0, 0)}};
}

/// A triangle whose second curve leaves the first corner along the base, then turns up sharply:
/// the curve through its points dips below the base beside the corner, by far less than the
/// outline's tolerance.
Curves hook() {
  return {{at(0, 0), at(0.1, 0)},
          {at(0, 0), at(0.0005, 0.000001), at(0.0006, 0.001), at(0.001, 0.05), at(0.1, 0)}};
}

/// A circle of 32 points round the middle of the square of side 0.1, its last point its first.
Polyline circle(double radius) {
  Polyline points;
  for (int i = 0; i <= 32; ++i) {
    const double angle = 2 * ON_PI * (i % 32) / 32;
    points.push_back(at(0.05 + radius * std::cos(angle), 0.05 + radius * std::sin(angle)));
  }
  return points;
}

Curves scaled(Curves curves, double scale) {
  for (Polyline& curve : curves) {
    for (ON_3dPoint& point : curve) point = point * scale;
  }
  return curves;
}

TEST(OutlineCheck, RefusesOpenCrossingAndStrayLoopsAtAnySize) {
  // The squares' side is 0.1, so that the tolerance is more than a hundred-thousandth of it.
  const double kNearlyMet = 0.2 * kOutlineShare * 0.1;
  Curves nearlyClosed = sides(square(0, 0, 0.1));
  nearlyClosed[1].front().y += kNearlyMet;
  Curves open = sides(square(0, 0, 0.1));
  open[1].front().y += 0.001;
  // A copy of the shared side, as the other piece maps it: off by less than the tolerance.
  Curves twin = sides(square(0.1, 0, 0.1));
  twin[3] = {at(0.1, 0.1 + kNearlyMet), at(0.1 + kNearlyMet, 0)};

  const struct {
    std::string name;
    Curves curves;
    OutlineFault asOnePiece;
    OutlineFault sideBySide;
  } cases[] = {
      {"closed", sides(square(0, 0, 0.1)), OutlineFault::kNone, OutlineFault::kNone},
      {"closed within the tolerance", nearlyClosed, OutlineFault::kNone, OutlineFault::kNone},
      {"one closed curve",
       {{at(0, 0), at(1, 0), at(0, 1), at(0, 0)}},
       OutlineFault::kNone,
       OutlineFault::kNone},
      {"open by a millimetre", open, OutlineFault::kOpen, OutlineFault::kOpen},
      {"a side too many", sides(square(0, 0, 0.1)) + Curves{{at(0, 0), at(0.1, 0.1)}},
       OutlineFault::kOpen, OutlineFault::kOpen},
      {"crossing itself", sides({at(0, 0), at(0.1, 0.1), at(0.1, 0), at(0, 0.1)}),
       OutlineFault::kCrossing, OutlineFault::kCrossing},
      {"two crossing loops", sides(square(0, 0, 0.1)) + sides(square(0.05, 0.05, 0.1)),
       OutlineFault::kCrossing, OutlineFault::kCrossing},
      {"hole inside", sides(square(0, 0, 0.1)) + sides(square(0.02, 0.03, 0.04)),
       OutlineFault::kNone, OutlineFault::kNone},
      {"hole outside", sides(square(0, 0, 0.1)) + sides(square(0.2, 0.03, 0.04)),
       OutlineFault::kHoleOutside, OutlineFault::kNone},
      {"hole touching at one point",
       sides(square(0, 0, 0.1)) + sides({at(0.05, 0), at(0.07, 0.02), at(0.05, 0.04)}),
       OutlineFault::kNone, OutlineFault::kNone},
      {"pieces sharing a side drawn twice", sides(square(0, 0, 0.1)) + twin, OutlineFault::kNone,
       OutlineFault::kNone},
      {"crossing itself, out of the XY plane",
       tilted(sides({at(0, 0), at(0.1, 0.1), at(0.1, 0), at(0, 0.1)})), OutlineFault::kCrossing,
       OutlineFault::kCrossing},
      {"hole inside, out of the XY plane",
       tilted(sides(square(0, 0, 0.1)) + sides(square(0.02, 0.03, 0.04))), OutlineFault::kNone,
       OutlineFault::kNone},
      {"nothing", {}, OutlineFault::kNone, OutlineFault::kNone},
      // The host draws a cubic through each curve's points. Through a sharp dip its curve swings
      // on below the lowest point, across the side beneath.
      {"points clear of a side that the curve through them crosses", dip(0.0005),
       OutlineFault::kCrossing, OutlineFault::kCrossing},
      {"a dip that the curve through its points keeps clear of the side", dip(0.005),
       OutlineFault::kNone, OutlineFault::kNone},
      {"a curve whose first span dips below the side it leaves the joint with", hook(),
       OutlineFault::kCrossing, OutlineFault::kNone},
      {"a round hole drawn as one closed curve", sides(square(0, 0, 0.1)) + Curves{circle(0.05)},
       OutlineFault::kNone, OutlineFault::kNone},
      // A plane face 8.6 mm long and 0.000002 mm wide, as some exported parts hold. Pieces side by
      // side are each for their command to measure.
      {"a face of no width", sides({at(0, 0), at(0.0086, 0), at(0.0086, 2e-9), at(0, 2e-9)}),
       OutlineFault::kNoArea, OutlineFault::kNone},
      {"a line there and back",
       {{at(0, 0), at(0.1, 0.1), at(0, 0)}},
       OutlineFault::kNoArea,
       OutlineFault::kNone},
      // The development of a cone smaller than the host can place points.
      {"loops shrunk to a point",
       {{at(0.002, 0.002), at(0.002, 0.002)}, {at(0.002, 0.002), at(0.002, 0.002)}},
       OutlineFault::kNoArea,
       OutlineFault::kNoArea},
      {"a sliver 300 mm long and 0.01 mm wide",
       sides({at(0, 0), at(0.3, 0), at(0.3, 1e-5), at(0, 1e-5)}), OutlineFault::kNone,
       OutlineFault::kNone},
  };
  // The tolerances are shares of the pattern's extent, so that a part drawn at any size gets the
  // same answer.
  for (const double scale : {1.0 / 20, 1.0, 20.0}) {
    for (const auto& [name, curves, asOnePiece, sideBySide] : cases) {
      SCOPED_TRACE(name + " at " + std::to_string(scale));
      EXPECT_EQ(findOutlineFault(scaled(curves, scale), OutlinePieces::kOne), asOnePiece);
      EXPECT_EQ(findOutlineFault(scaled(curves, scale), OutlinePieces::kSideBySide), sideBySide);
    }
  }
}

TEST(OutlineCheck, LetsJoinedPiecesPartAlongTheSideTheyShare) {
  // Two squares of side 0.1 whose shared side the second draws a ten-thousandth of the pattern's
  // extent askew, as two pieces flattened one by one do; or a tenth of the side, as pieces laid
  // over one another do.
  const auto joined = [](double apart) {
    Curves second = sides(square(0.1, 0, 0.1));
    second[3] = {at(0.1, 0.1 + apart), at(0.1 + apart, 0)};
    return sides(square(0, 0, 0.1)) + second;
  };
  for (const double scale : {1.0 / 20, 1.0, 20.0}) {
    SCOPED_TRACE(scale);
    const Curves askew = scaled(joined(2e-5), scale);
    EXPECT_EQ(findOutlineFault(askew, OutlinePieces::kJoined), OutlineFault::kNone);
    EXPECT_EQ(findOutlineFault(askew, OutlinePieces::kSideBySide), OutlineFault::kOpen);
    const Curves overlapping =
        scaled(sides(square(0, 0, 0.1)) + sides(square(0.09, 0.02, 0.1)), scale);
    EXPECT_EQ(findOutlineFault(overlapping, OutlinePieces::kJoined), OutlineFault::kCrossing);
  }
}

TEST(OutlineCheck, FindsOneCrossingAmongManySides) {
  // A fine zigzag whose last tooth reaches back across the first.
  Polyline teeth;
  constexpr int kTeeth = 20'000;
  for (int i = 0; i <= kTeeth; ++i) teeth.push_back(at(i * 1e-4, (i % 2) * 1e-3));
  const Polyline base{teeth.back(), at(teeth.back().x, -0.01), at(0, -0.01), teeth.front()};
  EXPECT_EQ(findOutlineFault(Curves{teeth, base}, OutlinePieces::kOne), OutlineFault::kNone);

  teeth.back() = at(0.5e-4, 0.5e-3 + 1e-3);
  const Polyline crossingBase{teeth.back(), at(teeth.back().x, -0.01), at(0, -0.01), teeth.front()};
  EXPECT_EQ(findOutlineFault(Curves{teeth, crossingBase}, OutlinePieces::kOne),
            OutlineFault::kCrossing);
}

/// Whether two sides of lattice points cross, each end strictly on the far side of the other's
/// line: exact, in integers.
using LatticePoint = std::pair<int64_t, int64_t>;
using LatticeSide = std::array<LatticePoint, 2>;
using LatticeLoop = std::vector<LatticePoint>;

/// Whether two sides of lattice points cross, each end strictly on the far side of the other's
/// line: exact, in integers.
bool latticeSidesCross(const LatticeSide& s, const LatticeSide& t) {
  const auto turn = [](const LatticePoint& a, const LatticePoint& b, const LatticePoint& c) {
    const int64_t value =
        (b.first - a.first) * (c.second - a.second) - (b.second - a.second) * (c.first - a.first);
    return (value > 0) - (value < 0);
  };
  return turn(s[0], s[1], t[0]) * turn(s[0], s[1], t[1]) < 0 &&
         turn(t[0], t[1], s[0]) * turn(t[0], t[1], s[1]) < 0;
}

/// A simple loop through the points, in the order of their angles round a point near `middle`
/// that none of them lies at.
LatticeLoop roundThe(std::vector<LatticePoint> points, double middle) {
  const auto angle = [&](const LatticePoint& p) {
    return std::atan2(static_cast<double>(p.second) - middle + 0.25,
                      static_cast<double>(p.first) - middle + 0.25);
  };
  std::ranges::sort(points, {}, angle);
  LatticeLoop loop;
  for (const LatticePoint& point : points) {
    if (loop.empty() || loop.back() != point) loop.push_back(point);
  }
  return loop;
}

TEST(OutlineCheck, FindsACrossingExactlyWhereTwoSidesOfManyCross) {
  // Loops of lattice points round the middle, with a corner or two nudged, which may make a
  // crossing or two among up to two thousand sides: every pair of sides is tried in integers.
  // Points a lattice step apart lie far beyond the outline's tolerance, and straight sides draw
  // straight, so the check must agree on every pattern, however its sides fall into the cells that
  // it sorts them by. Stars of random points have long sides; rings have short ones, which fall
  // into many cells, and a spike of a ring inside a ring crosses it far from either's start.
  std::mt19937 random(22);
  constexpr int kPatterns = 300;
  constexpr int64_t kLattice = 128;
  constexpr double kMiddle = kLattice / 2;
  constexpr int64_t kNudge = 3;
  std::uniform_int_distribution<int64_t> coordinate(0, kLattice);
  std::uniform_int_distribution<int64_t> nudge(-kNudge, kNudge);
  std::uniform_real_distribution<double> turn(0, 2 * ON_PI);
  const auto star = [&](int count) {
    std::vector<LatticePoint> points;
    for (int k = 0; k < count; ++k) points.emplace_back(coordinate(random), coordinate(random));
    return roundThe(points, kMiddle);
  };
  const auto ring = [&](int count, double inner, double outer) {
    std::uniform_real_distribution<double> radius(inner * kLattice, outer * kLattice);
    std::vector<LatticePoint> points;
    for (int k = 0; k < count; ++k) {
      const double angle = turn(random);
      const double r = radius(random);
      points.emplace_back(std::llround(kMiddle + r * std::cos(angle)),
                          std::llround(kMiddle + r * std::sin(angle)));
    }
    return roundThe(points, kMiddle);
  };

  int crossing = 0;
  for (int pattern = 0; pattern < kPatterns; ++pattern) {
    const int count = std::uniform_int_distribution<int>(3, 1000)(random);
    std::vector<LatticeLoop> loops;
    switch (pattern % 3) {
      case 0: loops = {star(count)}; break;
      case 1: loops = {ring(count, 0.4, 0.45)}; break;
      default: loops = {ring(count, 0.4, 0.42), ring(count, 0.3, 0.32)}; break;
    }
    if (loops.size() == 2 && pattern % 2 == 0) {
      // A spike of the inner ring through the outer one.
      LatticePoint& tip = loops[1][loops[1].size() / 2];
      const double angle = std::atan2(static_cast<double>(tip.second) - kMiddle,
                                      static_cast<double>(tip.first) - kMiddle);
      tip = {std::llround(kMiddle + 0.44 * kLattice * std::cos(angle)),
             std::llround(kMiddle + 0.44 * kLattice * std::sin(angle))};
    }
    const int nudges = std::uniform_int_distribution<int>(0, 2)(random);
    for (int m = 0; m < nudges; ++m) {
      LatticeLoop& loop = loops[std::uniform_int_distribution<size_t>(0, loops.size() - 1)(random)];
      LatticePoint& corner =
          loop[std::uniform_int_distribution<size_t>(0, loop.size() - 1)(random)];
      corner = {corner.first + nudge(random), corner.second + nudge(random)};
    }

    std::vector<LatticeSide> latticeSides;
    for (const LatticeLoop& loop : loops) {
      for (size_t k = 0; k < loop.size(); ++k) {
        latticeSides.push_back({loop[k], loop[(k + 1) % loop.size()]});
      }
    }
    bool expected = false;
    for (size_t a = 0; a < latticeSides.size() && !expected; ++a) {
      for (size_t b = a + 1; b < latticeSides.size() && !expected; ++b) {
        expected = latticeSidesCross(latticeSides[a], latticeSides[b]);
      }
    }
    crossing += expected;

    const double scale = std::pow(10.0, std::uniform_real_distribution<double>(-3, 2)(random));
    Curves curves;
    for (const LatticeLoop& loop : loops) {
      Polyline points;
      for (const auto& [x, y] : loop) {
        points.push_back(at(scale * static_cast<double>(x), scale * static_cast<double>(y)));
      }
      curves = curves + sides(points);
    }
    const OutlineFault fault = findOutlineFault(curves, OutlinePieces::kSideBySide);
    if (fault == OutlineFault::kOpen) continue;  // Corners nudged onto each other.
    EXPECT_EQ(fault, expected ? OutlineFault::kCrossing : OutlineFault::kNone)
        << "pattern " << pattern << " of " << latticeSides.size() << " sides";
  }
  // Both answers are met often.
  EXPECT_GT(crossing, kPatterns / 4);
  EXPECT_LT(crossing, kPatterns * 3 / 4);
}

TEST(OutlineArea, JoinsCurvesEitherWayRoundIntoLoopsOrNone) {
  // A square of side 0.1 drawn as two curves, the second the wrong way round, and a square hole.
  const Polyline first{at(0, 0), at(0.1, 0), at(0.1, 0.1)};
  const Polyline second{at(0, 0), at(0, 0.1), at(0.1, 0.1 + 0.2 * kOutlineShare * 0.1)};
  const Polyline hole{at(0.02, 0.02), at(0.04, 0.02), at(0.04, 0.04), at(0.02, 0.04),
                      at(0.02, 0.02)};
  const std::vector<Polyline> loops = joinIntoLoops({&first, &second, &hole});
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_NEAR(areaInPlane(loops[0]), 0.01, 1e-9);
  EXPECT_NEAR(areaInPlane(loops[1]), 0.0004, 1e-12);

  const Polyline apart{at(0, 0), at(0, 0.1), at(0.1, 0.1 + 0.001)};
  EXPECT_TRUE(joinIntoLoops({&first, &apart}).empty());
}

}  // namespace
}  // namespace flenvik
