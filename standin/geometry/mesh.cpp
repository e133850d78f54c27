#include "standin/geometry/mesh.h"

#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <Poly_Triangulation.hxx>
#include <TopoDS.hxx>
#include <array>

#include "standin/geometry/units.h"

namespace standin {
namespace {

constexpr double kUsualTolerance = 0.1;

/// Shares of a face's size that bound it. A small face needs a finer mesh, and over a cone of 50 m
/// the mesher would take minutes.
constexpr double kCoarsestShare = 1e-3;
constexpr double kFinestShare = 2e-5;

/// A side is split when its middle strays by more than this many times the tolerance.
constexpr double kMostStray = 1.5;
constexpr int kMostSplits = 12;

struct Node {
  gp_Pnt point;
  gp_XY uv;
};
using Triangle = std::array<Node, 3>;

std::vector<Triangle> triangulate(const TopoDS_Face& face, double tolerance) {
  // The mesher stores its work in the shape, where it would sway the next mesh.
  const TopoDS_Face copy = TopoDS::Face(BRepBuilderAPI_Copy(face).Shape());
  const BRepMesh_IncrementalMesh mesher(copy, tolerance);
  TopLoc_Location location;
  const Handle(Poly_Triangulation) mesh = BRep_Tool::Triangulation(copy, location);

  std::vector<Triangle> triangles;
  for (int i = 1; mesh && i <= mesh->NbTriangles(); ++i) {
    Triangle& triangle = triangles.emplace_back();
    for (int corner = 0; corner < 3; ++corner) {
      const int node = mesh->Triangle(i).Value(corner + 1);
      triangle[corner] = {mesh->Node(node).Transformed(location), mesh->UVNode(node).XY()};
    }
    if (face.Orientation() == TopAbs_REVERSED) std::ranges::reverse(triangle);
  }
  return triangles;
}

Node between(const Node& a, const Node& b, const Surface& surface) {
  const gp_XY uv = (a.uv + b.uv) / 2;
  return {surface.pointAt(uv), uv};
}

/// How far the middle of a side is from the surface; 0 when that is within `limit`.
double strayOf(const Node& a, const Node& b, Surface& surface, double limit) {
  const gp_Pnt middle = (a.point.XYZ() + b.point.XYZ()) / 2;
  if (middle.Distance(between(a, b, surface).point) < limit) return 0;
  const double stray = middle.Distance(surface.pointAt(surface.footParameters(middle)));
  return stray < limit ? 0 : stray;
}

// The mesher gives up on some patches of a rational surface, and leaves triangles that stray by
// sixty times the tolerance. Whether a side is split depends on that side alone, so its two
// triangles agree and no crack opens.
void appendRefined(const Triangle& triangle, Surface& surface, double limit, int splitsLeft,
                   std::vector<float>& coordinates) {
  std::array<double, 3> strays{};
  for (int i = 0; i < 3 && splitsLeft > 0; ++i) {
    strays[i] = strayOf(triangle[i], triangle[(i + 1) % 3], surface, limit);
  }
  const auto worst = std::ranges::max_element(strays) - strays.begin();
  if (strays[worst] == 0) {
    for (const Node& corner : triangle) {
      double point[3];
      writeMetres(corner.point.XYZ(), point);
      coordinates.insert(coordinates.end(), point, point + 3);
    }
    return;
  }
  const Node& start = triangle[worst];
  const Node& end = triangle[(worst + 1) % 3];
  const Node& opposite = triangle[(worst + 2) % 3];
  const Node middle = between(start, end, surface);
  appendRefined({start, middle, opposite}, surface, limit, splitsLeft - 1, coordinates);
  appendRefined({middle, end, opposite}, surface, limit, splitsLeft - 1, coordinates);
}

}  // namespace

double usualMeshTolerance(const TopoDS_Face& face) {
  Bnd_Box box;
  BRepBndLib::Add(face, box);
  const double size = std::sqrt(box.SquareExtent());
  return std::clamp(kUsualTolerance, kFinestShare * size, kCoarsestShare * size);
}

std::vector<float> tessellate(const TopoDS_Face& face, Surface& surface, double tolerance) {
  std::vector<float> coordinates;
  for (const Triangle& triangle : triangulate(face, tolerance)) {
    appendRefined(triangle, surface, kMostStray * tolerance, kMostSplits, coordinates);
  }
  return coordinates;
}

}  // namespace standin
