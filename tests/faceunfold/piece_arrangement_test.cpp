/*
 * Checks how pieces that were flattened apart are brought together along the sides they share.
 * polygonPiece() builds pieces whose source sides stay put while their mapped sides are moved, so
 * a right arrangement is one that brings mapped points back onto source points. The cases cover
 * comparing two curves, collecting and choosing shared edges, moving one piece, and walking a
 * whole set of pieces.
 */
#include "faceunfold/piece_arrangement.h"

#include <gtest/gtest.h>

#include "support/points.h"

namespace flenvik::test {
namespace {

constexpr double kTolerance = 1e-5;

/// A polygon of the XY plane whose flat image is the polygon itself, moved.
RecordPiece polygonPiece(const Polyline& corners, const ON_Xform& motion) {
  CurveRecordLoop loop;
  for (size_t i = 0; i < corners.size(); ++i) {
    const Polyline side{corners[i], corners[(i + 1) % corners.size()]};
    loop.emplace_back(side, side, CurveKind::kPlaneEdge, true).transformMapped(motion);
  }
  return {loop};
}

TEST(PieceArrangement, PutsANeighbourBackWhereItBelongs) {
  const Polyline square{ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0),
                        ON_3dPoint(0, 1, 0)};
  const Polyline sameWay{ON_3dPoint(1, 0, 0), ON_3dPoint(1, 1, 0), ON_3dPoint(3, 2, 0)};
  const Polyline otherWay{ON_3dPoint(1, 1, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(3, 2, 0)};
  for (const Polyline& triangle : {sameWay, otherWay}) {
    // With hand at -1 the second axis of astray points the other way, which makes the motion a
    // reflection. Shifting and turning cannot undo that, so arrangePiece must also flip the piece.
    for (const double hand : {1.0, -1.0}) {
      const ON_Xform astray(ON_3dPoint(5, -7, 0), ON_3dVector(0.6, 0.8, 0),
                            hand * ON_3dVector(-0.8, 0.6, 0), ON_3dVector(0, 0, 1));
      std::vector pieces{polygonPiece(square, ON_Xform::IdentityTransformation),
                         polygonPiece(triangle, astray)};
      PieceAdjacency record;
      findAllSharedEdges(pieces[0], pieces[1], record, kTolerance);
      ASSERT_EQ(record.sharedEdges.size(), 1U);

      // The centroids lie 1/2 and 2/3 from the shared side.
      EXPECT_NEAR(arrangePiece(0, 1, record, pieces), hand > 0 ? -1.0 / 3 : 0, 1e-12);
      // The 1/3 expected above equals 1/2 times 2/3; it is negative for the unmirrored triangle
      // and 0 for the mirrored one. Either way the sides of pieces[1], moved in place, must end on
      // their sources.
      for (const CurvePairRecord& side : pieces[1].front()) {
        EXPECT_TRUE(isAt(side.mappedStart(), side.sourceStart()));
      }
    }
  }
}

TEST(PieceArrangement, WalksARingOfPiecesBreadthFirst) {
  std::vector<RecordPiece> squares;
  // The first four squares form a two-by-two block. Piece 3 borders both 1 and 2 but is visited
  // once, from 1, which was reached first; a depth-first walk would get to 2 by way of 3 instead.
  for (const auto& [x, y] : {std::pair{0.0, 0.0}, {1, 0}, {0, 1}, {1, 1}, {2, 2}}) {
    squares.push_back(polygonPiece({ON_3dPoint(x, y, 0), ON_3dPoint(x + 1, y, 0),
                                    ON_3dPoint(x + 1, y + 1, 0), ON_3dPoint(x, y + 1, 0)},
                                   ON_Xform::IdentityTransformation));
  }
  using Steps = std::vector<std::pair<int, int>>;
  Steps steps;
  walkPieces(buildRecordAdjacency(squares, kTolerance),
             [&](int from, int piece) { steps.emplace_back(from, piece); });
  EXPECT_EQ(steps, (Steps{{0, 1}, {0, 2}, {1, 3}}));  // The last touches at a corner only.
}

TEST(PieceArrangement, SharesOnlyBoundaryCurvesThatRunTogether) {
  const auto record = [](const Polyline& source, CurveKind kind = CurveKind::kOther) {
    return CurvePairRecord(source, source, kind);
  };
  const Polyline line{ON_3dPoint(0, 0, 0), ON_3dPoint(2, 0, 0)};
  const auto through = [&](double y) { return record({line[1], ON_3dPoint(1, y, 0), line[0]}); };
  // The middle point stands 4 and then 6 tolerances off the line. The first still counts as the
  // same curve and the second does not, so the limit lies between them. through() runs from
  // line[1] to line[0], hence kReversed.
  EXPECT_EQ(recordsCoincide(through(4 * kTolerance), record(line), kTolerance),
            EdgeSense::kReversed);
  EXPECT_FALSE(recordsCoincide(through(6 * kTolerance), record(line), kTolerance));
  EXPECT_FALSE(
      recordsCoincide(record(line), record(line, CurveKind::kGridSelectedEdge), kTolerance));
  EXPECT_FALSE(recordsCoincide(record({}), record(line), kTolerance));
}

TEST(PieceArrangement, ChoosesTheLastEdgeThatIsLongerThanTheFirst) {
  // The sides are 3, 5, 4.47 and 2.83 long.
  const RecordPiece piece = polygonPiece(
      {ON_3dPoint(0, 0, 0), ON_3dPoint(3, 0, 0), ON_3dPoint(6, 4, 0), ON_3dPoint(2, 2, 0)},
      ON_Xform::IdentityTransformation);
  PieceAdjacency record;
  findAllSharedEdges(piece, piece, record, kTolerance);
  // Sides 1 and 2 are both longer than side 0; the later one is taken, although side 1 is the
  // longest.
  EXPECT_EQ(chooseSharedEdge(piece, record), 2);
  record.sharedEdges.erase(record.sharedEdges.begin());
  // Without side 0 the list starts at length 5, which neither 4.47 nor 2.83 exceeds. The result is
  // an index into the shortened list, so it is 0.
  EXPECT_EQ(chooseSharedEdge(piece, record), 0);
}

TEST(PieceArrangement, LongStraightPolylineKeepsToTheLineOfItsEnds) {
  const ON_3dPoint a(0, 0, 0);
  const ON_3dPoint b(2, 0, 0);
  const struct {
    Polyline points;
    bool straight;
  } kCases[] = {
      {{a, ON_3dPoint(1, 0.5 * kTolerance, 0), b}, true},
      {{a, ON_3dPoint(1, 0, 2 * kTolerance), b}, false},
      {{a, ON_3dPoint(3, 0, 0), b}, true},  // The line runs on beyond the ends.
      {{a, b}, true},
      {{a, ON_3dPoint(0.5 * kTolerance, 0, 0)}, false},
      {{a}, false},
      {{}, false},
  };
  // The fifth case fails because its ends are only half a tolerance apart, although its points lie
  // on one line.
  for (size_t i = 0; i < std::size(kCases); ++i) {
    EXPECT_EQ(isLongStraightPolyline(kCases[i].points, kTolerance), kCases[i].straight)
        << "case " << i;
  }
}

}  // namespace
}  // namespace flenvik::test
