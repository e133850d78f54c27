/*
 * Checks how a grid of section points with holes is made complete and turned into a surface.
 * gridOf() builds a SectionGrid from a picture and a height function, the step under test changes
 * its nodes in place, and the heights are compared with values worked out by hand. Bridging spans
 * gaps between valid nodes, cells add a missing corner, and extrapolation and section extension
 * reach outwards. completeGrid has to cover the grid even from a single valid node.
 */
#include <array>
#include <functional>
#include <sstream>
#include <string>

#include "gapunfold/bridging.h"
#include "gapunfold/cells.h"
#include "gapunfold/refit.h"
#include "gapunfold/resampling.h"
#include "gapunfold/section_extension.h"
#include "support/points.h"

namespace flenvik::test {
namespace {

using Picture = std::vector<std::string>;
using Height = std::function<double(double x, double y)>;

/// A grid with unit steps, so x is the column and y the row. '#' marks a valid node.
SectionGrid gridOf(const Picture& picture, const Height& height) {
  // The grid is square, with as many columns as the picture has lines, so each line needs at least
  // that many characters. Invalid nodes get coordinates but no point.
  SectionGrid grid(picture.size(), std::vector<GridNode>(picture.size()));
  for (int row = 0; row < std::ssize(grid); ++row) {
    for (int column = 0; column < std::ssize(grid); ++column) {
      GridNode& node = grid[row][column];
      node.columnX = column;
      node.rowY = row;
      node.valid = picture[row][column] == '#';
      if (node.valid) node.point = ON_3dPoint(column, row, height(column, row));
    }
  }
  return grid;
}

Picture pictureOf(const SectionGrid& grid) {
  Picture picture;
  for (const auto& row : grid) {
    std::string& line = picture.emplace_back();
    for (const GridNode& node : row) line += node.valid ? '#' : '.';
  }
  return picture;
}

double slope(double x, double y) { return 0.5 * x - 0.25 * y + 1; }

// clang-format off
const Picture kGridWithHole = {"########.",
                               "########.",
                               "##...###.",
                               "##...###.",
                               "##...###.",
                               "########.",
                               "########.",
                               "########.",
                               "........."};

TEST(Bridging, NeedsTwoNodesOnEverySideAndAGapBeyond) {
  SectionGrid grid = gridOf({"#########.",
                             "#.#######.",    // One node before it.
                             "###.#####.",
                             "######.###",    // The row is valid to its end.
                             "#########.",
                             "..##..###.",    // The first gap is open to the left.
                             "#########.",
                             "#######.#.",    // One node after it.
                             "#########.",
                             ".........."}, slope);
  fillGridGaps(grid);
  EXPECT_EQ(pictureOf(grid), (Picture{"#########.",
                                      "#.#######.",
                                      "#########.",
                                      "######.###",
                                      "#########.",
                                      "..#######.",
                                      "#########.",
                                      "#######.#.",
                                      "#########.",
                                      ".........."}));
  EXPECT_TRUE(isAt(grid[5][4].point, ON_3dPoint(4, 5, slope(4, 5))));
  // Bridged nodes become valid but are not marked filled; cells and extrapolation set that mark.
  EXPECT_FALSE(grid[5][4].filled);
  // A column does not fill a node by itself. Columns 0 and 1 have valid nodes above and below row
  // 5 yet stay open there, and this node does not even receive a column candidate.
  EXPECT_FALSE(grid[3][6].hasColumnCandidate);
}
// clang-format on

TEST(Bridging, FollowsTheCurvatureAroundAHole) {
  // At (3, 3) the dome is -0.27. Straight bridges give -0.31 along the row and -0.35 along the
  // column, hence a mean of -0.33 that the curvature has to correct.
  const auto dome = [](double x, double y) { return -0.01 * (x * x + 2 * y * y); };
  SectionGrid grid = gridOf(kGridWithHole, dome);
  completeGrid(grid);
  // Straight bridges would be 0.06 too low. These start along chords, and so overshoot a little.
  EXPECT_TRUE(isAt(grid[3][3].point, ON_3dPoint(3, 3, dome(3, 3) + 0.015), 0.002));
}

TEST(Bridging, TrustsTheBridgeWithTheNearerEnd) {
  // The rows through the hole are level at 3, and the columns through it at 0.
  SectionGrid grid =
      gridOf(kGridWithHole, [](double, double y) { return y >= 2 && y <= 4 ? 3 : 0; });
  fillGridGaps(grid);
  // Each bridge weighs by the inverse distance to its nearer end. At (2, 3) the row's end is 1
  // away and the column's 2, so the row counts two thirds: 3 * 2/3 = 2. At (3, 2) it is the
  // reverse and gives 1; in the centre both are 2 away, hence 1.5.
  EXPECT_TRUE(isAt(grid[3][3].point, ON_3dPoint(3, 3, 1.5)));
  EXPECT_TRUE(isAt(grid[3][2].point, ON_3dPoint(2, 3, 2)));
  EXPECT_TRUE(isAt(grid[2][3].point, ON_3dPoint(3, 2, 1)));
}

TEST(Cells, SquareOffAPlaneTowardsEveryCorner) {
  SectionGrid grid = gridOf({"..#..", "..#..", "#####", "..#..", "..#.."}, slope);
  // The cells refer to the grid's own nodes, since completing them changes the grid; it has to
  // outlive them.
  std::vector<GridCell> cells = buildGridCells(grid);
  completeCells(cells);
  for (const auto& row : grid) {
    for (const GridNode& node : row) {
      EXPECT_TRUE(
          isAt(node.point, ON_3dPoint(node.columnX, node.rowY, slope(node.columnX, node.rowY))));
      EXPECT_EQ(node.filled, node.columnX != 2 && node.rowY != 2);
    }
  }
}

TEST(Cells, OnlyCompleteOnesAreDumped) {
  SectionGrid grid = gridOf({"##.", "##.", "..."}, slope);
  std::ostringstream text;
  for (const GridCell& cell : buildGridCells(grid)) dumpCellLines(cell, text);
  EXPECT_EQ(text.str(),
            "_Line 0,0,1 1,0,1.5\n_Line 1,0,1.5 1,1,1.25\n"
            "_Line 1,1,1.25 0,1,0.75\n_Line 0,1,0.75 0,0,1\n");
}

TEST(Extrapolation, ContinuesAtHalfTheSlopeAndAveragesDirections) {
  // Alone, up gives 2.5, down 10, left 20 and right 40.
  const auto height = [](double x, double y) {
    if (x != 2) return x < 2 ? 20.0 : 40.0;
    return y < 2 ? y + 1 : 10;
  };
  // The nodes above are at 1 and 2, so half their slope gives 2 + 0.5 = 2.5. The result is not a
  // plain mean: 20 and 40 give 25, and all four directions give ((6.25 + 40) / 2 + 20) / 2 =
  // 21.5625, so the left weighs most. A lone neighbour is carried over level.
  const struct {
    Picture picture;
    double z;
  } cases[] = {
      {{"..#..", "..#..", ".....", ".....", "....."}, 2.5},
      {{"..#..", "..#..", ".....", "..#..", "..#.."}, 6.25},
      {{".....", ".....", "##.##", ".....", "....."}, 25},
      {{"..#..", "..#..", "##.##", "..#..", "..#.."}, 21.5625},
      {{".....", ".....", "...#.", ".....", "....."}, 40},
  };
  for (const auto& [picture, z] : cases) {
    SectionGrid grid = gridOf(picture, height);
    extrapolateGridNodes(grid, std::array{NodeIndex{2, 2}});
    EXPECT_TRUE(isAt(grid[2][2].point, ON_3dPoint(2, 2, z)));
    EXPECT_TRUE(grid[2][2].valid && grid[2][2].filled);
  }
}

TEST(Completion, FillsAnyGridThatHasAValidNode) {
  const Picture pictures[] = {{".....", ".....", ".....", "...#.", "....."},
                              {"#....", ".....", "..#..", ".....", "....#"},
                              {"##.##", "##.##", ".....", "##.##", "##.##"}};
  for (const Picture& picture : pictures) {
    SectionGrid grid = gridOf(picture, [](double, double) { return 7; });
    completeGrid(grid);
    for (const auto& row : grid) {
      for (const GridNode& node : row)
        EXPECT_TRUE(isAt(node.point, ON_3dPoint(node.columnX, node.rowY, 7)));
    }
  }
}

TEST(Refit, DoesNotOvershootBesideAStep) {
  const auto surface =
      refitGrid(gridOf(Picture(8, "########"), [](double x, double) { return x > 3 ? 1 : 0; }));
  ASSERT_TRUE(surface);
  // A tolerance of 0.5 around 0.5 is the range from 0 to 1, the heights on either side of the
  // step.
  for (int i = 0; i <= 50; ++i) EXPECT_NEAR(surface->PointAt(0.5, i / 50.0).z, 0.5, 0.5 + 1e-12);
}

TEST(Refit, GivesNoSurfaceWhenTheFitFails) {
  SectionGrid grid = gridOf({"####", "####", "####", "####"}, slope);
  ASSERT_TRUE(refitGrid(grid));
  // Row 2 now repeats the points of row 1, which leaves the fit no distance between them.
  grid[2] = grid[1];
  EXPECT_FALSE(refitGrid(grid));
}

/// The mesh meets row 1 from x = -0.2 to 0.6, and bends at 0.2.
GridSections sectionsEndingInFirstCell() {
  GridSections sections{std::vector<PlaneSection>(3), std::vector<PlaneSection>(3)};
  const SectionPoint start{.point = ON_3dPoint(-0.2, 1, 0)};
  const SectionPoint bend{.point = ON_3dPoint(0.2, 1, 0)};
  const SectionPoint end{.point = ON_3dPoint(0.6, 1, 0.3)};
  // The two segments share the bend but are not listed from start to end, so the ends of the mesh
  // have to be found from the points.
  sections.yPlanes[1].pieceSegments = {{{end, bend}}, {{start, bend}}};
  return sections;
}

TEST(SectionExtension, AimsThroughTheEndOfTheMeshOnlyWhenAsked) {
  for (const bool asked : {true, false}) {
    SectionGrid grid = gridOf({"#..", "#..", "..."}, [](double, double) { return 0; });
    bool followSections = asked;
    extrapolateAlongSections(grid, std::array{NodeIndex{0, 1}, NodeIndex{1, 1}}, followSections,
                             sectionsEndingInFirstCell());
    EXPECT_FALSE(followSections);
    // The line from the valid node at (0, 1, 0) through the mesh's end at (0.6, 1, 0.3) rises 0.5
    // per unit, hence 0.5 at x = 1. Row 0 has no section, so its node is not extended either way.
    EXPECT_TRUE(isAt(grid[1][1].point, ON_3dPoint(1, 1, asked ? 0.5 : 0)));
    EXPECT_EQ(grid[1][1].extended, asked);
    EXPECT_TRUE(grid[0][1].valid && !grid[0][1].extended);
  }
}

TEST(SectionExtension, CrossesTheMidPlaneOnlyWithEndsOnBothSides) {
  const SectionGrid grid = gridOf({"...", "...", "..."}, slope);
  const auto rows = sectionsEndingInFirstCell().yPlanes;
  const auto crossing = sectionCrossingAtMidPlane(grid[1][1], grid[1][0], rows, 1, kAxisY);
  // The middle between columns 0 and 1 is x = 0.5, on the segment after the bend: (0.5 - 0.2) *
  // 0.3 / 0.4 = 0.225. Between columns 1 and 2 it is x = 1.5, beyond both ends, so there is no
  // crossing.
  EXPECT_TRUE(isAt(crossing.value_or(ON_3dPoint::Origin), ON_3dPoint(0.5, 1, 0.225)));
  EXPECT_FALSE(sectionCrossingAtMidPlane(grid[1][1], grid[1][2], rows, 1, kAxisY));
}

}  // namespace
}  // namespace flenvik::test
