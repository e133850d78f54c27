#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "faceunfold/analytic_frame.h"
#include "faceunfold/sample_grid.h"
#include "faceunfold/shape_tests.h"
#include "geometry/curve_pair_record.h"
#include "geometry/outline_check.h"
#include "geometry/progress_bar.h"
#include "geometry/seams.h"
#include "geometry/unfold_options.h"

namespace flenvik {

/// Which method flattened a face.
enum class SurfaceType {
  kOther = 0,  ///< A plane or a free-form surface.
  kCone = 2,
  kCylinder = 4,
  kRuledStrip = 6,
  kTorus = 8,
  kSphere = 9,
};

/// Flattens one face, or one surface, once.
///
/// A plane is laid into its own frame, and a cone or a cylinder is developed exactly. Any other
/// surface is sampled on a (u, v) grid, the grid is laid flat, and curves are mapped through it.
class SurfaceUnfolder {
 public:
  SurfaceUnfolder(ComPtr<HostFace> face, UnfoldOptions options);
  SurfaceUnfolder(ComPtr<HostSurface> surface, UnfoldOptions options);

  // ---- For a face

  /// Flattens the face's boundary. A nearly degenerate face gives true with nothing flattened: it
  /// is for the grid engine.
  bool unfoldBySurfaceType();
  bool usesGridEngine() const { return useGridEngine; }

  /// Adds the images of the selected edges and reference curves to the flattened face.
  void mapSelectedCurves(const UnfoldSelection& selection);

  /// Samples the face's boundary into `loopPolylines`, and notes its outer loops.
  void collectLoopPolylines();

  /// Aims the options at the middle of `uvBounds`, along u, and asks for a fine grid.
  void setDomainMiddleSeed();

  // ---- For a surface on [0, 1] x [0, 1]

  bool calculateUnitDomainBasicPoints();

  /// The grid that the surface was laid flat with. Null before.
  const SampleGrid* layout() const { return sampleGrid.get(); }

  /// Adds the edge's image as a loop of its own. An edge that cannot be mapped draws nothing.
  void calculateEdgeBoundaryPoints(HostEdge& edge);

  // ---- The pattern as a whole

  /// False when there is no outer loop.
  bool computeOuterLoopLength();

  /// Moves `unfoldedCurves` and the records' working copies.
  void transformUnfoldedCurves(const ON_Xform& xform);
  void appendUnfoldedCurves(const std::vector<Polyline>& curves);

  /// Draws `unfoldedCurves` as a new sketch, unless its outline has a fault. False when it was
  /// not drawn whole.
  bool saveUnfoldedCurves(HostApp& app, OutlinePieces pieces);

  /// A step of the (u, v) grid that bows by less than this share of the face's extent is straight:
  /// 0.01 mm on a face 1 m across.
  static constexpr double bendShare = 1e-5;

  /// Ends nearer than this share of the face's extent meet: 0.01 mm on a face 100 mm across. The
  /// edges of a part meet only to its own precision, which grows with its size: on a face 25 mm
  /// across, two may miss each other by 0.001 mm.
  static constexpr double toleranceShare = 1e-4;

  /// That share of the diagonal of the box of `loopPolylines`, or of the (u, v) grid where that is
  /// wider: a closed face keeps its outer loop out of `loopPolylines`.
  double tolerance() const;

  ComPtr<HostFace> face;        ///< Empty when made from a surface.
  ComPtr<HostSurface> surface;  ///< Empty only when the host failed to give the face's.
  UnfoldOptions options;
  ProgressBar progressBar;  ///< Silent unless the caller starts it.
  bool seedFrameRequested = true;

  UvBox uvBounds{ON_Interval(0, 0), ON_Interval(0, 0)};
  SurfaceType surfaceType = SurfaceType::kOther;
  RuledDirection ruledDirection = RuledDirection::kNone;  ///< Of a free-form face.

  /// The boundary in the model: for each loop, a polyline for each edge. The edges are in loop
  /// order, but each may run either way.
  std::vector<std::vector<Polyline>> loopPolylines;

  /// The boundary with its flat images. Position for position it is `loopPolylines`, except on a
  /// face that had to be cut open. Spheres and the rims of bands have no records.
  std::vector<CurveRecordLoop> curveRecordLoops;

  int outerLoopIndex = 0;
  std::vector<int> outerLoopIndices;  ///< Of a cone, cylinder, sphere or torus. A band has two.
  double outerLoopLength = -1;

  /// The pattern: each list becomes one spline.
  std::vector<Polyline> unfoldedCurves;

  /// Where the images of the selected edges and curves start in `unfoldedCurves`; all before them
  /// are the outline.
  size_t firstMark = std::dynamic_extent;

 private:
  // surface_unfolder.cpp
  bool seedsAtMiddle() const { return options.seedAtDomainMiddle || options.symmetric; }
  void readUVBounds();
  bool develop(const ConeParams& cone);
  bool unfoldFreeForm();
  bool layOutGrid(const UvBox& box);

  // plane_face.cpp, sphere_face.cpp, torus_face.cpp
  bool collectFaceLoops();
  bool unfoldSphere();
  /// False for a face that is larger than a hemisphere.
  bool layOutGlobeGrid(const SphereParams& sphere, const ON_3dPoint& centroid);
  bool unfoldTorus();

  // closed_face.cpp
  bool unfoldBand(Closure closure);
  void mapClosedOuterLoop();
  void mapUVPolylineToFlat(const UvPolyline& polyline);
  std::vector<UvPolyline> splitAtSeam(const std::vector<Polyline>& chain) const;

  // curve_mapping.cpp. Each `map` adds its images to `unfoldedCurves`.
  void calculateBoundaryPoints();
  void mapLoop(const FaceLoop& loop, Polyline (*sample)(HostEdge&), CurveKind kind);
  CurvePairRecord mapEdgeToFlat(HostEdge& edge);
  void mapCurveToFlat(HostRefCurve& curve);
  Polyline mapToFlat(const Polyline& points);  ///< Returns the image if it is in one piece.
  std::vector<Polyline> flatImageOf(const Polyline& points) const;

  // pattern_output.cpp
  void drawCurveRecords();
  void buildSeedFrame();

  // The map into the plane is one of these three, unless the face is for the grid engine.
  std::optional<ON_Xform> planeFrame;
  std::optional<AnalyticFrame> developmentFrame;
  std::unique_ptr<SampleGrid> sampleGrid;
  bool useGridEngine = false;

  // Where the surface closes. Spheres and tori replace this with the closure of the face itself.
  Closure closedDirection = Closure::kOpen;
  UvBox seamDomain;
  ComPtr<HostCurve> seamCurve;

  ON_Xform seedFrame;  ///< From the XY plane to the tangent plane at the reference point.
  bool seedFrameValid = false;
};

}  // namespace flenvik
