// The stand-in's edges all end at the seam. These cross it.

#include <gtest/gtest.h>

#include "faceunfold/polyline_cuts.h"
#include "faceunfold/seam_lines.h"
#include "faceunfold/torus_seam.h"

namespace flenvik::test {
namespace {

using UvPolylines = std::vector<UvPolyline>;

// With u from 0 to 6.3, a step from 6.2 to 0.1 passes over the seam. Both new ends take the v of
// the point after the jump: "upwards" closes at (6.3, 2) and reopens at (0, 2). An end point on
// the seam moves to its neighbour's side instead of leaving a one-point part.
TEST(TorusSeam, SplitsWhereUJumps) {
  const struct {
    const char* what;
    UvPolyline polyline;
    UvPolylines parts;
  } kCases[] = {
      {"upwards",
       {ON_2dPoint(6, 0), ON_2dPoint(6.2, 1), ON_2dPoint(0.1, 2), ON_2dPoint(0.2, 3)},
       {{ON_2dPoint(6, 0), ON_2dPoint(6.2, 1), ON_2dPoint(6.3, 2)},
        {ON_2dPoint(0, 2), ON_2dPoint(0.1, 2), ON_2dPoint(0.2, 3)}}},
      {"downwards",
       {ON_2dPoint(0.2, 0), ON_2dPoint(0.1, 1), ON_2dPoint(6.2, 2), ON_2dPoint(6, 3)},
       {{ON_2dPoint(0.2, 0), ON_2dPoint(0.1, 1), ON_2dPoint(0, 2)},
        {ON_2dPoint(6.3, 2), ON_2dPoint(6.2, 2), ON_2dPoint(6, 3)}}},
      {"last point",
       {ON_2dPoint(6, 0), ON_2dPoint(6.2, 1), ON_2dPoint(0, 2)},
       {{ON_2dPoint(6, 0), ON_2dPoint(6.2, 1), ON_2dPoint(6.3, 2)}}},
      {"first point low",
       {ON_2dPoint(0, 0), ON_2dPoint(6.2, 1), ON_2dPoint(6, 2)},
       {{ON_2dPoint(6.3, 0), ON_2dPoint(6.2, 1), ON_2dPoint(6, 2)}}},
      {"first point high",
       {ON_2dPoint(6.3, 0), ON_2dPoint(0.1, 1), ON_2dPoint(0.2, 2)},
       {{ON_2dPoint(0, 0), ON_2dPoint(0.1, 1), ON_2dPoint(0.2, 2)}}},
      {"stray point",
       {ON_2dPoint(1, 0), ON_2dPoint(1, 1), ON_2dPoint(5, 2), ON_2dPoint(1, 3)},
       {{ON_2dPoint(1, 0), ON_2dPoint(1, 1), ON_2dPoint(1, 3)}}},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(splitAtUSeam(c.polyline, ON_Interval(0, 6.3)), c.parts) << c.what;
}

// The second edge lies at u = 0 while its neighbours meet the seam at 6.28, so it has to move by
// one period for the loop to close.
TEST(TorusSeam, EdgeAlongTheSeamJoinsItsNeighbours) {
  UvPolylines loop{{ON_2dPoint(5, 0), ON_2dPoint(6.28, 0)},
                   {ON_2dPoint(0, 0), ON_2dPoint(0, 1)},
                   {ON_2dPoint(6.28, 1), ON_2dPoint(5, 1)},
                   {ON_2dPoint(5, 1), ON_2dPoint(5, 0)}};
  moveSeamEdgesToTheirNeighbours(loop);
  EXPECT_EQ(loop[1], (UvPolyline{ON_2dPoint(6.2831853, 0), ON_2dPoint(6.2831853, 1)}));
}

TEST(SeamLines, JoinTheLooseEndsOfEachSideInPairs) {
  // A rim on either side of u = 0, and the two halves of a hole.
  const UvPolylines boundary{{ON_2dPoint(-3, 0), ON_2dPoint(-3.5, 6)},
                             {ON_2dPoint(3, 6), ON_2dPoint(3, 0)},
                             {ON_2dPoint(-1, 0), ON_2dPoint(0, 1), ON_2dPoint(1, 0)},
                             {ON_2dPoint(1, 6), ON_2dPoint(0, 5), ON_2dPoint(-1, 6)}};
  // Sorted by u, the loose ends at v = 0 are -3, -1, 1 and 3, paired as -3 to -1 and 1 to 3. The
  // stretch between -1 and 1 stays open as the mouth of the hole.
  EXPECT_EQ(seamLines({Closure::kInV, {ON_Interval(-4, 4), ON_Interval(0, 6)}}, boundary, 1),
            (UvPolylines{{ON_2dPoint(-3, 0), ON_2dPoint(-1, 0)},
                         {ON_2dPoint(1, 0), ON_2dPoint(3, 0)},
                         {ON_2dPoint(-3.5, 6), ON_2dPoint(-1, 6)},
                         {ON_2dPoint(1, 6), ON_2dPoint(3, 6)}}));
}

TEST(PolylineCuts, OnlyThePositiveHalfPlaneCuts) {
  const Polyline square{ON_3dPoint(1, -1, 0), ON_3dPoint(1, 1, 2), ON_3dPoint(-1, 1, 0),
                        ON_3dPoint(-1, -1, 0)};
  // The crossing at x = -1 makes no cut. The one at x = 1 gets z = 1, halfway between 0 and 2, and
  // belongs to both parts.
  EXPECT_EQ(splitAtPositiveX(square, 1e-6),
            (std::vector<Polyline>{{square[0], ON_3dPoint(1, 0, 1)},
                                   {ON_3dPoint(1, 0, 1), square[1], square[2], square[3]}}));
}

TEST(PolylineCuts, FirstMeetingOrElseTheNearest) {
  const Polyline path{ON_3dPoint(0, 0, 0), ON_3dPoint(2, 0, 0), ON_3dPoint(4, 0, 0)};
  const Polyline cutter{ON_3dPoint(1, -1, 0.5), ON_3dPoint(1, 1, 0.5), ON_3dPoint(3, 1, 0.25),
                        ON_3dPoint(3, -1, 0.25)};
  const auto cutAt = [&](double tolerance) {
    return splitAtFirstMeeting(path, cutter, tolerance).value();
  };
  // The cutter passes 0.5 above the path at x = 1 and 0.25 above it at x = 3. Neither is within
  // 0.01, so the nearer one is taken, at the path's own height.
  EXPECT_EQ(cutAt(0.01).first, (Polyline{path[0], path[1], ON_3dPoint(3, 0, 0)}));
  EXPECT_EQ(cutAt(0.2).first, (Polyline{path[0], ON_3dPoint(3, 0, 0)}));
  // Both crossings are now within tolerance, and the first along the path wins although the other
  // is nearer.
  EXPECT_EQ(cutAt(0.6).second, (Polyline{ON_3dPoint(1, 0, 0), path[1], path[2]}));
  EXPECT_FALSE(splitAtFirstMeeting(path, {ON_3dPoint(0, 1, 0), ON_3dPoint(4, 1, 0)}, 0.01));
}

}  // namespace
}  // namespace flenvik::test
