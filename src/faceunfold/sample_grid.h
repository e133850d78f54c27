#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "faceunfold/basic_point_graph.h"
#include "faceunfold/surface_chart.h"
#include "geometry/progress_bar.h"
#include "geometry/unfold_options.h"

namespace flenvik {

/// A regular (u, v) grid on a surface, laid flat so that its lines keep their lengths. Whatever
/// the surface cannot develop turns into shear, which grows with the distance from the seed.
///
/// The flat grid is then a piecewise bilinear map from the surface to the plane.
class SampleGrid {
 public:
  /// A move on the grid, in rows (along u) and columns (along v).
  struct Step {
    int rows;
    int columns;

    Step operator-() const { return {-rows, -columns}; }
  };

  SampleGrid(std::unique_ptr<const SurfaceChart> chart, const UvBox& box)
      : surfaceChart(std::move(chart)), box(box) {}

  /// Samples, measures and lays out the grid, once. It needs at least two divisions each way.
  /// The least sag that counts as a bend is `bendShare` of the grid's extent.
  bool calculateBasicPoints(const UnfoldOptions& options, double bendShare,
                            const ProgressBar& progressBar);

  /// Parameters outside the grid are clamped into it. Nothing when the grid was not laid out.
  std::optional<ON_3dPoint> flatPointAtUV(const ON_2dPoint& uv) const;

  /// Both stop at the first point that has no image.
  Polyline mapUVPolylineThroughGrid(const UvPolyline& polyline) const;
  Polyline mapPolylineThroughGrid(const Polyline& polyline) const;

  const SurfaceChart& chart() const { return *surfaceChart; }

  /// The diagonal of the box of the basic points; 0 before they are sampled.
  double extent() const;

  /// The area of the surface whose flat image lies inside the loops (closed, in the XY plane; a
  /// loop inside another is a hole), to about a per cent. 0 when the grid was not laid out.
  double surfaceAreaInside(std::span<const Polyline> loops) const;

  // The rest needs a grid that has been sampled.

  const BasicPoint& at(int row, int column) const { return pointOf(basicPointRows[row][column]); }
  const BasicPoint& seed() const { return pointOf(seedNode); }
  int lastRow() const { return static_cast<int>(uSamples.size()) - 1; }
  int lastColumn() const { return static_cast<int>(vSamples.size()) - 1; }

  /// Turns the layout so that the seed's u neighbour lies on +x, its v neighbour on the +y side.
  ON_Xform flatFrame = ON_Xform::IdentityTransformation;

 private:
  struct GridNodeRef {
    BasicPointGraph::Handle node = 0;
    int i = -1;
    int j = -1;
  };

  const BasicPoint& pointOf(const GridNodeRef& ref) const { return basicPointGraph[ref.node]; }
  bool hasNeighbour(const GridNodeRef& from, Step step) const;
  GridNodeRef neighbour(const GridNodeRef& from, Step step) const;

  // sample_grid.cpp
  void sampleBasicPoints(const UnfoldOptions& options);
  bool measureGridEdgeLengths(double tolerance);
  bool measureOutwards(GridNodeRef from, Step step, double tolerance);

  // grid_layout.cpp
  void flattenBasicPoints(bool symmetric, const ProgressBar& progressBar);
  void flattenSeedCell(bool symmetric);
  void flattenSeedStrip(GridNodeRef current, Step along, Step across);
  void flattenQuadrant(GridNodeRef start, Step along, Step across);
  void flattenQuadrantRow(GridNodeRef current, Step along, Step across);
  void completeCell(const GridNodeRef& corner, Step along, Step across);
  double lengthBetween(const GridNodeRef& a, const GridNodeRef& b) const;
  void place(const GridNodeRef& ref, const ON_3dPoint& flat);

  std::unique_ptr<const SurfaceChart> surfaceChart;
  UvBox box;
  std::vector<double> uSamples;
  std::vector<double> vSamples;
  BasicPointGraph basicPointGraph;  ///< Its edges point away from the seed.
  std::vector<std::vector<GridNodeRef>> basicPointRows;
  GridNodeRef seedNode;  ///< Never in the last row or column: it is the low corner of a cell.
};

}  // namespace flenvik
