/*
 * Compares the sampled mesh and the searches built on it with answers found by plain loops or
 * worked out by hand. Triangles, area and plane cuts of a sheet's mesh are held against loops over
 * its triangles, and the outline index and region against loops over an outline's edges. The base
 * lines and the point lookup run on flat sheets, where the right step, face and uv follow from the
 * surface's formula. The random rounds take fixed seeds, and two of them count the telling cases
 * and fail when too few turn up.
 */
#include "gridunfold/base_cross.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <numbers>
#include <tuple>

#include "geometry/point_in_polygon.h"
#include "gridunfold/fixtures.h"
#include "gridunfold/point_location.h"
#include "gridunfold/section_crossings.h"
#include "support/points.h"
#include "support/random.h"
#include "support/section_bits.h"

namespace flenvik::test {
namespace {

using Points = std::vector<ON_3dPoint>;

// Keeps the positions alone, in the order found, so that comparing two lists also compares their
// order.
Points pointsOf(const std::vector<SectionPoint>& found) {
  Points points;
  for (const SectionPoint& each : found) points.push_back(each.point);
  return points;
}

// The reference for the indexed cut: tries each triangle, face by face and in triangle order, with
// no index to skip any. The segments therefore come in the order that `haveSameSegments` expects
// of the mesh's own cut.
SectionLines plainCut(const SampleMesh& mesh, const ON_Plane& plane) {
  SectionLines lines;
  for (int face = 0; face < mesh.faceCount(); ++face) {
    // One list for each face, left empty where the plane misses the face, so that a list's place
    // is its face's number.
    auto& segments = lines.segmentLists.emplace_back();
    for (size_t k = 0; k < mesh.triangleCount(face); ++k) {
      const auto cut = mesh.sectionSampleTriangle(mesh.triangleOf(face, k), plane);
      if (cut) segments.push_back(*cut);
    }
  }
  return lines;
}

/// The segments of both, in order, to the last bit.
testing::AssertionResult haveSameSegments(const SectionLines& found, const SectionLines& expected) {
  std::vector<SectionSegment> first, second;
  std::ranges::copy(segmentsOf(found), std::back_inserter(first));
  std::ranges::copy(segmentsOf(expected), std::back_inserter(second));
  // Checked before the loop, which reads `second` at indices that are bounded by `first` alone.
  if (first.size() != second.size()) {
    return testing::AssertionFailure() << first.size() << " segments against " << second.size();
  }
  for (size_t k = 0; k < first.size(); ++k) {
    if (auto same = haveSameBits(first[k], second[k]); !same) return same << " of " << k;
  }
  return testing::AssertionSuccess();
}

// The mesh for the comparisons: a flat face, a wavy one and a cup. In the cup u = 0 and u = 1
// meet, and v = 0 shrinks to one point, so half the triangles there have no area. The divisions
// differ, which gives 800, 1058 and 578 triangles.
void addThreeFaces(Sheet& sheet) {
  sheet.add(flatSquare, 20);
  sheet.add([](double u, double v) { return ON_3dPoint(u, v, 0.3 * std::sin(9 * u * v)); }, 23);
  sheet.add(
      [](double u, double v) {  // Closed, and with a pole.
        return ON_3dPoint(v * std::cos(2 * ON_PI * u), v * std::sin(2 * ON_PI * u), v * v);
      },
      17);
}

TEST(SampleMesh, HalvesEachSquareAlongTheDiagonalFromItsFirstCorner) {
  Sheet sheet;
  const auto surface = [](double u, double v) { return ON_3dPoint(u, 2 * v, u * v); };
  // Unequal counts, giving 8, 2 and 18 triangles, so that a wrong offset between faces shows: face
  // 1 starts at k = 8 and face 2 at k = 10.
  const std::array<int, 3> divisions{2, 1, 3};
  for (const int n : divisions) sheet.add(surface, n);
  const SampleMesh& mesh = sheet.mesh;

  size_t k = 0;  // Among all the faces' triangles.
  for (int face = 0; face < mesh.faceCount(); ++face) {
    const int n = divisions[face];
    ASSERT_EQ(mesh.triangleCount(face), static_cast<size_t>(2 * n * n));
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        // As the sheet samples them: row i at u = i / n, column j at v = j / n.
        const auto uv = [&](int row, int column) {
          // The factor 1.0 keeps the division out of the integers. The corners are compared
          // exactly below, so the parameters have to round just as the sheet's do.
          return ON_2dPoint(1.0 * (i + row) / n, 1.0 * (j + column) / n);
        };
        const auto at = [&](int row, int column) {
          return surface(uv(row, column).x, uv(row, column).y);
        };
        // Both halves start at the first corner, share the diagonal to the opposite one and turn
        // the same way round.
        const std::array<TriangleCorners, 2> expected{
            TriangleCorners(at(0, 0), at(0, 1), at(1, 1), uv(0, 0), uv(0, 1), uv(1, 1), face),
            TriangleCorners(at(0, 0), at(1, 1), at(1, 0), uv(0, 0), uv(1, 1), uv(1, 0), face)};
        for (int half = 0; half < 2; ++half, ++k) {
          // Squares are counted along j first, two triangles to each. With n = 3, the second half
          // of square (1, 2) is 2 * 5 + 1 = 11 in its face, and in face 2 that is k = 10 + 11 = 21
          // in the whole mesh.
          const size_t inFace = 2 * static_cast<size_t>(i * n + j) + half;
          for (const TriangleCorners& t : {mesh.triangleOf(face, inFace), mesh.triangle(k)}) {
            const TriangleCorners& e = expected[half];
            ASSERT_EQ(std::tie(t.vertex0, t.vertex1, t.vertex2, t.uv0, t.uv1, t.uv2, t.faceIndex),
                      std::tie(e.vertex0, e.vertex1, e.vertex2, e.uv0, e.uv1, e.uv2, e.faceIndex))
                << "face " << face << ", square " << i << ", " << j << ", half " << half;
          }
          const std::array<ON_3dPoint, 3> vertices = mesh.verticesOf(k);
          const TriangleCorners& e = expected[half];
          EXPECT_EQ(vertices, (std::array{e.vertex0, e.vertex1, e.vertex2})) << k;
        }
      }
    }
  }
  EXPECT_EQ(mesh.triangleCount(), k);
}

TEST(SampleMesh, AreaIsTheSumOfItsTriangles) {
  Sheet sheet;
  addThreeFaces(sheet);
  double twice = 0;
  for (size_t k = 0; k < sheet.mesh.triangleCount(); ++k) {
    const TriangleCorners t = sheet.mesh.triangle(k);
    twice += ON_CrossProduct(t.vertex1 - t.vertex0, t.vertex2 - t.vertex0).Length();
  }
  // An exact comparison: adding the triangles in another order may change the last digits and fail
  // here.
  EXPECT_EQ(sheet.mesh.area(), twice / 2);
}

TEST(SampleMesh, IndexedCutEqualsThePlainCut) {
  Sheet sheet;
  addThreeFaces(sheet);

  Random random(1);
  const auto anyDirection = [&] {
    return unitized(
        ON_3dVector(random.between(-1, 1), random.between(-1, 1), random.between(-1, 1)));
  };
  size_t compared = 0;
  // A hundred rounds for each face. Planes through a vertex are the hard ones, since they touch
  // corners and edges that several triangles share, and there the index must not lose or reorder a
  // segment.
  for (int round = 0; round < 300; ++round) {
    // Through a vertex, and every third time along mesh lines.
    const auto k = static_cast<size_t>(random.between(0, 500));
    const ON_3dPoint origin = sheet.mesh.triangleOf(round / 100, k).vertex1;
    const ON_3dVector normal = round % 3 == 0 ? ON_3dVector::XAxis : anyDirection();
    const SectionLines plain = plainCut(sheet.mesh, {origin, normal});
    ASSERT_TRUE(haveSameSegments(sheet.mesh.sectionSampleMesh(origin, normal), plain));

    // 0.05 is the mesh spacing of the first face, 1 / 20, so every other round the sphere there
    // reaches just to neighbouring vertices.
    const double radius = round % 2 == 0 ? 0.05 : random.between(0.001, 0.3);
    const Heading heading{anyDirection(), kTolerance};
    // A windowed cut is judged by what the sphere search finds in it, not segment by segment. It
    // has to hold whatever the search would find in the full cut, in the same order.
    const auto inBall = sheet.mesh.sectionSampleMesh(origin, normal, {.ball = {{origin, radius}}});
    const auto expected = intersectSphereWithSections(plain, origin, radius, heading);
    const auto found = intersectSphereWithSections(inBall, origin, radius, heading);
    ASSERT_EQ(pointsOf(found.hits), pointsOf(expected.hits));
    ASSERT_EQ(pointsOf(found.candidates), pointsOf(expected.candidates));

    const ON_Plane second(origin, heading.direction);
    // The slab about the second plane scales with the tolerance given to the crossing search. If
    // it were narrower than that search's reach, crossings would go missing here.
    const auto inSlab = sheet.mesh.sectionSampleMesh(
        origin, normal, {.slab = {{second, kPlaneCrossingShare * kTolerance}}});
    ASSERT_EQ(pointsOf(collectPlaneCrossings(inSlab, second, kTolerance)),
              pointsOf(collectPlaneCrossings(plain, second, kTolerance)));
    compared += found.hits.size();
  }
  // Two empty lists are equal too, so enough real hits are required.
  EXPECT_GT(compared, 200U);
}

TEST(BaseCross, MeshLineInABasePlaneCountsOnce) {
  Sheet sheet;
  sheet.add([](double u, double v) { return ON_3dPoint(2 * u, v, 0); });
  sheet.add([](double u, double v) { return ON_3dPoint(2 * u + 2, v, 0); });
  // On a mesh line, to either side of it, between lines, on the shared edge, on a free edge and a
  // hair beyond each free edge, where only the triangles on one side hold the mesh line.
  for (const double x : {1.0, 1 + 1e-9, 1 - 1e-9, 1.03, 2.0, 0.0, -1e-9, 4 + 1e-9}) {
    // The sheet is 1 wide along y, and ten steps over that give 0.1. A mesh line taken from the
    // triangles on both sides of it would count double.
    const auto cross =
        buildBaseLines(sheet.mesh, ON_3dPoint(x, 0.5, 0), ON_3dVector(0, 1, 5), ON_3dVector::ZAxis);
    ASSERT_TRUE(cross);
    EXPECT_NEAR(computeStepLength(cross.value(), 10, kTolerance), 0.1, 1e-7) << x;
    // Only the part of (0, 1, 5) that lies in the surface counts, which leaves the y axis.
    EXPECT_EQ(cross.value().baseUp, ON_3dVector::YAxis);
    EXPECT_EQ(cross.value().baseRight, ON_3dVector::XAxis);
  }
  // A direction along the normal has no part in the surface, so there are no base lines.
  EXPECT_FALSE(
      buildBaseLines(sheet.mesh, ON_3dPoint(1, 0.5, 0), ON_3dVector::ZAxis, ON_3dVector::ZAxis));
}

TEST(FaceRegion, HoldsItsOutlineAndNothingBeyond) {
  // The point (1, 0) lies in the middle of the straight bottom side, and (1, 1) is the inner
  // corner. The last argument is the tolerance.
  const FaceUvRegion letterL{
      0,
      {ON_2dPoint(0, 0), ON_2dPoint(1, 0), ON_2dPoint(2, 0), ON_2dPoint(2, 1), ON_2dPoint(1, 1),
       ON_2dPoint(1, 2), ON_2dPoint(0, 2)},
      1e-5};
  // The first point is inside but level with the notch's edge at y = 1; the others lie 1e-9
  // outside, well within the tolerance of 1e-5.
  for (const ON_2dPoint& uv : UvPolyline{ON_2dPoint(0.5, 1), ON_2dPoint(0.5, -1e-9),
                                         ON_2dPoint(1.5, 1 + 1e-9), ON_2dPoint(-1e-9, 1)}) {
    EXPECT_TRUE(letterL.contains(uv)) << uv.x << ", " << uv.y;
  }
  // The first is 1e-4 above the notch's edge, ten times the tolerance. The others are level with
  // the bottom or top side, where a test that counts crossings along a level line meets whole
  // edges and corners.
  for (const ON_2dPoint& uv : UvPolyline{ON_2dPoint(1.5, 1.0001), ON_2dPoint(-1, 0),
                                         ON_2dPoint(-1, 2), ON_2dPoint(3, 0)}) {
    EXPECT_FALSE(letterL.contains(uv)) << uv.x << ", " << uv.y;
  }
}

/// A star of many spikes, with level and upright edges, so that the index has many bands.
UvPolyline starOutline() {
  UvPolyline star;
  constexpr int kSpikes = 60;
  // 120 points, 3 degrees apart, alternately at radius 3 and 1.5.
  for (int k = 0; k < 2 * kSpikes; ++k) {
    const double angle = std::numbers::pi * k / kSpikes;
    const double radius = k % 2 == 0 ? 3 : 1.5;
    star.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
  }
  // Goes in between points 9 and 10 and brings the level edge at y = 1 and the upright one at x =
  // 2.5.
  star.insert(star.begin() + 10, {ON_2dPoint(2, 1), ON_2dPoint(2.5, 1), ON_2dPoint(2.5, 1.5)});
  return star;
}

TEST(OutlineBands, HoldEveryEdgeThatReachesTheHeight) {
  const UvPolyline star = starOutline();
  constexpr double kReach = 0.01;
  const OutlineBands bands(star, kReach);

  // The star ends at y = 3 and -3, so these lie beyond its reach. For the huge ones a band number
  // would not fit an integer.
  std::vector<double> heights{-1e300, -3.5, 3.5, 1e300, std::numeric_limits<double>::infinity()};
  for (const ON_2dPoint& p : star) {
    for (const double offset : {-kReach, 0.0, kReach}) heights.push_back(p.y + offset);
  }
  Random random(7);
  for (int k = 0; k < 2000; ++k) heights.push_back(random.between(-3.1, 3.1));

  for (const double v : heights) {
    const std::span<const int> found = bands.edgesNear(v);
    // `binary_search` below needs the order.
    ASSERT_TRUE(std::ranges::is_sorted(found) && std::ranges::adjacent_find(found) == found.end());
    for (int k = 0; k < std::ssize(star); ++k) {
      const auto [low, high] = std::minmax(star[k].y, star[(k + 1) % star.size()].y);
      // Extra edges are allowed; only a missing one fails. The level edge at y = 1, for one, must
      // be listed from v = 0.99 to 1.01.
      if (v < low - kReach || v > high + kReach) continue;
      EXPECT_TRUE(std::ranges::binary_search(found, k)) << "edge " << k << " at v = " << v;
    }
  }
  // Nothing can be ruled out for a height that is not a number, so every edge is returned.
  EXPECT_EQ(bands.edgesNear(std::nan("")).size(), star.size());
  EXPECT_TRUE(OutlineBands({}, kReach).edgesNear(0).empty());
}

TEST(FaceRegion, AnswersAsATestOfEveryEdge) {
  const UvPolyline star = starOutline();
  constexpr double kTolerance = 1e-3;
  const FaceUvRegion region(0, star, kTolerance);
  const auto isWithin = [&](const ON_2dPoint& p, double distance) {
    const auto inSpace = [](const ON_2dPoint& q) { return ON_3dPoint(q.x, q.y, 0); };
    for (size_t k = 0; k < star.size(); ++k) {
      const ON_Line edge(inSpace(star[k]), inSpace(star[(k + 1) % star.size()]));
      double t = 0;
      edge.ClosestPointTo(inSpace(p), &t);
      // Clamped, because the closest point is sought on the endless line and the distance is
      // wanted to the edge itself.
      if (edge.PointAt(std::clamp(t, 0.0, 1.0)).DistanceTo(inSpace(p)) < distance) return true;
    }
    return false;
  };

  Random random(11);
  int beside = 0;
  // The star has 123 points, an odd number, so the even rounds alone still come to every edge.
  for (int k = 0; k < 4000; ++k) {
    // Half of them beside an edge, where the tolerance decides.
    const ON_2dPoint& a = star[k % star.size()];
    const ON_2dPoint& b = star[(k + 1) % star.size()];
    const ON_2dVector aside(random.between(-2, 2) * kTolerance, random.between(-2, 2) * kTolerance);
    const ON_2dPoint p = k % 2 == 0
                             ? a + (b - a) * random.between(0, 1) + aside
                             : ON_2dPoint(random.between(-3.2, 3.2), random.between(-3.2, 3.2));
    const bool inside = pointInPolygon(star, p);
    // Points between 0.99 and 1.01 tolerances from the outline are left undecided, since rounding
    // may settle them either way.
    if (inside || isWithin(p, 0.99 * kTolerance)) {
      EXPECT_TRUE(region.contains(p)) << p.x << ", " << p.y;
    } else if (!isWithin(p, 1.01 * kTolerance)) {
      EXPECT_FALSE(region.contains(p)) << p.x << ", " << p.y;
    }
    beside += !inside && isWithin(p, 0.99 * kTolerance);
  }
  EXPECT_GT(beside, 200);
}

TEST(PointLocator, FindsFaceAndParameters) {
  Sheet sheet;
  sheet.add(flatSquare);
  sheet.add([](double u, double v) { return ON_3dPoint(1 + 2 * u, v, 0); });
  const PointLocator locator(sheet.mesh);

  // Off the mesh's box, so the tree cannot answer.
  const SectionPoint above = locator.locateOnSampleMesh(ON_3dPoint(1.46, 0.47, 0.01));
  EXPECT_EQ(above.faceIndex, 1);
  EXPECT_TRUE(isAt(above.point, ON_3dPoint(1.46, 0.47, 0.01)));
  EXPECT_LT(above.uv.DistanceTo(ON_2dPoint(0.23, 0.47)), 1e-12);
  // Beyond the sheet the answer is a vertex's uv, not the (0, 0.07) of the closest point on the
  // edge.
  EXPECT_EQ(locator.locateOnSampleMesh(ON_3dPoint(-1, 0.07, 0)).uv, ON_2dPoint(0, 0));

  const ON_3dPoint nowhere(9, 9, 9);
  const auto snapped = [&](const ON_3dPoint& p) {
    return locator.snapToSampleMesh(p).value_or(nowhere);
  };
  // In turn: dropped straight onto the face, drawn to the mesh line at x = 0.2 from 0.0005 beside
  // it, and refused beyond the sheet.
  EXPECT_TRUE(isAt(snapped(ON_3dPoint(0.23, 0.47, 0.2)), ON_3dPoint(0.23, 0.47, 0)));
  EXPECT_TRUE(isAt(snapped(ON_3dPoint(0.2005, 0.47, 0.0005)), ON_3dPoint(0.2, 0.47, 0)));
  EXPECT_TRUE(isAt(snapped(ON_3dPoint(-1, 0.07, 0)), nowhere));

  // Its corners lie on one line, so there are no barycentric weights, even at a corner and
  // although its uv triangle has an area.
  const TriangleCorners needle(ON_3dPoint(0, 0, 0), ON_3dPoint(1, 0, 0), ON_3dPoint(2, 0, 0),
                               ON_2dPoint(0, 0), ON_2dPoint(1, 0), ON_2dPoint(0, 1), 0);
  EXPECT_FALSE(barycentricUv(ON_3dPoint(1, 0, 0), needle, 0.001));
}

}  // namespace
}  // namespace flenvik::test
