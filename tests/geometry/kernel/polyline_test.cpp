/*
 * Checks polylines by arc length, by shape and as lists that are joined into longer chains. Most
 * cases start from one right-angled line whose lengths are whole numbers, so the expected values
 * can be worked out by hand. A polyline keeps one flag for each segment, and whatever reverses,
 * extends or joins lines has to keep the flags in step with the vertices. The list tests go from
 * joining two chains to rebuilding a whole line out of shuffled segments.
 */
#include "geometry/kernel/kernel_support.h"
#include "geometry/kernel/polyline3.h"
#include "geometry/kernel/polyline_lists.h"

namespace flenvik::test {
namespace {

Polyline3 lineOf(const std::vector<std::pair<double, double>>& coordinates) {
  return Polyline3(inPlane(coordinates));
}

// The legs are 3 and 4 long and the closing side 5, so the open length is 7 and the closed one 12.
Polyline3 elbow() { return lineOf({{0, 0}, {3, 0}, {3, 4}}); }

TEST(Polyline3, FindsPlacesByArcLength) {
  EXPECT_EQ(elbow().length(true), 12);
  // An index past the last vertex gives the full length.
  EXPECT_EQ(elbow().lengthToVertex(9), 7);
  const struct {
    double length, parameter;
    Vec3 point;
    bool reached;
  } cases[] = {{5, 1.5, {3, 2, 0}, true}, {8, 2, {3, 4, 0}, false}, {-3, -1, {-3, 0, 0}, true}};
  for (const auto& [length, parameter, expected, reached] : cases) {
    Vec3 point;
    EXPECT_EQ(elbow().pointAtLength(length, {}, point), reached);
    EXPECT_EQ(point, expected);
    EXPECT_EQ(elbow().parameterAtLength(length), parameter);
  }
  EXPECT_EQ(Polyline3().parameterAtLength(1), -1);
}

TEST(Polyline3, CutsOutAStretch) {
  const struct {
    double from, to;
    ComponentMask mask;
    Vec3List expected;
  } cases[] = {
      {1, 5, {}, inPlane({{1, 0}, {3, 0}, {3, 2}})},
      {5, 1, {}, inPlane({{3, 2}, {3, 0}, {1, 0}})},
      {2, -1, {}, inPlane({{2, 0}, {3, 0}, {3, 4}})},
      {0, 3, {}, inPlane({{0, 0}, {3, 0}})},
      {1, 2, {.x = false}, inPlane({{3, 1}, {3, 2}})},
      {8, 9, {}, {}},
  };
  // A start beyond the end reverses the stretch, and an end of -1 means the end of the line. A
  // stretch that ends on a vertex does not repeat it. With x masked out the first leg has no
  // length, so 1 to 2 falls on the second leg. A stretch that starts past the full length of 7 is
  // empty.
  for (const auto& [from, to, mask, expected] : cases) {
    EXPECT_TRUE(same(elbow().subPolyline(from, to, mask).vertices, expected));
  }
  // These are vertex indices, both included, and not lengths.
  EXPECT_TRUE(same(elbow().range(1, 2).vertices, inPlane({{3, 0}, {3, 4}})));
}

TEST(Polyline3, ARepeatedFirstPointDoesNotHideTheClosestPlace) {
  const Polyline3 line = lineOf({{0, 0}, {0, 0}, {3, 0}, {3, 4}});
  // The first segment has no length, and dividing by it would give NaN. The closest place is (3,
  // 1), after 3 + 1 = 4.
  const auto [arcLength, distance] = line.closestArcLength({4, 1, 0});
  EXPECT_EQ(arcLength, 4);
  EXPECT_EQ(distance, 1);
  EXPECT_EQ(line.closestVertex({-1, 0, 0}), 0);
  EXPECT_EQ(Polyline3().closestVertex({}), -1);
  EXPECT_EQ(Polyline3().closestArcLength({}).distance, -1);
}

TEST(Polyline3, DescribesItsShape) {
  using Indices = std::vector<size_t>;
  // The corner turns by 90 degrees, about 1.571 radians, so it counts at a limit of 1.5 but not at
  // 1.6. The second argument adds the two ends.
  EXPECT_EQ(elbow().sharpCorners(1.5, false), Indices{1});
  EXPECT_EQ(elbow().sharpCorners(1.6, true), (Indices{0, 2}));
  EXPECT_FALSE(elbow().endsParallel(1.5));
  EXPECT_TRUE(lineOf({{0, 0}, {1, 0}, {1, 1}, {5, 1}}).endsParallel(0.01));
  EXPECT_EQ(elbow().normal(), Vec3(0, 0, -1));
  // The vertices add up to (6, 4, 0), which is multiplied by this factor and not divided by three.
  EXPECT_EQ(elbow().centroid(), Vec3(6, 4, 0) * 0.3333333432674408);

  const Polyline3 lower = lineOf({{0, 0}, {8, 0}});
  const Polyline3 upper = lineOf({{0, 4}, {1, 4}, {16, 4}});
  // Points are matched by their share of the whole length. Halfway along, the lines are at x = 4
  // and x = 8, and a quarter of the way from lower to upper gives (5, 1). The extra vertex of the
  // upper line at x = 1 therefore does not matter.
  EXPECT_TRUE(lineOf({{0, 1}, {5, 1}, {10, 1}}).isBlendOf(lower, upper, 0));
  EXPECT_FALSE(lineOf({{0, 1}, {5, 1.2}, {10, 1}}).isBlendOf(lower, upper, 0.1));
  EXPECT_FALSE(lower.isBlendOf({}, upper, 1));
}

TEST(Polyline3, MovesWithItsFlags) {
  Polyline3 line = elbow();
  line.segmentFlags[0] = false;
  line.extendEnds(1);
  line.mirrorY();
  line.translate({1, 0, 0});
  // The extended line runs (-1, 0), (3, 0), (3, 5). Mirroring negates y and reverses both vertices
  // and flags, and the shift adds 1 to x.
  EXPECT_TRUE(same(line.vertices, inPlane({{4, -5}, {4, 0}, {0, 0}})));
  EXPECT_EQ(line.segmentFlags, (std::vector{true, false}));
}

TEST(Polyline3, AppendingKeepsOneFlagForEachSegment) {
  const Polyline3 lines[] = {{}, lineOf({{9, 9}}), elbow()};
  for (const Polyline3& head : lines) {
    for (const Polyline3& tail : lines) {
      Polyline3 appended = head;
      appended.append(tail);
      // An empty line and a single point both have no segments, so the flags cannot simply be
      // counted as one fewer than the vertices. The pairs cover these cases at either end of the
      // join.
      EXPECT_EQ(appended.segmentFlags.size(), appended.segmentCount());
      Polyline3 target = head;
      tail.appendTo(target);
      EXPECT_EQ(target.segmentFlags.size(), target.segmentCount());
    }
  }
}

TEST(PolylineLists, ChainsJoinAtWhicheverEndsMeet) {
  for (const int turned : {0, 1, 2, 3}) {
    Polyline3 first = lineOf({{0, 0}, {1, 0}});
    Polyline3 second = lineOf({{1, 0}, {1, 1}});
    second.segmentFlags[0] = false;
    // Bit 1 turns the first line and bit 2 the second, which gives the four ways in which the ends
    // can meet.
    if ((turned & 1) != 0) first.reverse();
    if ((turned & 2) != 0) second.reverse();

    Vec3List chain = first.vertices;
    EXPECT_TRUE(joinChains(chain, second.vertices, 0.01));
    // The chain keeps the direction of the first line, so it is turned back before the comparison.
    // The shared point appears only once in it.
    if ((turned & 1) != 0) std::ranges::reverse(chain);
    EXPECT_TRUE(same(chain, inPlane({{0, 0}, {1, 0}, {1, 1}})));
    // The point (1, 0) is now inside the chain, and only ends can join.
    EXPECT_FALSE(joinChains(chain, inPlane({{1, 0}, {5, 5}}), 0.01));

    std::vector<Polyline3> lines = {first, {}, second};
    mergePolylines(lines, 0.01);
    ASSERT_EQ(lines.size(), 2U);
    // Unlike a joined chain, merged polylines keep the shared point twice. The segment between the
    // two copies has no length and gets a true flag, between the flags of the two lines. The empty
    // line stays in the list.
    EXPECT_TRUE(same(lines[0].vertices, inPlane({{0, 0}, {1, 0}, {1, 0}, {1, 1}})));
    EXPECT_EQ(lines[0].segmentFlags, (std::vector{true, true, false}));
  }
}

TEST(PolylineLists, ShuffledSegmentsMakeOneChain) {
  Dice dice;
  const Polyline3 whole(dice.star({}, 31, 5, 9));
  const size_t count = whole.segmentCount();
  ASSERT_EQ(count, 30U);
  std::vector<Polyline3> lines;
  for (size_t k = 0; k < count; ++k) {
    // 7 and 30 have no common factor, so every segment comes once.
    Segment3 segment = whole.segment(k * 7 % count);
    // Ordering the ends discards the direction, so the chains must accept segments that run either
    // way.
    segment.orderEnds();
    EXPECT_FALSE(anyHasSegment(lines, segment));
    addSegmentToChains(lines, segment, false, 1e-6);
  }
  // This is counted before the merge, since merging adds a segment without length at each join.
  EXPECT_EQ(polylineSegments(lines).size(), whole.segmentCount());
  EXPECT_EQ(polylinesBox(lines), whole.box());

  mergePolylines(lines, 1e-6);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_NEAR(lines[0].length(false), whole.length(false), 1e-9);
  for (const Segment3& segment : polylineSegments({whole})) {
    EXPECT_TRUE(anyHasSegment(lines, segment));
  }
}

TEST(PolylineLists, DropsWhatIsNeedless) {
  // The third point is 0.57 degrees off the chord.
  for (const auto& [degrees, remaining] : {std::pair{0.3, 2U}, {0.28, 3U}}) {
    Vec3List chain = inPlane({{0, 0}, {0, 0.0005}, {1, 0.01}, {2, 0}});
    simplifyChain(chain, degrees);
    EXPECT_EQ(chain.size(), remaining);
  }
  std::vector<Polyline3> lines = {lineOf({{0, 0}, {6.9, 0}}), elbow(), {}};
  // The elbow is exactly 7 long and stays: only shorter lines go, the empty one among them.
  removeShortPolylines(lines, 7);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0].vertices, elbow().vertices);
}

}  // namespace
}  // namespace flenvik::test
