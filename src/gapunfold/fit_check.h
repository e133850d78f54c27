// Whether the surface fitted through the section grid stands for the faces.
//
// The grid holds one height over each node of the best-fit plane, so it can stand only for a mesh
// that is a height field over that plane, and only as finely as its step.

#pragma once

#include <optional>

#include "faceunfold/sample_grid.h"
#include "gapunfold/section_grid.h"
#include "geometry/curve_pair_record.h"

namespace flenvik {

/// The diagonal of the box of the mesh's corners; 0 without a triangle.
double meshExtent(const MeshPieces& pieces);

/// The share of the mesh's area, of one in one, whose triangles face the other way over the plane
/// than most of the mesh does. Triangles that stand almost upright count on neither side.
double foldedShare(const MeshPieces& pieces);

/// The share of the mesh's area, of one in one, that its shadow on the plane covers, counting
/// overlaps.
double projectedShare(const MeshPieces& pieces);

/// Where a vertex of the mesh lies over the surface, and how far from it along its normal.
struct MeshFoot {
  ON_2dPoint uv;
  double departure;
};

/// For each corner of each triangle. The surface interpolates the grid's nodes, one patch to a
/// cell, and is in the frame of the grid, as the mesh is.
std::vector<MeshFoot> meshFeet(const ON_NurbsSurface& surface, const SectionGrid& grid,
                               const MeshPieces& pieces);

/// False where the mesh stands edge on or folds over the plane, or where some of it lies farther
/// from the surface than the grid's sampling can explain.
bool fitRepresentsMesh(const std::vector<MeshFoot>& feet, const SectionGrid& grid,
                       const MeshPieces& pieces);

/// What the faces are, as far as it bears on how closely a layout can keep their own measures.
enum class FaceShapes {
  kDevelopable,  ///< Each unrolls without stretch: plane, cylinder, cone, sheet of straight lines.
  kCurvedBothWays,  ///< Some face cannot be laid flat without stretch.
};

/// True where a cell of the flat layout that the mesh lies on is turned over, or squashed flat,
/// against the seed's cell: the layout has folded the sheet there. `meshParameters` are (u, v) of
/// the layout's surface, whose domain is [0, 1] x [0, 1] as the fit makes it.
bool layoutFoldsUnderMesh(const SampleGrid& layout, const std::vector<ON_2dPoint>& meshParameters);

/// How much the mesh's area grows, of one in one, when each triangle is laid flat through the
/// layout from the (u, v) of its corners: negative where the fit and the layout lose area, such as
/// across a crease that the fit rounds off or a strip the grid's step cannot see. A triangle with
/// a corner the layout does not reach counts as lost. `meshParameters` hold three to a triangle, in
/// the order of `pieces`.
double flatAreaChange(const SampleGrid& layout, const std::vector<ON_2dPoint>& meshParameters,
                      const MeshPieces& pieces);

/// False where the pattern of the mesh would come out plainly the wrong size for such faces.
bool layoutKeepsMeshArea(const SampleGrid& layout, const std::vector<ON_2dPoint>& meshParameters,
                         const MeshPieces& pieces, FaceShapes shapes);

/// How much longer (above 0) or shorter the flat images of the faces' edges are than the edges
/// themselves, of one in one, summed over every loop.
double flatEdgeLengthChange(const std::vector<CurveRecordLoop>& loops);

/// Of the edges one by one, the most that one comes out longer or shorter than itself beyond
/// `slack`, of one in one of its length.
double worstEdgeLengthChange(const std::vector<CurveRecordLoop>& loops, double slack);

/// False where the edges of the faces come out longer or shorter than the method can explain for
/// such faces: all together by more than a share of their length, or than its precision of
/// placement where that is more, and on faces curved both ways by more than the two together;
/// or any one of them, beyond the placement of its two ends, by more than the layout may change
/// the faces' area. Short edges far off their length would hide in the sum of long ones, as where
/// the fit turns off a rim that stands beside a drop or rounds up steeply within a cell of the
/// grid, and the edges there lie off the surface. The precision is a share of `extent`, the
/// faces' own (`meshExtent`).
bool layoutKeepsEdgeLengths(const std::vector<CurveRecordLoop>& loops, FaceShapes shapes,
                            double extent);

/// The area that the flat images of the curves bound, where they join into closed loops that lie
/// side by side; nothing otherwise.
std::optional<double> flatOutlineArea(const std::vector<CurveRecordLoop>& loops);

/// False where faces that unroll come out a size other than their own: the outline's area is off
/// the mesh's by more than the command's patterns may be anywhere.
bool layoutKeepsFacesArea(const std::vector<CurveRecordLoop>& loops, const MeshPieces& pieces,
                          FaceShapes shapes);

}  // namespace flenvik
