// Triangles from the host, and the fitted surface to it.

#include <numeric>

#include "gapunfold/host_surface.h"
#include "gapunfold/refit.h"
#include "gapunfold/tessellation.h"
#include "geometry/host_queries.h"
#include "support/points.h"
#include "support/test_host.h"

namespace flenvik::test {
namespace {

/// Holds the floats 0, 1, 2, ... of two triangles and a bit, in an array that starts at index 5.
class CountingFace : public standin::HostObject<HostFace> {
 public:
  CountingFace(standin::Ledger& ledger, LONG claimedCount)
      : HostObject(ledger, "HostFace"), claimedCount(claimedCount) {}

  STDMETHODIMP getTessTriangles(VARIANT_BOOL flag, VARIANT* triangles) override {
    EXPECT_EQ(flag, 1);
    constexpr int kFloats = 22;
    V_VT(triangles) = VT_ARRAY | VT_R4;
    V_ARRAY(triangles) = SafeArrayCreateVector(VT_R4, 5, kFloats);
    auto* floats = static_cast<float*>(V_ARRAY(triangles)->pvData);
    std::iota(floats, floats + kFloats, 0.0f);
    return S_OK;
  }
  STDMETHODIMP getTessTriangleCount(LONG* count) override {
    *count = claimedCount;
    return S_OK;
  }

  STDMETHODIMP getSurface(HostSurface**) override { return E_NOTIMPL; }
  STDMETHODIMP getFirstLoop(HostLoop**) override { return E_NOTIMPL; }
  STDMETHODIMP getUVBounds(double*) override { return E_NOTIMPL; }
  STDMETHODIMP closestPoint(double, double, double, double*) override { return E_NOTIMPL; }

 private:
  LONG claimedCount;
};

TEST(Tessellation, ReadsNoMoreThanIsClaimedOrHeld) {
  standin::Ledger ledger;
  FaceList faces;
  for (const LONG claimed : {1, 0, 1000}) faces.emplace_back(ledger.make<CountingFace>(claimed));
  const Tessellation mesh = tessellateFaces(faces);

  const TrianglePoints first{{ON_3dPoint(0, 1, 2), ON_3dPoint(3, 4, 5), ON_3dPoint(6, 7, 8)}};
  const TrianglePoints second{
      {ON_3dPoint(9, 10, 11), ON_3dPoint(12, 13, 14), ON_3dPoint(15, 16, 17)}};
  EXPECT_EQ(mesh.faceTriangles, (FaceTriangles{{first}, {}, {first, second}}));
  ASSERT_EQ(mesh.pieces.size(), 3u);
  EXPECT_EQ(mesh.pieces[2]->triangles.at(0).vertex1, second[1]);
  EXPECT_EQ(mesh.pieces[2]->pieceBox.m_max, second[2]);
}

TEST(HostSurface, IsTheSameSurfaceOnTheUnitDomain) {
  // Nothing is the same in the two directions.
  ON_NurbsSurface surface(3, false, 4, 3, 5, 3);
  const std::vector<double> knots[] = {{0, 0, 0, 0.5, 2, 2, 2}, {-1, -1, 1, 1}};
  for (const int direction : {0, 1}) {
    for (int i = 0; i < surface.KnotCount(direction); ++i) {
      surface.SetKnot(direction, i, knots[direction][i]);
    }
  }
  for (int i = 0; i < 5; ++i) {
    for (int j = 0; j < 3; ++j) surface.SetCV(i, j, ON_3dPoint(i, j, std::sin(i + 2 * j)));
  }
  const ON_NurbsSurface before = surface;

  TestHost host("plates with gap");
  const ComPtr<HostSurface> made = nurbsToHostSurface(host.app, surface);
  ASSERT_TRUE(made);
  for (const ON_2dPoint uv : {ON_2dPoint(0, 1), ON_2dPoint(0.1, 0.3), ON_2dPoint(0.8, 0.6)}) {
    EXPECT_TRUE(isAt(pointAt(*made, uv), before.PointAt(2 * uv.x, 2 * uv.y - 1)));
  }
}

TEST(HostSurface, PassesThroughEveryNodeOfTheRefittedGrid) {
  SectionGrid grid(101, std::vector<GridNode>(101));
  for (int row = 0; row <= 100; ++row) {
    for (int column = 0; column <= 100; ++column) {
      const double height = 0.05 * std::sin(0.04 * row * std::cos(0.02 * column));
      grid[row][column].point = ON_3dPoint(0.006 * column, 0.004 * row, height);
    }
  }
  const auto surface = refitGrid(grid);
  ASSERT_TRUE(surface);

  // The stand-in evaluates with Open CASCADE, which shares no code with the fit.
  TestHost host("plates with gap");
  const ComPtr<HostSurface> made = nurbsToHostSurface(host.app, *surface);
  ASSERT_TRUE(made);
  for (int row = 0; row <= 100; ++row) {
    for (int column = 0; column <= 100; ++column) {
      const ON_2dPoint uv(surface->Knot(0, 2 * row + 1), surface->Knot(1, 2 * column + 1));
      ASSERT_TRUE(isAt(pointAt(*made, uv), grid[row][column].point)) << row << ", " << column;
    }
  }
}

}  // namespace
}  // namespace flenvik::test
