/*
 * Runs checkRuledAndUnfold on whole selections of faces and judges it by what the user would get:
 * a sketch, an error box or nothing. runRuled() sets the options, and expectExactInEveryOrder()
 * repeats a selection in each order of its faces, since the result must be exact whichever face
 * comes first. The refusal cases count sketches and message boxes. Boxes are kept outside the
 * host, so those tests empty the store before they start counting.
 */
#include "faceunfold/ruled_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "geometry/host_queries.h"
#include "support/message_boxes.h"
#include "support/random.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

constexpr Bounds kExact{
    .edgeError = 0.05, .lengthError = 0.02, .areaError = 0.05, .deviation = 0.02};

/// As the page starts it.
bool runRuled(TestHost& host, const FaceList& faces, int steps = 100) {
  UnfoldOptions options;
  options.gridU = options.gridV = options.stepNumber = steps;
  return checkRuledAndUnfold(host.app, faces, options);
}

void expectExactInEveryOrder(TestHost& host, const Bounds& bounds) {
  FaceNumbers order(host.faces().size());
  // The order has to start sorted: next_permutation reports found as false when it wraps round to
  // the sorted order, so a later start would skip the orders before it. Four faces give 24 runs.
  std::iota(order.begin(), order.end(), 1);
  do {
    SCOPED_TRACE("faces " + testing::PrintToString(order));
    // A failed ASSERT leaves this helper only; the calling test goes on with its next seed or
    // shape.
    ASSERT_TRUE(runRuled(host, host.faces(order)));
    EXPECT_TRUE(meets(host.check(SharedEdges::kDrawnTwice), bounds));
  } while (std::ranges::next_permutation(order).found);
}

class RuledShape : public testing::TestWithParam<const char*> {};

TEST_P(RuledShape, JoinsExactlyInEverySelectionOrder) {
  for (const unsigned seed : {0U, 1U, 2U}) {
    TestHost host(GetParam(), {.seed = seed});
    expectExactInEveryOrder(host, kExact);
  }
}

std::string caseName(const testing::TestParamInfo<const char*>& info) {
  std::string name = info.param;
  // GoogleTest does not accept spaces in a parameter name, so "two half tubes" becomes
  // two_half_tubes.
  std::ranges::replace(name, ' ', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(, RuledShape,
                         testing::Values("angled plates", "skewed plates", "flap inside L",
                                         "flap in window", "half disc in notch", "tray",
                                         "bent sheet", "cylinder panel in two", "cone panel in two",
                                         "two half tubes", "wave in two", "plate and wave"),
                         caseName);

TEST(RuledCommand, FindsTheSharedCurveAfterATubeIsCutOpen) {
  // Only the deviation is given up; edge lengths and area are still held to the exact bounds.
  Bounds bounds = kExact;
  bounds.deviation = kUnbounded;  // The cut may fall anywhere, so there is no one exact pattern.
  for (unsigned seed = 0; seed < 8; ++seed) {
    TestHost host("tube with tab", {.seed = seed});
    expectExactInEveryOrder(host, bounds);
  }
}

TEST(RuledCommand, LaysATroughsEndOutsideItsWall) {
  Bounds bounds = kExact;
  bounds.deviation = kUnbounded;  // An arc and a straight rim have no exact join.
  for (const unsigned seed : {0U, 1U, 2U}) {
    TestHost host("trough with end", {.seed = seed});
    expectExactInEveryOrder(host, bounds);
  }
}

TEST(RuledCommand, OpensARingOfWallsAndAClosedBox) {
  TestHost host("closed box");
  Bounds bounds = kExact;
  bounds.deviation = kUnbounded;  // Any of several nets would do.
  for (const FaceNumbers& faces : {FaceNumbers{2, 4, 3, 5}, FaceNumbers{6, 5, 4, 3, 2, 1}}) {
    ASSERT_TRUE(runRuled(host, host.faces(faces)));
    // The same faces go to check(), because the first selection leaves faces 1 and 6 out of the
    // pattern.
    EXPECT_TRUE(meets(host.check(SharedEdges::kDrawnTwice, faces), bounds));
  }
}

TEST(RuledCommand, KeepsItsAccuracyAtAnySizeSpanAndDistance) {
  Random random(7);
  for (const char* shape : {"bent sheet", "cylinder panel in two", "cone panel in two"}) {
    for (const double radius : {0.5, 2.0, 15.0, 1000.0, 25000.0}) {
      // The generator has a fixed seed, so the spans repeat from run to run. A shape or radius
      // added before others changes the spans that those get.
      const double span = random.between(10, 340);
      SCOPED_TRACE(testing::Message() << shape << ", radius " << radius << ", span " << span);
      TestHost host(shape, {.radius = radius, .span = span, .seed = 3, .distance = 1e5});
      Bounds bounds = kExact;
      // Deviation grows with the size of the part, while the other bounds stay as they are: 0.02
      // becomes 0.1 at radius 1000 and 0.00005 at radius 0.5.
      bounds.deviation *= radius / 200;
      expectExactInEveryOrder(host, bounds);
    }
  }
}

TEST(RuledCommand, DrawsInTheTangentPlaneOfAFreeFormFirstFace) {
  TestHost host("plate and wave");
  // The sketch is fetched inside the lambda, so each call measures the one drawn by the latest
  // run. Points are converted to metres to match the plane.
  const auto farthestFrom = [&](const ON_Plane& plane) {
    double distance = 0;
    for (const auto& spline : host.sketch().splines) {
      for (const auto& point : spline) {
        distance = std::max(distance, std::abs(plane.DistanceTo(inMetres(point))));
      }
    }
    return distance;
  };

  ASSERT_TRUE(runRuled(host, host.faces({1, 2})));
  EXPECT_EQ(host.sketch().name, "unfolded surface_0");
  EXPECT_LT(farthestFrom(ON_xy_plane), 1e-12);

  // The plane goes by the chord to the next sample, so it is a little off the true tangent.
  ASSERT_TRUE(runRuled(host, host.faces({2, 1})));
  // The expected plane is worked out from the host's own face, at the middle of its parameter
  // range, and not from anything the command stored.
  HostFace& wave = *host.part.face(2);
  const SurfacePoint middle = facePointAt(wave, uvBoundsOf(wave).middle());
  EXPECT_LT(farthestFrom({middle.point, middle.normal}), 0.015);
}

TEST(RuledCommand, DrawsARepeatedFaceOnce) {
  TestHost host("angled plates");
  ASSERT_TRUE(runRuled(host, host.faces({1, 2, 1})));
  // Two outlines of four sides make 8, with the shared side drawn in both. A third outline for the
  // repeated face would make 12.
  EXPECT_EQ(host.sketch().splines.size(), 8U);
}

TEST(RuledCommand, ExplainsASelectionThatItCannotTake) {
  TestHost plates("angled plates");
  // Its own frame puts the small plate on a corner of the large one, where it covers less than a
  // thousandth of the two plates' area.
  TestHost smallApart("small plate apart");
  TestHost spheres("sphere panel in two");
  TestHost overlapping("flap over L");  // Laid flat, the flap would cover part of the L.
  TestHost apart("plates with gap");    // Each stays where its own frame puts it: on the other.
  // The first four rows fail before any geometry matters: no face, one face, one face named twice,
  // and a null among the faces. Pairs that cannot be laid side by side come in both orders, since
  // the first face sets the plane and either one may be the piece that moves.
  const std::pair<TestHost&, FaceList> selections[] = {{plates, {}},
                                                       {plates, plates.faces({1})},
                                                       {plates, plates.faces({1, 1})},
                                                       {plates, {plates.faces().front(), nullptr}},
                                                       {spheres, spheres.faces()},
                                                       {overlapping, overlapping.faces({1, 2})},
                                                       {overlapping, overlapping.faces({2, 1})},
                                                       {apart, apart.faces({1, 2, 1})},
                                                       {smallApart, smallApart.faces({1, 2})},
                                                       {smallApart, smallApart.faces({2, 1})}};
  // Boxes left over from earlier tests would upset the count of exactly one per selection.
  takeMessageBoxes();
  for (size_t i = 0; i < std::size(selections); ++i) {
    SCOPED_TRACE(testing::Message() << "selection " << i);
    // The pair holds a reference to its host, so host can still be changed here although the
    // binding is const.
    const auto& [host, faces] = selections[i];
    EXPECT_FALSE(runRuled(host, faces));
    EXPECT_EQ(host.sketchCount(), 0);
    const auto boxes = takeMessageBoxes();
    ASSERT_EQ(boxes.size(), 1U);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].text,
              "All the surfaces must be ruled surfaces. All surfaces should join side by side!");
  }
}

TEST(RuledCommand, QuietlyDrawsNothingForFacesThatHaveNoJoin) {
  takeMessageBoxes();
  // Unlike the selections in the test above, these fail without a message box, whichever face
  // comes first.
  for (const char* shape : {"two tubes", "disc in ring", "two B-spline tubes", "plate and fan"}) {
    SCOPED_TRACE(shape);
    TestHost host(shape);
    EXPECT_FALSE(runRuled(host, host.faces({1, 2})));
    EXPECT_FALSE(runRuled(host, host.faces({2, 1})));
    EXPECT_EQ(host.sketchCount(), 0);
    EXPECT_TRUE(takeMessageBoxes().empty());
  }
}

TEST(RuledCommand, TakesARimOfTwoArcsForAClosedCurve) {
  TestHost host(realPart("linkrods"));
  // If one arc of the rim were matched alone, it would pass for an open shared curve, and ring and
  // bore would be hinged on it.
  for (const FaceNumbers& ringAndBore : {FaceNumbers{5, 12}, FaceNumbers{11, 10}}) {
    EXPECT_FALSE(runRuled(host, host.faces(ringAndBore)));
  }
  EXPECT_EQ(host.sketchCount(), 0);
}

TEST(RuledCommand, NeverDrawsAWrongPatternWhenTheHostFails) {
  for (const char* shape : {"bent sheet", "plate and wave"}) {
    TestHost host(shape);
    host.ledger.recordCalls();
    ASSERT_TRUE(runRuled(host, host.faces()));
    // Copied from a run without failures, so the list of calls to break stays fixed while later
    // runs go on using the ledger.
    const standin::CallTallies calls = host.ledger.calls();

    for (const auto& [call, tally] : calls) {
      // Each kind of call fails at its first, middle and last use: 7 uses give 1, 4 and 7, while a
      // single use gives 1 three times.
      for (const long use : {1L, (tally.uses + 1) / 2, tally.uses}) {
        SCOPED_TRACE(testing::Message() << shape << ": " << call << ", use " << use);
        host.ledger.inject({call, use});
        // Refusing is a fair answer to a failing host. If a pattern is drawn all the same, it must
        // be exact.
        if (!runRuled(host, host.faces())) continue;
        EXPECT_TRUE(meets(host.check(SharedEdges::kDrawnTwice), kExact));
      }
    }
    // One more run on the same host must succeed, so the failures may leave nothing behind that
    // blocks later work.
    ASSERT_TRUE(runRuled(host, host.faces()));
  }
  // Refused runs may have put up boxes; they are dropped here so that no later test counts them.
  takeMessageBoxes();
}

}  // namespace
}  // namespace flenvik::test
