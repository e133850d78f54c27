/*
 * Unfolds a ruled face as a strip of triangles and compares the outline with the exact
 * development. PreparedPiece fills in the parameter range, the ruled direction and the loops,
 * which the strip needs beforehand. RuledStripUnfolder then works on that same piece and leaves
 * its result in the piece's unfoldedCurves, from which saveUnfoldedCurves draws the sketch that
 * host.check() measures.
 */
#include "faceunfold/ruled_strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <utility>

#include "support/points.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

constexpr Bounds kExact{
    .edgeError = 0.05, .lengthError = 0.02, .areaError = 0.05, .deviation = 0.05};

/// The host's first face, with all that the strip needs of it.
struct PreparedPiece : SurfaceUnfolder {
  explicit PreparedPiece(const TestHost& host) : SurfaceUnfolder(host.faces().front(), {}) {
    // The range has to be set first, because the ruled direction is looked for within it.
    uvBounds = uvBoundsOf(*face);
    ruledDirection = detectRuledDirection(*surface, uvBounds);
    collectLoopPolylines();
  }
};

TEST(RuledStrip, MatchesTheExactDevelopment) {
  const struct {
    const char* shape;
    size_t triangles;
  } kCases[] = {{"cone panel", 400}, {"cone sector", 200}, {"frustum", 400},
                {"tube", 400},       {"wave", 400},        {"plate with hole", 400}};
  for (const auto& [shape, triangles] : kCases) {
    SCOPED_TRACE(shape);
    TestHost host(shape);
    PreparedPiece piece(host);
    RuledStripUnfolder unfolder(piece);
    ASSERT_TRUE(unfolder.unfoldRuledStrip());
    EXPECT_EQ(unfolder.strip.stripTriangles.size(), triangles);

    // A point keeps its height above its triangle, which is at most the sag of one cell.
    for (Polyline& curve : piece.unfoldedCurves) {
      // std::exchange reads the height and sets it to 0 in one step. The curves are thereby flat
      // before they are saved and measured below.
      for (ON_3dPoint& point : curve) EXPECT_LT(std::abs(std::exchange(point.z, 0)), 2e-5);
    }
    ASSERT_TRUE(piece.saveUnfoldedCurves(host.app, OutlinePieces::kOne));
    EXPECT_TRUE(meets(host.check(), kExact));
  }
}

TEST(RuledStrip, ReplacesTheCurvesOfTheFirstUnfolding) {
  TestHost host("wave");
  UnfoldOptions options = host.options();
  SurfaceUnfolder piece(host.faces().front(), options);
  // This first unfolding already fills unfoldedCurves. If the strip added to them instead of
  // replacing them, the outline would be drawn twice and the check would fail.
  ASSERT_TRUE(piece.unfoldBySurfaceType());
  ASSERT_TRUE(RuledStripUnfolder(piece).unfoldRuledStrip());
  ASSERT_TRUE(piece.saveUnfoldedCurves(host.app, OutlinePieces::kOne));
  EXPECT_TRUE(meets(host.check(), kExact));
}

TEST(RuledStrip, ClosesABandWhicheverWayItsRimsRun) {
  TestHost host("frustum");
  PreparedPiece piece(host);
  // One rim of the band is turned round before the unfolding, and the pattern must still meet the
  // same exact bounds.
  std::ranges::reverse(piece.loopPolylines.back().front());
  ASSERT_TRUE(RuledStripUnfolder(piece).unfoldRuledStrip());
  ASSERT_TRUE(piece.saveUnfoldedCurves(host.app, OutlinePieces::kOne));
  EXPECT_TRUE(meets(host.check(), kExact));
}

TEST(RuledStrip, MovesACurveEndAcrossTheSeamOnlyTowardsTheCurvesBody) {
  const TestHost host("tube");
  PreparedPiece piece(host);
  RuledStripUnfolder unfolder(piece);
  ASSERT_TRUE(unfolder.unfoldRuledStrip());
  // With the interval set to 0 to 1, the second coordinate of each parameter point below reads
  // directly as the fraction of the way round from the seam.
  unfolder.stripIntervalB = ON_Interval(0, 1);
  const ON_3dPoint onSeam = unfolder.strip.railA.front();
  // The far end lies one full circumference along x: 2 * pi * 0.2 is about 1.257.
  const ON_3dPoint farEnd(2 * std::numbers::pi * 0.2, 0, 0);

  CurvePairRecord curve({onSeam, onSeam}, {ON_3dPoint::Origin, ON_3dPoint::Origin});
  // Both ends sit at 0 on the seam, but the neighbour of the start is at 0.9 and that of the end
  // at 0.3. The start therefore belongs to the far end of the strip, while the end stays at the
  // origin.
  const UvPolyline params{ON_2dPoint(0, 0), ON_2dPoint(0, 0.9), ON_2dPoint(0, 0.3),
                          ON_2dPoint(0, 0)};
  unfolder.moveStartToFarEnd(curve, params);
  unfolder.moveEndToFarEnd(curve, params);
  // The tolerance is looser here because the strip adds up chords, which are shorter than the arc.
  // With 200 even steps, two triangles each, the sum falls about 0.00005 short.
  EXPECT_TRUE(isAt(curve.mappedStart(), farEnd, 1e-4));
  EXPECT_TRUE(isAt(curve.mappedEnd(), ON_3dPoint::Origin));
}

TEST(RuledStrip, RefusesWhatIsNotRuledAndSurvivesWhatIsDegenerate) {
  for (const char* shape : {"saddle", "sliver", "cone", "spearhead", "mitred tube", "octant"}) {
    for (const double size : {0.01, 400.0}) {
      SCOPED_TRACE(testing::Message() << shape << ", size " << size);
      const TestHost host(shape, {.size = size});
      PreparedPiece piece(host);
      const bool ruled = piece.ruledDirection != RuledDirection::kNone;
      // No list says which shapes are ruled. The detected direction decides, and the unfolder has
      // to agree with it: curves for a ruled face, failure and no curves for any other.
      EXPECT_EQ(RuledStripUnfolder(piece).unfoldRuledStrip(), ruled);
      EXPECT_EQ(piece.unfoldedCurves.empty(), !ruled);
      for (const Polyline& curve : piece.unfoldedCurves) {
        EXPECT_TRUE(std::ranges::all_of(curve, isFinite));
      }
    }
  }
}

}  // namespace
}  // namespace flenvik::test
