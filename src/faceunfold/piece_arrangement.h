// An older, simpler way to join pieces, which are here no more than their curve records. It reads
// and moves `mappedPoints`, not the working copy. No command uses it.

#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "faceunfold/piece_adjacency.h"
#include "geometry/curve_pair_record.h"
#include "host/application.h"

namespace flenvik {

using RecordPiece = std::vector<CurveRecordLoop>;

/// By the ends and the middle of the source curves. A selected edge is no boundary, and never does.
std::optional<EdgeSense> recordsCoincide(const CurvePairRecord& p, const CurvePairRecord& q,
                                         double tolerance);

/// Appends every pair of coinciding records to the shared edges of `record`, which is that of `a`.
void findAllSharedEdges(const RecordPiece& a, const RecordPiece& b, PieceAdjacency& record,
                        double tolerance);

/// A record holds all edges that its piece shares, neighbour by neighbour.
Adjacency buildRecordAdjacency(const std::vector<RecordPiece>& pieces, double tolerance);

/// Breadth first from piece 0, with one step to each other piece that can be reached.
void walkPieces(const Adjacency& adjacency, const std::function<void(int from, int piece)>& step);

/// The last shared edge that is longer than the first one, or else the first. There must be one.
int chooseSharedEdge(const RecordPiece& a, const PieceAdjacency& record);

/// Moves piece `b` onto an edge of `record`, which holds those that piece `a` shares with it, and
/// turns it over if the two centroids then lie on the same side. That is enough for convex pieces.
/// Returns the product of the centroids' signed distances from the edge, or 0 if it turned `b`.
/// Both records of the edge must have flat points.
double arrangePiece(int a, int b, const PieceAdjacency& record, std::vector<RecordPiece>& pieces);

/// Judged by the piece's very first record.
bool loopHasKind(const RecordPiece& piece, CurveKind kind);

/// Draws the curves as they are, in a sketch "unfolded edge surface_" with the next number.
bool saveEdgeSurfaceSketch(HostApp& app, std::span<const Polyline> curves);

/// Whether the ends lie at least `tolerance` apart, and no point farther than that from their line.
bool isLongStraightPolyline(const Polyline& points, double tolerance);

}  // namespace flenvik
