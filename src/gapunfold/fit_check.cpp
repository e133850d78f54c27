#include "gapunfold/fit_check.h"

#include <algorithm>
#include <cmath>

#include "geometry/lengths.h"
#include "geometry/outline_area.h"
#include "geometry/outline_check.h"
#include "geometry/point_in_polygon.h"

namespace flenvik {
namespace {

/// Enough to pull a point of a gentle patch onto the vertex's place over the plane.
constexpr int kNewtonSteps = 4;

/// The sine of the slope, about 1 degree, within which a triangle counts as upright.
constexpr double kUprightSlack = 0.0175;

/// Beyond the tessellation's noise: any real fold or wrap covers more.
constexpr double kLargestFoldedShare = 0.001;

/// Of the mesh's area, seen along the plane's normal: a mesh whose triangles stand on average
/// steeper than 75 degrees over the plane that fits it best is seen edge on, as a profile of narrow
/// strips is.
constexpr double kLeastProjectedShare = 0.25;

/// In grid steps. The sound sheets of real parts stay within about three, where the tessellation
/// bends sharply between two nodes; a mesh that the grid cannot follow, because it folds, wraps
/// round or stands too steep and narrow for the step, leaves parts of itself many steps away.
constexpr double kLargestDepartureInSteps = 4;

/// How far the laid-out faces may stray from their own measures, of one in one: the mesh's area
/// and the edges' length.
struct MeasureBounds {
  double area;
  double edgeLength;  ///< Of all the edges together.
  double oneEdge;     ///< Of each edge, beyond the placement of its two ends.
  /// Whether the layout's precision of placement comes on top of the edges' share, or only stands
  /// in for it on a part so small that the share is less.
  bool placementAdds;
};

/// Indexed by `FaceShapes`.
///
/// Faces that unroll keep both exactly, but for what the fit rounds off. It rounds a crease over
/// about a grid cell, so plates meeting at a right angle change their area by up to 1.9 %, and the
/// edges that cross the crease come out short, though the outline closes and the area may hold;
/// panels of a cylinder change by less than 0.4 %, their edges by about a thousandth. Their edges
/// are held to what the command's patterns are held to anywhere, 0.3 % or the precision of
/// placement: plates at a right angle come out 0.16 to 0.34 % long, and the longer are refused.
/// Where more area is lost, the pattern's own area is off by about as much, which is no pattern to
/// cut; a pair of strips narrower than the grid's step loses more than a quarter of its area.
///
/// One edge alone may come out as far off as the layout may stretch the faces, the share of their
/// area: the edges of sound patterns come out up to 1.1 % off one by one (across a crease) and
/// 2.4 % on faces curved both ways. Short edges beside a rim that the fit turns off, before a drop
/// or where a round stands up steeply within a cell, come out 10 to 30 % off, and would hide in
/// the sum of long sound edges.
///
/// A face curved both ways cannot be laid flat without stretch, and the layout stretches it more
/// where it is small against the grid's step: the sound pairs of real parts change their area by
/// up to 3.7 % (a round's corner five steps wide) and their edges by up to 1.3 %. What changes by
/// a twentieth is drawn badly: the ends of a narrow strip come out lumpy, 6.5 %.
constexpr MeasureBounds kMeasureBounds[] = {
    /* developable      */
    {.area = 0.02, .edgeLength = 0.003, .oneEdge = 0.02, .placementAdds = false},
    /* curved both ways */
    {.area = 0.05, .edgeLength = 0.01, .oneEdge = 0.05, .placementAdds = true},
};

const MeasureBounds& boundsFor(FaceShapes shapes) {
  return kMeasureBounds[static_cast<int>(shapes)];
}

/// The layout's precision of placement, as a share of the faces' extent: 0.1 mm on faces 500 mm
/// across, the size of the shapes that the command was measured on. The grid and the fit scale
/// with the faces, and so does what they lose: the points of a part a twentieth of the size are
/// placed twenty times as finely.
constexpr double kPlacementShare = 2e-4;

/// An edge's length is off by the placement of both its ends.
constexpr double kEdgeEnds = 2;

/// Where the faces unroll, the area of the outline against the faces' own area, as the mesh
/// measures it: held as the command's patterns are held anywhere, to 0.7 % or a band along the
/// outline as wide as the precision of placement. A round narrower than the grid's step comes out
/// too narrow, though its edges may keep their length.
constexpr double kLargestOutlineAreaChange = 0.007;

/// The knots at which the surface passes through the grid's rows (direction 0) or columns.
std::vector<double> nodeParameters(const ON_NurbsSurface& surface, int direction) {
  std::vector<double> limits(surface.SpanCount(direction) + 1);
  surface.GetSpanVector(direction, limits.data());
  return limits;
}

/// The cell of a regular row of grid planes that holds `value`, and where in it.
std::pair<int, double> cellAt(double first, double step, int cells, double value) {
  const double position = step > 0 ? (value - first) / step : 0;
  const int cell = std::clamp(static_cast<int>(std::floor(position)), 0, cells - 1);
  return {cell, position - cell};
}

struct SurfaceSample {
  ON_3dPoint point;
  ON_3dVector du, dv;
};

SurfaceSample sampleAt(const ON_NurbsSurface& surface, double u, double v) {
  double values[9];
  surface.Evaluate(u, v, 1, 3, values);
  return {ON_3dPoint(values[0], values[1], values[2]), ON_3dVector(values[3], values[4], values[5]),
          ON_3dVector(values[6], values[7], values[8])};
}

class FitProbe {
 public:
  FitProbe(const ON_NurbsSurface& surface, const SectionGrid& grid)
      : surface(surface),
        rowParameters(nodeParameters(surface, 0)),
        columnParameters(nodeParameters(surface, 1)),
        firstX(grid.front().front().columnX),
        firstY(grid.front().front().rowY),
        stepX((grid.front().back().columnX - firstX) / (std::ssize(grid.front()) - 1)),
        stepY((grid.back().front().rowY - firstY) / (std::ssize(grid) - 1)) {}

  /// Starts in the patch over the vertex's cell, and slides along the surface until it lies over
  /// the vertex.
  MeshFoot footOf(const ON_3dPoint& vertex) const {
    const auto [row, alongY] =
        cellAt(firstY, stepY, static_cast<int>(rowParameters.size()) - 1, vertex.y);
    const auto [column, alongX] =
        cellAt(firstX, stepX, static_cast<int>(columnParameters.size()) - 1, vertex.x);
    double u = std::lerp(rowParameters[row], rowParameters[row + 1], alongY);
    double v = std::lerp(columnParameters[column], columnParameters[column + 1], alongX);

    SurfaceSample sample = sampleAt(surface, u, v);
    for (int step = 0; step < kNewtonSteps; ++step) {
      const double dx = vertex.x - sample.point.x;
      const double dy = vertex.y - sample.point.y;
      const double determinant = sample.du.x * sample.dv.y - sample.dv.x * sample.du.y;
      if (determinant == 0) break;
      u = std::clamp(u + (dx * sample.dv.y - dy * sample.dv.x) / determinant, rowParameters.front(),
                     rowParameters.back());
      v = std::clamp(v + (dy * sample.du.x - dx * sample.du.y) / determinant,
                     columnParameters.front(), columnParameters.back());
      sample = sampleAt(surface, u, v);
    }
    ON_3dVector normal = ON_CrossProduct(sample.du, sample.dv);
    const double departure = normal.Unitize()
                                 ? std::abs(ON_DotProduct(vertex - sample.point, normal))
                                 : vertex.DistanceTo(sample.point);
    return {ON_2dPoint(u, v), departure};
  }

 private:
  const ON_NurbsSurface& surface;
  std::vector<double> rowParameters;
  std::vector<double> columnParameters;
  double firstX, firstY, stepX, stepY;
};

/// Each triangle's normal, as long as twice its area.
template <typename Visit>
void forEachDoubleAreaNormal(const MeshPieces& pieces, Visit visit) {
  for (const auto& piece : pieces) {
    for (const TriangleCorners& t : piece->triangles) {
      visit(ON_CrossProduct(t.vertex1 - t.vertex0, t.vertex2 - t.vertex0));
    }
  }
}

/// The larger of the grid's two steps.
double gridStep(const SectionGrid& grid) {
  const double width = grid.front().back().columnX - grid.front().front().columnX;
  const double depth = grid.back().front().rowY - grid.front().front().rowY;
  return std::max(width / (std::ssize(grid.front()) - 1), depth / (std::ssize(grid) - 1));
}

struct EdgeLengths {
  double length = 0;
  double flatLength = 0;
};

EdgeLengths edgeLengthsOf(const std::vector<CurveRecordLoop>& loops) {
  EdgeLengths sums;
  for (const CurveRecordLoop& loop : loops) {
    for (const CurvePairRecord& record : loop) {
      sums.length += polylineLength(record.sourcePoints);
      sums.flatLength += polylineLength(record.mappedPoints);
    }
  }
  return sums;
}

/// The closed loops that the flat images of the curves make, joined end to end; none when some
/// image does not close into a loop.
std::vector<Polyline> flatLoops(const std::vector<CurveRecordLoop>& loops) {
  std::vector<const Polyline*> images;
  for (const CurveRecordLoop& loop : loops) {
    for (const CurvePairRecord& record : loop) images.push_back(&record.mappedPoints);
  }
  return joinIntoLoops(images);
}

double meshArea(const MeshPieces& pieces) {
  double doubled = 0;
  forEachDoubleAreaNormal(pieces, [&](const ON_3dVector& normal) { doubled += normal.Length(); });
  return doubled / 2;
}

}  // namespace

double meshExtent(const MeshPieces& pieces) {
  ON_BoundingBox box;
  for (const auto& piece : pieces) {
    for (const TriangleCorners& t : piece->triangles) {
      for (const ON_3dPoint& corner : {t.vertex0, t.vertex1, t.vertex2}) box.Set(corner, true);
    }
  }
  return box.IsValid() ? box.Diagonal().Length() : 0;
}

double foldedShare(const MeshPieces& pieces) {
  double projected = 0;
  forEachDoubleAreaNormal(pieces, [&](const ON_3dVector& normal) { projected += normal.z; });
  double area = 0, folded = 0;
  forEachDoubleAreaNormal(pieces, [&](const ON_3dVector& normal) {
    const double doubleArea = normal.Length();
    area += doubleArea;
    if (normal.z * projected < 0 && std::abs(normal.z) > kUprightSlack * doubleArea) {
      folded += doubleArea;
    }
  });
  return area > 0 ? folded / area : 0;
}

double projectedShare(const MeshPieces& pieces) {
  double area = 0, projected = 0;
  forEachDoubleAreaNormal(pieces, [&](const ON_3dVector& normal) {
    area += normal.Length();
    projected += std::abs(normal.z);
  });
  return area > 0 ? projected / area : 0;
}

bool fitRepresentsMesh(const std::vector<MeshFoot>& feet, const SectionGrid& grid,
                       const MeshPieces& pieces) {
  const double largestDeparture = kLargestDepartureInSteps * gridStep(grid);
  return projectedShare(pieces) >= kLeastProjectedShare &&
         foldedShare(pieces) <= kLargestFoldedShare &&
         std::ranges::all_of(
             feet, [&](const MeshFoot& foot) { return foot.departure <= largestDeparture; });
}

std::vector<MeshFoot> meshFeet(const ON_NurbsSurface& surface, const SectionGrid& grid,
                               const MeshPieces& pieces) {
  const FitProbe probe(surface, grid);
  std::vector<MeshFoot> feet;
  for (const auto& piece : pieces) {
    for (const TriangleCorners& triangle : piece->triangles) {
      for (const ON_3dPoint& vertex : {triangle.vertex0, triangle.vertex1, triangle.vertex2}) {
        feet.push_back(probe.footOf(vertex));
      }
    }
  }
  return feet;
}

bool layoutFoldsUnderMesh(const SampleGrid& layout, const std::vector<ON_2dPoint>& meshParameters) {
  const int rows = layout.lastRow();
  const int columns = layout.lastColumn();
  const auto flatTurn = [&](int row, int column) {
    const ON_3dPoint& corner = layout.at(row, column).flat;
    const ON_3dVector along = layout.at(row + 1, column).flat - corner;
    const ON_3dVector across = layout.at(row, column + 1).flat - corner;
    return along.x * across.y - along.y * across.x;
  };
  const double seedTurn = flatTurn(layout.seed().i, layout.seed().j);

  std::vector<bool> seen(static_cast<std::size_t>(rows) * columns, false);
  for (const ON_2dPoint& uv : meshParameters) {
    const int row = std::clamp(static_cast<int>(std::floor(uv.x * rows)), 0, rows - 1);
    const int column = std::clamp(static_cast<int>(std::floor(uv.y * columns)), 0, columns - 1);
    const std::size_t cell = static_cast<std::size_t>(row) * columns + column;
    if (seen[cell]) continue;
    seen[cell] = true;
    if (!(flatTurn(row, column) * seedTurn > 0)) return true;
  }
  return false;
}

double flatAreaChange(const SampleGrid& layout, const std::vector<ON_2dPoint>& meshParameters,
                      const MeshPieces& pieces) {
  double area = 0, flatArea = 0;
  auto uv = meshParameters.begin();
  for (const auto& piece : pieces) {
    for (const TriangleCorners& t : piece->triangles) {
      if (meshParameters.end() - uv < 3) return -1;
      area += 0.5 * ON_CrossProduct(t.vertex1 - t.vertex0, t.vertex2 - t.vertex0).Length();
      const std::optional<ON_3dPoint> flat[] = {
          layout.flatPointAtUV(uv[0]), layout.flatPointAtUV(uv[1]), layout.flatPointAtUV(uv[2])};
      uv += 3;
      if (!flat[0] || !flat[1] || !flat[2]) continue;
      const ON_3dVector along = *flat[1] - *flat[0];
      const ON_3dVector across = *flat[2] - *flat[0];
      flatArea += 0.5 * std::abs(along.x * across.y - along.y * across.x);
    }
  }
  return area > 0 ? flatArea / area - 1 : 0;
}

bool layoutKeepsMeshArea(const SampleGrid& layout, const std::vector<ON_2dPoint>& meshParameters,
                         const MeshPieces& pieces, FaceShapes shapes) {
  return std::abs(flatAreaChange(layout, meshParameters, pieces)) <= boundsFor(shapes).area;
}

double flatEdgeLengthChange(const std::vector<CurveRecordLoop>& loops) {
  const EdgeLengths sums = edgeLengthsOf(loops);
  return sums.length > 0 ? sums.flatLength / sums.length - 1 : 0;
}

double worstEdgeLengthChange(const std::vector<CurveRecordLoop>& loops, double slack) {
  double worst = 0;
  for (const CurveRecordLoop& loop : loops) {
    for (const CurvePairRecord& record : loop) {
      const double length = polylineLength(record.sourcePoints);
      const double off = std::abs(polylineLength(record.mappedPoints) - length) - slack;
      if (off > 0) worst = std::max(worst, length > 0 ? off / length : kFarAway);
    }
  }
  return worst;
}

bool layoutKeepsEdgeLengths(const std::vector<CurveRecordLoop>& loops, FaceShapes shapes,
                            double extent) {
  const EdgeLengths sums = edgeLengthsOf(loops);
  const MeasureBounds& bounds = boundsFor(shapes);
  const double share = bounds.edgeLength * sums.length;
  const double precision = kPlacementShare * extent;
  if (worstEdgeLengthChange(loops, kEdgeEnds * precision) > bounds.oneEdge) return false;
  return std::abs(sums.flatLength - sums.length) <=
         (bounds.placementAdds ? share + precision : std::max(share, precision));
}

std::optional<double> flatOutlineArea(const std::vector<CurveRecordLoop>& loops) {
  const std::vector<Polyline> closed = flatLoops(loops);
  if (closed.empty()) return std::nullopt;
  double area = 0;
  for (const Polyline& loop : closed) {
    // Its longest side's middle lies on no other loop.
    size_t longest = 0;
    for (size_t i = 0; i + 1 < loop.size(); ++i) {
      if (loop[i].DistanceTo(loop[i + 1]) > loop[longest].DistanceTo(loop[longest + 1]))
        longest = i;
    }
    const ON_3dPoint probe = (loop[longest] + loop[longest + 1]) / 2;
    const auto holds = [&](const Polyline& other) {
      return &other != &loop && pointInPolygonXY(other, probe);
    };
    if (std::ranges::any_of(closed, holds)) return std::nullopt;
    area += areaInPlane(loop);
  }
  return area;
}

bool layoutKeepsFacesArea(const std::vector<CurveRecordLoop>& loops, const MeshPieces& pieces,
                          FaceShapes shapes) {
  if (shapes != FaceShapes::kDevelopable) return true;
  // Curves that do not close are the last check's to refuse. A loop inside another may be a hole
  // or the rim of a face that fills one, which the curves alone do not tell.
  const std::optional<double> flat = flatOutlineArea(loops);
  if (!flat) return true;
  const double area = meshArea(pieces);
  const double band = kPlacementShare * meshExtent(pieces) * edgeLengthsOf(loops).flatLength;
  return std::abs(*flat - area) <= std::max(kLargestOutlineAreaChange * area, band);
}

}  // namespace flenvik
