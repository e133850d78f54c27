/*
 * Cuts the same grids with the block tree and with a plain tree and demands equal lists of squares
 * from both, order included. A table of shapes is sampled into point grids, both trees are built
 * from each grid with the same margin, and each pair answers 200 planes, some narrowed by a slab
 * or a ball. One seeded generator feeds the noise, points, directions and reaches in turn, so a
 * draw added anywhere shifts the cases after it.
 */
#include "gridunfold/block_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "gridunfold/plain_block_tree.h"
#include "support/random.h"

namespace flenvik::test {
namespace {

using gridunfold::BlockTree;

/// A grid of samples, given its parameters in [0, 1] and a random source for noise.
using GridShape = std::function<ON_3dPoint(double u, double v, Random& random)>;

struct GridCase {
  std::string name;
  GridShape shape;
  double scale;  ///< Of the grid as a whole, so that rounding works at every size.
  // Added after scaling, so it is not multiplied by the scale itself.
  ON_3dVector offset;
};

const std::vector<GridCase>& gridCases() {
  static const std::vector<GridCase> cases{
      {"bent sheet",
       [](double u, double v, Random&) {
         return ON_3dPoint(std::cos(2 * u), std::sin(2 * u), 1.5 * v);
       },
       1, ON_3dVector(0, 0, 0)},
      {"saddle far from the origin",
       [](double u, double v, Random&) { return ON_3dPoint(u, v, u * u - v * v); }, 1e5,
       ON_3dVector(3e7, -2e7, 1e7)},
      {"tiny wave",
       [](double u, double v, Random&) {
         return ON_3dPoint(u, 0.3 * v, 0.1 * std::sin(9 * u * v));
       },
       1e-7, ON_3dVector(0, 0, 0)},
      {"scattered points",
       [](double, double, Random& random) {
         return ON_3dPoint(random.between(-1, 1), random.between(-1, 1), random.between(-1, 1));
       },
       1, ON_3dVector(0.5, 0, 0)},
      {"one point", [](double, double, Random&) { return ON_3dPoint(1, 2, 3); }, 1,
       ON_3dVector(0, 0, 0)},
      {"a pole on the first row",
       [](double u, double v, Random&) {
         // At u = 0 the whole first row falls on one point, so the squares beside it have a side
         // of no length.
         return ON_3dPoint(u * std::cos(3 * v), u * std::sin(3 * v), 0.2 * u);
       },
       1, ON_3dVector(0, 0, 0)},
      {"on a line", [](double u, double v, Random&) { return ON_3dPoint(u + 2 * v, 0, 0); }, 10,
       ON_3dVector(0, 1, 0)},
      {"pairs of equal rows",
       [](double u, double v, Random&) {
         // With 7 rows of squares the rows lie at 0, 0, 0.25, 0.25, 0.5, 0.5, 0.75 and 1, and
         // squares between equal rows have no area.
         const double row = std::floor(u * 4) / 4;  // Neighbouring rows coincide.
         return ON_3dPoint(row, v, row * v);
       },
       1, ON_3dVector(0, 0, 0)},
  };
  return cases;
}

PointGrid gridOf(const GridCase& grid, int rows, int columns, Random& random) {
  // Rows and columns count squares, so there is one more point each way: 2 by 3 squares need 3
  // rows of 4 points.
  PointGrid points(rows + 1);
  for (int i = 0; i <= rows; ++i) {
    for (int j = 0; j <= columns; ++j) {
      const ON_3dPoint point =
          grid.shape(static_cast<double>(i) / rows, static_cast<double>(j) / columns, random);
      points[i].push_back(point * grid.scale + grid.offset);
    }
  }
  return points;
}

TEST(BlockTree, FindsTheSquaresOfThePlainTree) {
  Random random(7);
  const auto anyDirection = [&] {
    return ON_3dVector(random.between(-1, 1), random.between(-1, 1), random.between(-1, 1));
  };
  // Grids of one square, of one row or column, of odd and of even sides, each cut many times.
  const std::vector<std::array<int, 2>> sizes{{1, 1}, {1, 9}, {12, 1}, {2, 3}, {7, 7}, {16, 11}};
  int met = 0;
  int cuts = 0;
  for (const GridCase& grid : gridCases()) {
    for (const auto& size : sizes) {
      const int rows = size[0];
      const int columns = size[1];
      const PointGrid points = gridOf(grid, rows, columns, random);
      // Grids of 2, 12 and 16 rows get no margin, those of 1 and 7 a millionth of the scale.
      const double margin = grid.scale * (rows % 2 == 0 ? 0 : 1e-6);
      const BlockTree tree(points, margin);
      const PlainBlockTree plain(points, margin);
      const auto anyPoint = [&] {
        // Cutting off the fraction makes the last row reachable: for 2 rows, 0 to 2.99 gives 0, 1
        // or 2.
        const Polyline& row = points[static_cast<size_t>(random.between(0, rows + 0.99))];
        const ON_3dPoint& point = row[static_cast<size_t>(random.between(0, columns + 0.99))];
        return point + anyDirection() * (grid.scale * random.between(0, 0.2));
      };
      std::vector<int> found, expected;
      for (int round = 0; round < 200; ++round) {
        // Along the axes, along mesh lines and anyhow.
        const ON_3dVector normal = round % 5 == 0   ? ON_3dVector::ZAxis
                                   : round % 5 == 1 ? points[0].back() - points[0].front()
                                                    : anyDirection();
        // Where the first row is a single point, the mesh line has no length and the normal is
        // zero; both trees must agree there too.
        const ON_Plane plane(anyPoint(), normal);
        const double reach = grid.scale * random.between(0, 0.5);
        CutWindow window;
        // In each four rounds the first has no window, the second a slab alone, the last two a
        // slab and a ball. In rounds 2, 10, 18 and so on the ball has no radius.
        if (round % 4 != 0) window.slab = {{ON_Plane(anyPoint(), anyDirection()), reach / 3}};
        if (round % 4 >= 2) window.ball = {{anyPoint(), round % 8 == 2 ? 0 : reach}};
        tree.squaresMeeting(plane, window, found);
        plain.squaresMeeting(plane, window, expected);
        ASSERT_EQ(found, expected)
            << grid.name << ", " << rows << " x " << columns << ", cut " << round;
        met += found.empty() ? 0 : 1;
        ++cuts;
      }
    }
  }
  // Two trees that find nothing would agree as well. Of the 8 x 6 x 200 = 9600 cuts, more than
  // 2400 must meet a square and at least one must miss.
  EXPECT_GT(met, cuts / 4);
  EXPECT_LT(met, cuts);
}

}  // namespace
}  // namespace flenvik::test
