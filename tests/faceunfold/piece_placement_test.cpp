/*
 * Tests which edges of separately flattened faces are found to be shared, and how placePieces
 * joins the pieces along them. flattenedPieces() unfolds each face on its own, buildPieceAdjacency
 * finds the shared edges, and placePieces then moves the curves and marks the records inside the
 * pieces. The adjacency is therefore built before anything is placed.
 */
#include "faceunfold/piece_placement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "faceunfold/surface_unfolder.h"
#include "geometry/lengths.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

PieceList flattenedPieces(const FaceList& faces) {
  PieceList pieces;
  for (const auto& face : faces) {
    pieces.push_back(std::make_unique<SurfaceUnfolder>(face, UnfoldOptions{}));
    EXPECT_TRUE(pieces.back()->unfoldBySurfaceType());
  }
  return pieces;
}

TEST(PiecePlacement, JoinsHalfTubesAtARulingWhereverTheirLoopsStart) {
  TestHost host("two half tubes");
  for (int firstEdge = 0; firstEdge < 4; ++firstEdge) {
    // Flattened anew in each round, because the rotation below reorders the loop in place.
    const PieceList pieces = flattenedPieces(host.faces());
    auto& loop = pieces[0]->loopPolylines.front();
    std::rotate(loop.begin(), loop.begin() + firstEdge, loop.end());

    // The two rims have the same ends too.
    const auto edge = lookupSharedEdge(0, 1, buildPieceAdjacency(pieces));
    ASSERT_TRUE(edge);
    EXPECT_NEAR(polylineLength(loop[edge->own.curve]), 0.3, 1e-9);
  }
}

TEST(PiecePlacement, KeepsTheLongestPieceStillAndJoinsEachOtherOnce) {
  const TestHost host("tray");
  // Face 1 sits at index 2, so it cannot stay still merely by coming first in the list.
  const PieceList pieces = flattenedPieces(host.faces({2, 3, 1, 4}));
  const std::vector<Polyline> base = pieces[2]->unfoldedCurves;
  ASSERT_TRUE(placePieces(pieces, buildPieceAdjacency(pieces)));
  EXPECT_EQ(pieces[2]->unfoldedCurves, base);

  std::vector<long> joins;
  // A join is marked on the piece that was moved and not on its partner, so the still piece counts
  // 0 and each of the others 1.
  for (const auto& piece : pieces) {
    joins.push_back(
        std::ranges::count(piece->curveRecordLoops[0], false, &CurvePairRecord::unshared));
  }
  EXPECT_EQ(joins, (std::vector<long>{1, 1, 0, 1}));
}

TEST(PiecePlacement, GoesOnFromThePieceThatWasJoinedLast) {
  const TestHost host("closed box");
  const PieceList pieces = flattenedPieces(host.faces());
  const Adjacency adjacency = buildPieceAdjacency(pieces);
  ASSERT_TRUE(placePieces(pieces, adjacency));

  constexpr int kLastWall = 4;
  constexpr int kLid = 5;
  // The own side belongs to the piece named first in the lookup, so hinge is the lid's edge
  // towards the last wall.
  const EdgeRef hinge = lookupSharedEdge(kLid, kLastWall, adjacency).value_or(SharedEdge{}).own;
  EXPECT_FALSE(pieces[kLid]->curveRecordLoops.at(hinge.loop).at(hinge.curve).unshared);
}

}  // namespace
}  // namespace flenvik::test
