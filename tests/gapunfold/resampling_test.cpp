#include "gapunfold/resampling.h"

#include <cmath>
#include <sstream>

#include "gapunfold/best_fit_frame.h"
#include "gapunfold/fit_check.h"
#include "gapunfold/small_geometry.h"
#include "gapunfold/surface_dump.h"
#include "support/points.h"

namespace flenvik::test {
namespace {

const ON_Xform kOffAxes(ON_3dPoint(3, -2, 5), ON_3dVector(0.6, 0.8, 0),
                        ON_3dVector(-0.48, 0.36, 0.8), ON_3dVector(0.64, -0.48, 0.6));

MeshPieces piecesOf(const std::vector<TrianglePoints>& triangles) {
  MeshPieces pieces;
  for (const auto& [a, b, c] : triangles) {
    pieces.push_back(std::make_unique<SheetMetal_Planar>());
    pieces.back()->triangles.emplace_back(a, b, c);
  }
  return pieces;
}

std::optional<FittedSurface> resample(const std::vector<TrianglePoints>& triangles) {
  MeshPieces pieces = piecesOf(triangles);
  return buildSectionGrid(pieces, {triangles});
}

/// Off the axes: 4 long and 2 wide, rising by 0.2 to its middle.
std::vector<TrianglePoints> pyramid() {
  const ON_3dPoint base[] = {ON_3dPoint(-2, -1, 0), ON_3dPoint(2, -1, 0), ON_3dPoint(2, 1, 0),
                             ON_3dPoint(-2, 1, 0)};
  std::vector<TrianglePoints> triangles;
  triangles.reserve(4);
  for (int i = 0; i < 4; ++i) {
    triangles.push_back(
        {kOffAxes * base[i], kOffAxes * base[(i + 1) % 4], kOffAxes * ON_3dPoint(0, 0, 0.2)});
  }
  return triangles;
}

TEST(BestFitFrame, OrdersItsAxesBySpreadAndIsRightHanded) {
  const auto frame = bestFitFrame({{}, pyramid()});
  ASSERT_TRUE(frame);
  EXPECT_TRUE(isAt(frame->centroid, kOffAxes * ON_3dPoint(0, 0, 0.2 / 3)));
  EXPECT_TRUE(isAt(frame->worldToFrame * frame->centroid, ON_3dPoint(0, 0, 0)));

  const auto& m = (frame->worldToFrame * kOffAxes).m_xform;
  const ON_3dPoint diagonal(m[0][0], m[1][1], m[2][2]);
  EXPECT_NEAR(diagonal.x * diagonal.y * diagonal.z, 1, 1e-12);
}

TEST(SectionGrid, ASegmentCountsOnlyStrictlyBetweenItsEnds) {
  const PlaneSection section{0,
                             {{{{.point = ON_3dPoint(4, 0, 2)}, {.point = ON_3dPoint(2, 0, 1)}}}}};
  const auto cutAt = [&](double x) { return intersectSectionAt(section, x, kAxisX, 0.01); };
  EXPECT_EQ(cutAt(3), (Polyline{ON_3dPoint(3, 0, 1.5)}));
  EXPECT_EQ(cutAt(2.005), (Polyline{ON_3dPoint(2, 0, 1)}));
  EXPECT_EQ(cutAt(3.995), (Polyline{ON_3dPoint(4, 0, 2)}));
  EXPECT_TRUE(cutAt(2).empty());
  EXPECT_TRUE(cutAt(4).empty());
}

TEST(SectionGrid, TakesTheFirstPieceAndTriesBothSectionsAndTheirEnds) {
  const TrianglePoints lower{{ON_3dPoint(0, 0, 1), ON_3dPoint(4, 0, 1), ON_3dPoint(0, 4, 1)}};
  const TrianglePoints upper{{ON_3dPoint(0, 0, 2), ON_3dPoint(4, 0, 2), ON_3dPoint(0, 4, 2)}};
  MeshPieces pieces = piecesOf({lower, upper});
  const ON_BoundingBox box = transformMeshAndBox(pieces, ON_Xform::IdentityTransformation);
  const SectionGrid grid = placeGridNodes(cutWithGridPlanes(pieces, box, 4));

  EXPECT_TRUE(isAt(grid[1][2].point, ON_3dPoint(2, 1, 1)));
  EXPECT_EQ(grid[1][2].columnIndex, 2);
  EXPECT_TRUE(isAt(grid[2][0].point, ON_3dPoint(0, 2, 1)));  // Its row's section ends there.
  // On the rim, where both sections end.
  EXPECT_TRUE(isAt(grid[1][3].point, ON_3dPoint(3, 1, 1)));
  EXPECT_TRUE(isAt(grid[0][0].point, ON_3dPoint(0, 0, 1)));
  EXPECT_FALSE(grid[3][3].valid);
  EXPECT_EQ(grid[3][3].columnIndex, GridNode::kNoIndex);
}

TEST(Resampling, FitsASurfaceThatLiesOnTheMesh) {
  const auto fitted = resample(pyramid());
  ASSERT_TRUE(fitted);
  EXPECT_EQ(fitted->surface->CVCount(0), 202);
  EXPECT_EQ(fitted->surface->KnotCount(1), 204);

  const ON_Xform toPyramid = (fitted->worldToFrame * kOffAxes).Inverse();
  EXPECT_TRUE(isAt(toPyramid * fitted->nearestPoint, ON_3dPoint(0, 0, 0.2), 0.05));
  for (int i = 1; i < 20; ++i) {
    for (int j = 1; j < 20; ++j) {
      const ON_3dPoint p = toPyramid * fitted->surface->PointAt(i / 20.0, j / 20.0);
      EXPECT_NEAR(p.z, 0.2 * (1 - std::max(std::abs(p.x) / 2, std::abs(p.y))), 1e-3);
    }
  }
}

TEST(Resampling, FailsWithoutAnArea) {
  EXPECT_FALSE(resample({}));
  EXPECT_FALSE(resample({{{ON_3dPoint(1, 2, 3), ON_3dPoint(1, 2, 3), ON_3dPoint(1, 2, 3)}}}));
  EXPECT_FALSE(resample({{{ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(3, 0, 0)}}}));
  EXPECT_FALSE(resample({{{ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(3, 1, NAN)}}}));
  EXPECT_TRUE(resample({{{ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(3, 1, 1)}}}));
}

/// Two triangles that make a rectangle in the XY plane, facing up.
std::vector<TrianglePoints> flatRectangle(double width, double depth) {
  const ON_3dPoint a(0, 0, 0), b(width, 0, 0), c(width, depth, 0), d(0, depth, 0);
  return {{a, b, c}, {a, c, d}};
}

TEST(FitCheck, CountsTheAreaThatFacesAgainstTheRest) {
  const ON_3dPoint a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
  const struct {
    const char* name;
    std::vector<TrianglePoints> triangles;
    double share;
  } cases[] = {
      {"all up", flatRectangle(2, 1), 0},
      {"all down", {{a, c, b}}, 0},
      {"one of three turned", {{a, b, c}, {a, b, c}, {a, c, b}}, 1.0 / 3},
      {"an upright one", {{a, b, c}, {a, b, ON_3dPoint(0, 0, 1)}}, 0},
      {"one folded back over the rest",
       {{a, b, c}, {a, b, c}, {a, b, c}, {a, ON_3dPoint(0, 1, 0.5), b}},
       std::sqrt(1.25) / (3 + std::sqrt(1.25))},
  };
  for (const auto& [name, triangles, share] : cases) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(foldedShare(piecesOf(triangles)), share, 1e-12);
  }
}

TEST(FitCheck, MeasuresTheShadowOfTheMesh) {
  const ON_3dPoint a(0, 0, 0), b(1, 0, 0);
  const struct {
    const char* name;
    std::vector<TrianglePoints> triangles;
    double share;
  } cases[] = {
      {"flat, either way up", {{a, b, ON_3dPoint(0, 1, 0)}, {a, ON_3dPoint(0, 1, 0), b}}, 1},
      {"upright", {{a, b, ON_3dPoint(0, 0, 1)}}, 0},
      {"sloping at 60 degrees", {{a, b, ON_3dPoint(0, 0.5, std::sqrt(0.75))}}, 0.5},
  };
  for (const auto& [name, triangles, share] : cases) {
    SCOPED_TRACE(name);
    EXPECT_NEAR(projectedShare(piecesOf(triangles)), share, 1e-12);
  }
}

/// A twentieth, as they are, and twenty times: the bounds are shares of what the check measures,
/// so each verdict holds at every size.
constexpr double kSizes[] = {0.05, 1, 20};

TEST(FitCheck, KeepsEdgesThatComeOutTheirLengthWithinThePrecisionOfPlacement) {
  // An edge, and its flat image stretched along it. Lengths are in metres.
  const auto loopOf = [](double length, double stretch) {
    const Polyline edge{ON_3dPoint(0, 0, 0), ON_3dPoint(length / 2, 0, 0),
                        ON_3dPoint(length, 0, 0)};
    Polyline image = edge;
    for (ON_3dPoint& point : image) point.x *= 1 + stretch;
    return std::vector<CurveRecordLoop>{{CurvePairRecord(edge, image)}};
  };
  // Of faces 0.5 m across, where the layout places points to 0.1 mm.
  constexpr double kExtent = 0.5;
  const struct {
    const char* name;
    double length;
    double stretch;
    bool kept;  ///< Where the faces unroll.
    bool keptCurvedBothWays;
  } cases[] = {
      {"a gentle sheet", 0.3, 0.001, true, true},
      {"a crease rounded off a little", 0.3, 0.0025, true, true},
      {"a crease rounded off over a cell", 0.3, 0.0034, false, true},
      {"a crease rounded off", 0.3, 0.008, false, true},
      {"shortened as much", 0.3, -0.008, false, true},
      {"stretched by more than its curvature explains", 0.3, 0.012, false, false},
      {"a short edge, off by half the placement", 0.005, 0.01, true, true},
      {"a short edge, off by more than the placement", 0.005, 0.024, false, true},
      {"a short edge, off by five times the placement", 0.005, 0.1, false, false},
  };
  for (const auto& [name, length, stretch, kept, keptCurvedBothWays] : cases) {
    for (const double size : kSizes) {
      SCOPED_TRACE(testing::Message() << name << ", at " << size << " times the size");
      const auto loops = loopOf(size * length, stretch);
      EXPECT_NEAR(flatEdgeLengthChange(loops), stretch, 1e-12);
      EXPECT_EQ(layoutKeepsEdgeLengths(loops, FaceShapes::kDevelopable, size * kExtent), kept);
      EXPECT_EQ(layoutKeepsEdgeLengths(loops, FaceShapes::kCurvedBothWays, size * kExtent),
                keptCurvedBothWays);
    }
  }
}

TEST(FitCheck, HoldsEachEdgeToWhatTheLayoutMayStretch) {
  // Two long edges that keep their length, and a short one between them that comes out `stretch`
  // times as long: all together they stay within the share that holds the sum, 0.3 %.
  const auto loopOf = [](double stretch) {
    const auto edge = [](double length, double factor) {
      return CurvePairRecord({ON_3dPoint(0, 0, 0), ON_3dPoint(length, 0, 0)},
                             {ON_3dPoint(0, 0, 0), ON_3dPoint(factor * length, 0, 0)});
    };
    return std::vector<CurveRecordLoop>{{edge(0.4, 1), edge(0.02, stretch), edge(0.4, 1)}};
  };
  constexpr double kExtent = 0.5;
  const struct {
    double stretch;
    bool kept;
    bool keptCurvedBothWays;
  } cases[] = {{1.01, true, true}, {1.04, false, true}, {1.1, false, false}, {0.9, false, false}};
  for (const auto& [stretch, kept, keptCurvedBothWays] : cases) {
    for (const double size : kSizes) {
      SCOPED_TRACE(testing::Message() << stretch << ", at " << size << " times the size");
      std::vector<CurveRecordLoop> loops = loopOf(stretch);
      for (CurvePairRecord& record : loops.front()) {
        for (Polyline* points : {&record.sourcePoints, &record.mappedPoints}) {
          for (ON_3dPoint& point : *points) point = size * point;
        }
      }
      EXPECT_LT(std::abs(flatEdgeLengthChange(loops)), 0.003);
      EXPECT_EQ(layoutKeepsEdgeLengths(loops, FaceShapes::kDevelopable, size * kExtent), kept);
      EXPECT_EQ(layoutKeepsEdgeLengths(loops, FaceShapes::kCurvedBothWays, size * kExtent),
                keptCurvedBothWays);
    }
  }
}

TEST(FitCheck, KeepsTheAreaOfFacesThatUnroll) {
  // The outline of a plate 0.4 m long and `depth` wide, drawn as four curves in either sense;
  // laid out `stretch` times as long.
  const auto outlineOf = [](double depth, double stretch) {
    const auto at = [&](double x, double y) { return ON_3dPoint(stretch * x, y, 0); };
    return std::vector<CurveRecordLoop>{
        {CurvePairRecord({}, {at(0, 0), at(0.4, 0)}),
         CurvePairRecord({}, {at(0.4, depth), at(0.4, 0)}),
         CurvePairRecord({}, {at(0.4, depth), at(0.2, depth), at(0, depth)}),
         CurvePairRecord({}, {at(0, 0), at(0, depth)})}};
  };
  EXPECT_NEAR(flatOutlineArea(outlineOf(0.2, 1)).value(), 0.08, 1e-12);

  // On the plate the share of its area decides. Along a strip a hundredth as wide as it is long,
  // the band as wide as the layout's precision of placement is wider: 4 % of its area.
  const struct {
    const char* name;
    double depth;
    double stretch;
    bool kept;
    bool keptCurvedBothWays;
  } cases[] = {{"a plate", 0.2, 0.999, true, true},
               {"a plate", 0.2, 0.99, false, true},
               {"a plate", 0.2, 1.01, false, true},
               {"a strip", 0.004, 0.98, true, true},
               {"a strip", 0.004, 0.94, false, true}};
  for (const auto& [name, depth, stretch, kept, keptCurvedBothWays] : cases) {
    for (const double size : kSizes) {
      SCOPED_TRACE(testing::Message() << name << " laid out " << stretch << " times as long, at "
                                      << size << " times the size");
      const MeshPieces mesh = piecesOf(flatRectangle(size * 0.4, size * depth));
      std::vector<CurveRecordLoop> outline = outlineOf(depth, stretch);
      for (CurveRecordLoop& loop : outline) {
        for (CurvePairRecord& record : loop) {
          for (ON_3dPoint& point : record.mappedPoints) point = size * point;
        }
      }
      EXPECT_EQ(layoutKeepsFacesArea(outline, mesh, FaceShapes::kDevelopable), kept);
      EXPECT_EQ(layoutKeepsFacesArea(outline, mesh, FaceShapes::kCurvedBothWays),
                keptCurvedBothWays);
    }
  }

  // Curves that do not close are left to the last check, and a loop inside the outline may be a
  // hole or the rim of a face that fills one.
  const MeshPieces plate = piecesOf(flatRectangle(0.4, 0.2));
  std::vector<CurveRecordLoop> open = outlineOf(0.2, 1);
  open.front().pop_back();
  std::vector<CurveRecordLoop> holed = outlineOf(0.2, 0.99);
  const auto at = [](double x, double y) { return ON_3dPoint(x, y, 0); };
  holed.push_back({CurvePairRecord(
      {}, {at(0.1, 0.05), at(0.2, 0.05), at(0.2, 0.15), at(0.1, 0.15), at(0.1, 0.05)})});
  for (const auto& loops : {open, holed}) {
    EXPECT_FALSE(flatOutlineArea(loops));
    EXPECT_TRUE(layoutKeepsFacesArea(loops, plate, FaceShapes::kDevelopable));
  }
}

TEST(Resampling, RefusesAMeshThatIsNoHeightFieldOverItsPlane) {
  // 400 by 200 and flat: the grid's step is 4.
  const std::vector<TrianglePoints> plate = flatRectangle(400, 200);
  ASSERT_TRUE(resample(plate));

  // Folded back over itself, as a hem is.
  std::vector<TrianglePoints> hem = plate;
  hem.push_back({ON_3dPoint(400, 0, 0), ON_3dPoint(100, 200, 30), ON_3dPoint(400, 200, 0)});
  hem.push_back({ON_3dPoint(400, 0, 0), ON_3dPoint(100, 0, 30), ON_3dPoint(100, 200, 30)});
  EXPECT_FALSE(resample(hem));

  // A fin stands on the plate. Its foot is a line, which no grid plane crosses, so the surface
  // passes under it, many steps below its top.
  std::vector<TrianglePoints> finned = plate;
  const ON_3dPoint foot0(50, 101, 0), foot1(350, 101, 0), top0(50, 101, 40), top1(350, 101, 40);
  finned.push_back({foot0, foot1, top1});
  finned.push_back({foot0, top1, top0});
  EXPECT_FALSE(resample(finned));

  // Fins low enough for the grid, packed so close that the plate is a fifth of the mesh: most of
  // it is seen edge on.
  std::vector<TrianglePoints> bristling = plate;
  for (int fin = 0; fin < 80; ++fin) {
    const double y = 1.25 + 2.5 * fin;
    bristling.push_back({ON_3dPoint(0, y, 0), ON_3dPoint(400, y, 0), ON_3dPoint(400, y, 10)});
    bristling.push_back({ON_3dPoint(0, y, 0), ON_3dPoint(400, y, 10), ON_3dPoint(0, y, 10)});
  }
  EXPECT_FALSE(resample(bristling));
}

TEST(SurfaceDump, ListsTheGridOfTheDomainsWithVFastest) {
  ON_NurbsSurface surface(3, false, 2, 2, 2, 2);
  for (const int i : {0, 1}) {
    surface.SetKnot(0, i, 2 + 3 * i);
    surface.SetKnot(1, i, i);
    for (const int j : {0, 1}) surface.SetCV(i, j, ON_3dPoint(12.345678 * i, 0.001 * j, 0.5));
  }
  std::stringstream text;
  writeSurfaceGrid(text, surface);
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);

  ASSERT_EQ(lines.size(), 10201u);
  EXPECT_EQ(lines[1], "0,1e-05,0.5");
  EXPECT_EQ(lines[101], "0.123457,0,0.5");
  EXPECT_EQ(lines.back(), "12.3457,0.001,0.5");
}

TEST(SmallGeometry, MeasuresRoundsAndIndexes) {
  const ON_3dPoint point(0.1, 2, 3);
  EXPECT_EQ(roundedToSinglePrecision(point), ON_3dPoint(0.1f, 2, 3));
  EXPECT_EQ(ON_3dPoint(coordinateAt(point, -4), coordinateAt(point, 1u), coordinateAt(point, 9)),
            point);
  EXPECT_EQ(planeTriangleArea(ON_2dPoint(1, 1), ON_2dPoint(1, 4), ON_2dPoint(3, 1)), 3);
  const ON_BoundingBox box =
      enlargedBox(ON_BoundingBox(ON_3dPoint(0, 0, 0), ON_3dPoint(10, 20, 0)));
  EXPECT_TRUE(isAt(box.m_min, ON_3dPoint(-1, -2, 0)));
  EXPECT_TRUE(isAt(box.m_max, ON_3dPoint(11, 22, 0)));
}

}  // namespace
}  // namespace flenvik::test
