#pragma once

#include "faceunfold/piece_adjacency.h"

namespace flenvik {

/// Whether the piece's records hold its whole pattern. They lack the outline of a sphere, and the
/// rims of a closed free-form face.
bool isFullyRecorded(const SurfaceUnfolder& piece);

/// Keeps the piece with the longest outer loop still, and lays every piece that can be reached from
/// it beside the neighbour from which it is first reached. The others stay where they are.
///
/// False when a piece has no outer loop, or two pieces meet along a curve that is no hinge: a
/// closed one, or one that the cut of a tube runs through. The pieces must then not be drawn.
bool placePieces(const PieceList& pieces, const Adjacency& adjacency);

}  // namespace flenvik
