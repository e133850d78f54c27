// Whether the surface fitted through the section grid stands for the faces.
//
// The grid holds one height over each node of the best-fit plane, so it can stand only for a mesh
// that is a height field over that plane, and only as finely as its step.

#pragma once

#include "gapunfold/section_grid.h"

namespace flenvik {

/// The share of the mesh's area, of one in one, whose triangles face the other way over the plane
/// than most of the mesh does. Triangles that stand almost upright count on neither side.
double foldedShare(const MeshPieces& pieces);

/// The farthest that a vertex of the mesh lies from the surface, measured along the surface's
/// normal over the vertex's place in the grid. The surface interpolates the grid's nodes, one patch
/// to a cell, and is in the frame of the grid, as the mesh is.
double largestFitDeparture(const ON_NurbsSurface& surface, const SectionGrid& grid,
                           const MeshPieces& pieces);

/// False where the mesh folds over the plane, or where some of it lies farther from the surface
/// than the grid's sampling can explain.
bool fitRepresentsMesh(const ON_NurbsSurface& surface, const SectionGrid& grid,
                       const MeshPieces& pieces);

}  // namespace flenvik
