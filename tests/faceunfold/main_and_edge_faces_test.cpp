/*
 * Draws a list of main faces and a list of second faces into one sketch, then compares that sketch
 * with what other selections or options give. run() packs the two lists into a selection and calls
 * unfoldMainAndEdgeFaces. The outcome is read back from the host, so each comparison depends on
 * which run came last.
 */
#include "faceunfold/main_and_edge_faces.h"

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace flenvik::test {
namespace {

bool run(TestHost& host, const FaceList& faces, const FaceList& secondFaces) {
  UnfoldSelection selection;
  selection.faces = faces;
  selection.secondFaces = secondFaces;
  UnfoldOptions options = host.options(50);
  return unfoldMainAndEdgeFaces(host.app, selection, options);
}

TEST(MainAndEdgeFaces, DrawsEachPieceAsItWouldBeAlone) {
  TestHost host("bent sheet");
  for (const FaceNumbers& mainFaces : {FaceNumbers{1}, FaceNumbers{1, 2}}) {
    ASSERT_TRUE(run(host, host.faces(mainFaces), {}));
    EXPECT_TRUE(meets(host.check(SharedEdges::kLeftOut, mainFaces), {0.3, 0.1, 0.2}));
    // A copy, because the next run on the same host changes what host.sketch() returns.
    const standin::Sketch alone = host.sketch();

    ASSERT_TRUE(run(host, host.faces(mainFaces), host.faces({3})));
    const standin::Sketch& both = host.sketch();
    EXPECT_TRUE(both.name.starts_with("unfolded edge surface_"));
    EXPECT_NE(both.name, alone.name);

    // The second plate's four sides come last, head to tail.
    ASSERT_EQ(both.splines.size(), alone.splines.size() + 4);
    // Starting one past the first added spline keeps i - 1 among the four new ones, which leaves
    // three joints to compare.
    for (size_t i = alone.splines.size() + 1; i < both.splines.size(); ++i) {
      EXPECT_LT(inMetres(both.splines[i].front()).DistanceTo(inMetres(both.splines[i - 1].back())),
                1e-9);
    }
  }
}

TEST(MainAndEdgeFaces, SeedsAnEdgeFaceAtItsMiddleOnAGridOfItsOwn) {
  TestHost host("plate and wave");
  UnfoldSelection selection = host.selection({1});
  selection.secondFaces = host.faces({2});
  UnfoldOptions first = host.options(10, {1});
  UnfoldOptions second = host.randomOptions(1, 200, {2});

  ASSERT_TRUE(unfoldMainAndEdgeFaces(host.app, selection, first));
  const auto splines = host.sketch().splines;
  ASSERT_TRUE(unfoldMainAndEdgeFaces(host.app, selection, second));
  // Exact equality, without a tolerance: the two sets of options differ, yet the edge face's last
  // point may not shift at all.
  EXPECT_EQ(inMetres(host.sketch().splines.back().back()), inMetres(splines.back().back()));
  EXPECT_EQ(second.unfoldCounter, first.unfoldCounter + 1);
}

TEST(MainAndEdgeFaces, DrawsNothingWhenAPieceWouldBeMissing) {
  TestHost host("plate and fan");
  EXPECT_FALSE(run(host, {}, host.faces({1})));
  EXPECT_FALSE(run(host, host.faces({1}), {nullptr}));
  EXPECT_FALSE(run(host, host.faces({1}), host.faces({2})));
  // Read once after the three refusals, so the valid plate in the last two selections may not be
  // drawn on its own either.
  EXPECT_EQ(host.sketchCount(), 0);
}

}  // namespace
}  // namespace flenvik::test
