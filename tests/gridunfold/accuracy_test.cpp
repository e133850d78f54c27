// Whole runs, measured against the true patterns.

#include "geometry/lengths.h"
#include "gridunfold/grid_command.h"
#include "support/shapes.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

enum class Pick {
  kMiddle,     // Puts corners right on edges and mesh lines, where rounding decides.
  kNudged,     // The middle, moved by 0.0001 mm.
  kSymmetric,  // The middle of the shared edge.
  kRandom,
};

struct Row {
  std::string shape;
  std::string label;
  Pick pick;
  Bounds bounds;
  unsigned seeds;  ///< Each also turns the shape another way.
  int steps = 100;

  /// Of the seeds, those that may draw nothing: where the net would lie flat otherwise than its
  /// faces, as when it is sheared across a crease or its cells reach far past a curved rim.
  unsigned mostRefused = 0;
};

constexpr Bounds kAnyPick{0.7, 0.15, 0.3, 1.5};
constexpr Bounds kOnCrease{1, 0.4, 0.6, 1.2};

/// Enough to meet each way that a pick has been seen to go wrong.
constexpr unsigned kRandomSeeds = 16;

std::vector<Row> accuracyTable() {
  std::vector<Row> rows;
  const auto addMiddle = [&](const std::string& shape, const Bounds& bounds) {
    rows.push_back({shape, "middle", Pick::kMiddle, bounds, 3});
    rows.push_back({shape, "nudged", Pick::kNudged, bounds, 3});
    rows.push_back({shape, "symmetric", Pick::kSymmetric, bounds, 2});
  };

  // Random picks and directions find the folds and gaps that a pick in the middle misses. Where
  // the net cannot lie as the faces do, the run must draw nothing; the counts are of those seeds.
  const auto addRandom = [&](const std::string& shape, const Bounds& bounds, unsigned refusedAt100,
                             unsigned refusedAt10, unsigned seedsAt100 = kRandomSeeds) {
    rows.push_back({shape, "random", Pick::kRandom, bounds, seedsAt100, 100, refusedAt100});
    rows.push_back({shape, "random step 10", Pick::kRandom, bounds, kRandomSeeds, 10, refusedAt10});
  };

  for (const char* developable :
       {"two plates", "cylinder panel in two", "cone panel in two", "wave in two", "bent sheet"}) {
    addMiddle(developable, {0.3, 0.06, 0.2, 0.4});
    rows.push_back({developable, "step 10", Pick::kMiddle, kAnyPick, 3, 10});
    rows.push_back({developable, "step 500", Pick::kMiddle, kAnyPick, 1, 500});
  }
  // At step 10 the cells that reach past a curved rim leave the surface by millimetres, and so
  // do the edges mapped through them.
  addRandom("two plates", kAnyPick, 0, 0);
  addRandom("cylinder panel in two", kAnyPick, 0, 12);
  addRandom("cone panel in two", kAnyPick, 0, 7);
  addRandom("wave in two", kAnyPick, 0, 13);
  addRandom("bent sheet", kAnyPick, 0, 14);

  // The sections that step across a crease run square to it only where a base line does: at any
  // other angle the net shears on the far side, or runs away.
  addMiddle("plates at a right angle", kOnCrease);
  // At step 10 every seed is refused: the one the crease's bounds let pass drew an outline 0.185 %
  // long and up to 1 mm off the true one, more than the engine promises anywhere else.
  addRandom("plates at a right angle", kOnCrease, 15, 16);
  rows.push_back({"plates at a right angle", "coarse", Pick::kSymmetric, kOnCrease, 4, 10});
  addMiddle("sphere panel in two", {2.5, 0.7, 0.4});
  addMiddle("saddle in two", {0.4, 0.25, 0.1});
  rows.push_back({"sphere panel in two", "random", Pick::kRandom, {12, 5, 1.2}, 8});
  addRandom("disc in ring", kAnyPick, 0, 0);
  rows.push_back({"long strip", "middle", Pick::kMiddle, kAnyPick, 1});
  addRandom("long strip", kAnyPick, 0, 0, 3);  // Its many cells make a run at step 100 slow.
  return rows;
}

UnfoldOptions optionsFor(const TestHost& host, const Row& row, unsigned seed) {
  UnfoldOptions options =
      row.pick == Pick::kRandom ? host.randomOptions(seed, row.steps) : host.options(row.steps);
  if (row.pick == Pick::kNudged) options.referencePoint[static_cast<int>(seed % 3)] += 1e-7;
  options.symmetric = row.pick == Pick::kSymmetric;
  options.applyPlacement = false;
  return options;
}

/// An edge is sampled at 5 points when it is straight, 101 when it is not, and at 8 points in every
/// span and its end when it is a spline. A curve with fewer lost a sample that no cell took.
bool hasEverySample(const CurvePairRecord& record) {
  const size_t count = record.sourcePoints.size();
  return count == 5 || count == 101 || (count > 1 && (count - 1) % 8 == 0);
}

/// False when the run drew nothing, as it may where the row allows it.
bool expectAccurate(const Row& row, unsigned seed) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  TestHost host(row.shape, {.seed = seed});
  UnfoldOptions options = optionsFor(host, row, seed);
  if (!unfoldFacesOnGrid(host.app, host.selection(), options)) {
    EXPECT_GT(row.mostRefused, 0u) << "refused";
    EXPECT_EQ(host.sketchCount(), 0);
    return false;
  }
  EXPECT_TRUE(meets(host.check(), row.bounds));

  std::vector<CurveRecordLoop> groups;
  double shortest = kFarAway;
  options = optionsFor(host, row, seed);
  EXPECT_TRUE(unfoldFacesToCurveRecords(host.app, host.selection(), options, groups, shortest));
  for (const CurveRecordLoop& group : groups) {
    for (const CurvePairRecord& record : group) {
      EXPECT_TRUE(hasEverySample(record)) << record.sourcePoints.size() << " samples";
    }
  }
  return true;
}

class GridAccuracy : public testing::TestWithParam<Row> {};

TEST_P(GridAccuracy, PatternIsWithinItsBounds) {
  unsigned refused = 0;
  for (unsigned seed = 0; seed < GetParam().seeds; ++seed) {
    if (!expectAccurate(GetParam(), seed)) ++refused;
  }
  EXPECT_LE(refused, GetParam().mostRefused);
}

std::string nameOf(const testing::TestParamInfo<Row>& info) {
  std::string name = info.param.shape + " " + info.param.label;
  std::ranges::replace(name, ' ', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(, GridAccuracy, testing::ValuesIn(accuracyTable()), nameOf);

TEST(GridOnCrease, BaseLineRunsAlongItFromVertexToVertex) {
  // Turned these ways, rounding puts a step's end just beside a vertex of the crease.
  for (const unsigned seed : {3, 15, 17}) {
    expectAccurate({"plates at a right angle", "", Pick::kSymmetric, kOnCrease, 0}, seed);
  }
}

TEST(GridOnCrease, DrawsNothingWhereTheCreaseCutsTheNetShort) {
  // Turned this way, the cells across the crease cut its corner: each edge keeps its length within
  // its own measure, but the outline came out 0.185 % long and up to 1 mm off the true one.
  TestHost host("plates at a right angle", {.seed = 4});
  UnfoldOptions options = host.randomOptions(4, 10);
  options.applyPlacement = false;
  EXPECT_FALSE(unfoldFacesOnGrid(host.app, host.selection(), options));
  EXPECT_EQ(host.sketchCount(), 0);
}

TEST(GridOnCrease, DrawsANarrowFaceAcrossTheCreaseSoundlyOrNotAtAll) {
  // Where the cells are wider than the strip, its ends came out short and its long side wavy,
  // each within what an edge's own measure let pass: at step 30 the outline closed and kept its
  // length, but lost 1.3 % of its area and lay 0.7 off the true one.
  for (const int steps : {10, 20, 30, 50, 100}) {
    SCOPED_TRACE(testing::Message() << "step " << steps);
    TestHost host("strip at a right angle");
    UnfoldOptions options = host.options(steps);
    options.applyPlacement = false;
    if (unfoldFacesOnGrid(host.app, host.selection(), options)) {
      EXPECT_TRUE(meets(host.check(), kOnCrease));
    } else {
      EXPECT_EQ(host.sketchCount(), 0);
    }
  }
}

TEST(GridOnRealPart, DrawsFacesCurvedBothWaysWithTheirAreaOrNotAtAll) {
  // Two faces of the screw at step 500: the net came out 6 % long, 11 % small and crossing itself
  // beside a joint, by less than the points' tolerance. The area and the drawn curves each refuse
  // it now.
  TestHost host(realPart("screw"));
  const FaceNumbers faces{2, 5};
  UnfoldOptions options = host.options(500, faces);
  options.applyPlacement = false;
  if (unfoldFacesOnGrid(host.app, host.selection(faces), options)) {
    EXPECT_TRUE(meets(host.check(SharedEdges::kLeftOut, faces), {kUnbounded, kUnbounded, 5}));
  } else {
    EXPECT_EQ(host.sketchCount(), 0);
  }
}

TEST(GridOnRealPart, DrawsNoEmptySketchForFacesThatShareEveryEdge) {
  // Four faces of the ball close up among themselves: the net grew and laid them flat, but every
  // edge lies between two of them, so there was nothing to draw, and an empty sketch was reported
  // as a pattern.
  TestHost host(sampleModel("Ball"));
  const FaceNumbers faces{10, 11, 12, 13};
  for (const int steps : {100, 500}) {
    SCOPED_TRACE(testing::Message() << "step " << steps);
    UnfoldOptions options = host.options(steps, faces);
    EXPECT_FALSE(unfoldFacesOnGrid(host.app, host.selection(faces), options));
    EXPECT_EQ(host.sketchCount(), 0);
  }
}

// The net then starts on the rim. Across the plates, a line of corners also falls on the crease.
TEST(GridOnRim, SymmetricOptionTakesAnyEdgeInEitherSense) {
  for (const auto& [shape, bounds] :
       {std::pair("cone panel in two", kAnyPick), {"plates at a right angle", kOnCrease}}) {
    TestHost host(shape);
    for (int number = 1; number <= host.part.edgeCount(); ++number) {
      const standin::EdgeSummary edge = host.part.describeEdge(number).value();
      for (const double sense : {1, -1}) {
        SCOPED_TRACE(testing::Message() << shape << ", edge " << number << ", sense " << sense);
        UnfoldOptions options = host.options();
        options.applyPlacement = false;
        options.symmetric = true;
        options.referenceCurve = ComPtr(host.part.edge(number));
        options.referenceDirection = sense * unitized(inMetres(edge.end) - inMetres(edge.start));
        ASSERT_TRUE(unfoldFacesOnGrid(host.app, host.selection(), options));
        EXPECT_TRUE(meets(host.check(), bounds));
      }
    }
  }
}

// On a face that develops, a curve keeps its length when it is laid flat, and a straight one (the
// shared edges here are rulings) stays straight.
TEST(GridCurves, SelectedEdgesAndReferenceCurvesKeepTheirBounds) {
  for (const char* shape :
       {"two plates", "cylinder panel in two", "cone panel in two", "wave in two", "bent sheet"}) {
    for (const unsigned seed : {0, 1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << shape << ", seed " << seed);
      const Bounds bounds = seed == 0 ? Bounds{0.3, 0.06, 0.2, 0.4} : kAnyPick;
      TestHost host(shape, {.seed = seed});
      UnfoldOptions options = seed == 0 ? host.options() : host.randomOptions(seed);
      options.applyPlacement = false;
      UnfoldSelection selection = host.selection();
      selection.edges = {host.options().referenceCurve};
      std::vector<standin::Point> across;
      for (int k = 0; k <= 30; ++k) {
        across.push_back(host.part.pointOnFace(1, 0.1 + 0.8 * k / 30, 0.2 + 0.6 * k / 30));
      }
      selection.curves = {ComPtr(host.part.addReferenceCurve(across))};

      std::vector<CurveRecordLoop> groups;
      double shortest = kFarAway;
      ASSERT_TRUE(unfoldFacesToCurveRecords(host.app, selection, options, groups, shortest));
      int checked = 0;
      for (const CurveRecordLoop& group : groups) {
        for (const CurvePairRecord& record : group) {
          if (record.kind == CurveKind::kGridBoundary) continue;
          ++checked;
          EXPECT_TRUE(record.sourcePoints.size() == 5 || record.sourcePoints.size() == 101)
              << "a sample was dropped";
          const double length = polylineLength(record.sourcePoints);
          EXPECT_NEAR(record.mappedLength(), length, bounds.edgeError / 100 * length);
          if (polylineBow(record.sourcePoints) < 1e-7) {
            EXPECT_LT(polylineBow(record.mappedPoints), bounds.deviation / 1000);
          }
        }
      }
      EXPECT_EQ(checked, 2);
    }
  }
}

TEST(GridOnClosedFace, DomeGrowsAlthoughItsRimEnclosesNothingInUv) {
  TestHost host("sphere cap");
  TestHost distant("sphere panel", {.distance = 50000});
  UnfoldSelection selection = host.selection();
  selection.faces.push_back(distant.faces().front());  // Outlines count from the second face on.
  UnfoldOptions options = host.randomOptions(1);
  options.applyPlacement = false;
  ASSERT_TRUE(unfoldFacesOnGrid(host.app, selection, options));
  EXPECT_TRUE(meets(host.check(), {12, 5, 1.2}));
}

}  // namespace
}  // namespace flenvik::test
