// Meshes and cells for testing single stages without a host.

#pragma once

#include <functional>

#include "gridunfold/face_regions.h"
#include "gridunfold/sample_mesh.h"
#include "gridunfold/unfold_cell.h"

namespace flenvik::test {

using namespace gridunfold;

constexpr double kTolerance = 1e-5;

using SurfaceFunction = std::function<ON_3dPoint(double u, double v)>;

inline ON_3dPoint flatSquare(double u, double v) { return ON_3dPoint(u, v, 0); }

/// Faces over the unit square of (u, v).
struct Sheet {
  void add(const SurfaceFunction& surface, int divisions = 10,
           UvPolyline outline = {ON_2dPoint(0, 0), ON_2dPoint(1, 0), ON_2dPoint(1, 1),
                                 ON_2dPoint(0, 1)}) {
    PointGrid points(divisions + 1);
    std::vector<UvPolyline> params(divisions + 1);
    for (int i = 0; i <= divisions; ++i) {
      for (int j = 0; j <= divisions; ++j) {
        params[i].emplace_back(1.0 * i / divisions, 1.0 * j / divisions);
        points[i].push_back(surface(params[i][j].x, params[i][j].y));
      }
    }
    const int faceIndex = mesh.faceCount();
    outlines.faceRegions.push_back({faceIndex, std::move(outline), kTolerance});
    mesh.addFace(points, params);
  }

  /// An outline counts only when there is a second one.
  void addDistantFace() {
    add([](double u, double v) { return ON_3dPoint(u + 50, v + 60, 70); }, 1);
  }

  SampleMesh mesh{kTolerance};
  FaceOutlines outlines;
};

/// A complete cell on the surface, in the XY plane.
inline UnfoldCell rectangleCell(double x, double y, double width, double height) {
  UnfoldCell cell;
  const Quad quad{{ON_3dPoint(x + width, y + height, 0), ON_3dPoint(x, y + height, 0),
                   ON_3dPoint(x, y, 0), ON_3dPoint(x + width, y, 0)}};
  for (const Corner corner : kCorners) {
    const ON_3dPoint& point = quad[corner];
    cell.corners.place(corner, PlacedCorner{{ON_2dPoint(point.x, point.y), point}, true});
  }
  return cell;
}

/// The corners' images in the XY plane.
inline FlatQuad flatImageOf(const Quad& quad) {
  FlatQuad flat;
  for (const Corner corner : kCorners) flat[corner] = ON_2dPoint(quad[corner].x, quad[corner].y);
  return flat;
}

}  // namespace flenvik::test
