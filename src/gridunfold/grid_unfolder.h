// The grid method, which flattens any number of faces together.
//
// It meshes the faces (sampling.h), sets up a cross at the picked point (base_cross.h) and drapes a
// net of nearly square cells over the mesh from there (growth.h). The net is laid flat with every
// side at its length (flattening.h), and curves are carried along by their cells (curve_mapping.h).

#pragma once

#include "geometry/progress_bar.h"
#include "geometry/unfold_options.h"
#include "gridunfold/cell_grid.h"
#include "gridunfold/curve_mapping.h"
#include "gridunfold/sampling.h"

namespace flenvik {

/// One run. Call the stages in the order of their declaration, the later ones only when
/// `createBasicPoints` succeeded, and hold a HostWatch meanwhile.
class GridUnfolder {
 public:
  /// The options must outlive the engine; the symmetric option moves their reference point.
  GridUnfolder(HostApp& app, const UnfoldSelection& selection, UnfoldOptions& options);

  /// Grows the net and lays it flat. False when there is no base cross, or no sound net, or when
  /// the run would take longer or more memory than a run may (see growth_budget.h).
  bool createBasicPoints();

  /// Maps the edges of the faces.
  void createUnfoldedCurves();
  void mapSelectedEdgesAndCurves(const UnfoldSelection& selection);

  /// Finds how the pattern lies in the tangent plane at the reference point. False when the first
  /// mapped point gives no direction; the pattern then stays in the XY plane.
  bool computePlacementTransform();

  /// False when the host did not take the whole sketch.
  bool writeUnfoldedSketch() const;

  const gridunfold::FlatPattern& pattern() const { return flatPattern; }

  /// The cells of the net, once it is grown. A run's time and memory go with them.
  int64_t cellCount() const;

  /// Silent unless the caller starts it.
  ProgressBar progressBar;

  /// In model units: a share of the faces' extent (sampling.h), once they are sampled.
  double tolerance = gridunfold::kLeastTolerance;

 private:
  std::optional<gridunfold::RowGrids> growNet();
  gridunfold::CurveMapper curveMapper() { return {faces, pointMapper, tolerance, flatPattern}; }

  ComPtr<HostApp> app;
  FaceList faces;  ///< Without empty entries.
  UnfoldOptions& options;

  ON_3dVector mainDirection{0, 0, 0};
  ON_3dPoint netOrigin{0, 0, 0};  ///< The point of the faces that becomes the pattern's origin.
  gridunfold::ColumnGrids grids;
  gridunfold::PointMapper pointMapper;  ///< Borrows the cells of `grids`.
  gridunfold::FlatPattern flatPattern;

  bool placementReady = false;
  ON_Xform toPlaneFrame;  ///< Turns the pattern until its first point lies on the x axis.
  ON_Xform planeToWorld;
};

}  // namespace flenvik
