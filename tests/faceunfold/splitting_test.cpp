// The stand-in's edges all end at the seam. These cross it.

#include <gtest/gtest.h>

#include "faceunfold/polyline_cuts.h"
#include "faceunfold/seam_lines.h"
#include "faceunfold/torus_seam.h"

namespace flenvik::test {
namespace {

using UvPolylines = std::vector<UvPolyline>;

TEST(TorusSeam, SplitsWhereUJumps) {
  const struct {
    const char* what;
    UvPolyline polyline;
    UvPolylines parts;
  } kCases[] = {
      {"upwards",
       {{6, 0}, {6.2, 1}, {0.1, 2}, {0.2, 3}},
       {{{6, 0}, {6.2, 1}, {6.3, 2}}, {{0, 2}, {0.1, 2}, {0.2, 3}}}},
      {"downwards",
       {{0.2, 0}, {0.1, 1}, {6.2, 2}, {6, 3}},
       {{{0.2, 0}, {0.1, 1}, {0, 2}}, {{6.3, 2}, {6.2, 2}, {6, 3}}}},
      {"last point", {{6, 0}, {6.2, 1}, {0, 2}}, {{{6, 0}, {6.2, 1}, {6.3, 2}}}},
      {"first point low", {{0, 0}, {6.2, 1}, {6, 2}}, {{{6.3, 0}, {6.2, 1}, {6, 2}}}},
      {"first point high", {{6.3, 0}, {0.1, 1}, {0.2, 2}}, {{{0, 0}, {0.1, 1}, {0.2, 2}}}},
      {"stray point", {{1, 0}, {1, 1}, {5, 2}, {1, 3}}, {{{1, 0}, {1, 1}, {1, 3}}}},
  };
  for (const auto& c : kCases) EXPECT_EQ(splitAtUSeam(c.polyline, {0, 6.3}), c.parts) << c.what;
}

TEST(TorusSeam, EdgeAlongTheSeamJoinsItsNeighbours) {
  UvPolylines loop{{{5, 0}, {6.28, 0}}, {{0, 0}, {0, 1}}, {{6.28, 1}, {5, 1}}, {{5, 1}, {5, 0}}};
  moveSeamEdgesToTheirNeighbours(loop);
  EXPECT_EQ(loop[1], (UvPolyline{{6.2831853, 0}, {6.2831853, 1}}));
}

TEST(SeamLines, JoinTheLooseEndsOfEachSideInPairs) {
  // A rim on either side of u = 0, and the two halves of a hole.
  const UvPolylines boundary{
      {{-3, 0}, {-3.5, 6}}, {{3, 6}, {3, 0}}, {{-1, 0}, {0, 1}, {1, 0}}, {{1, 6}, {0, 5}, {-1, 6}}};
  EXPECT_EQ(
      seamLines({Closure::kInV, {{-4, 4}, {0, 6}}}, boundary, 1),
      (UvPolylines{{{-3, 0}, {-1, 0}}, {{1, 0}, {3, 0}}, {{-3.5, 6}, {-1, 6}}, {{1, 6}, {3, 6}}}));
}

TEST(PolylineCuts, OnlyThePositiveHalfPlaneCuts) {
  const Polyline square{{1, -1, 0}, {1, 1, 2}, {-1, 1, 0}, {-1, -1, 0}};
  EXPECT_EQ(splitAtPositiveX(square, 1e-6),
            (std::vector<Polyline>{{square[0], {1, 0, 1}},
                                   {{1, 0, 1}, square[1], square[2], square[3]}}));
}

TEST(PolylineCuts, FirstMeetingOrElseTheNearest) {
  const Polyline path{{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
  const Polyline cutter{{1, -1, 0.5}, {1, 1, 0.5}, {3, 1, 0.25}, {3, -1, 0.25}};
  const auto cutAt = [&](double tolerance) {
    return splitAtFirstMeeting(path, cutter, tolerance).value();
  };
  EXPECT_EQ(cutAt(0.01).first, (Polyline{path[0], path[1], {3, 0, 0}}));
  EXPECT_EQ(cutAt(0.2).first, (Polyline{path[0], {3, 0, 0}}));
  EXPECT_EQ(cutAt(0.6).second, (Polyline{{1, 0, 0}, path[1], path[2]}));
  EXPECT_FALSE(splitAtFirstMeeting(path, {{0, 1, 0}, {4, 1, 0}}, 0.01));
}

}  // namespace
}  // namespace flenvik::test
