#include "faceunfold/piece_placement.h"

#include <algorithm>
#include <stack>

#include "faceunfold/hinge.h"
#include "faceunfold/material_side.h"
#include "faceunfold/surface_unfolder.h"

namespace flenvik {
namespace {

/// The mean of the outer loop's flat points.
ON_3dPoint pieceOutlineCentroid(const SurfaceUnfolder& piece) {
  return flatCentroid(piece.curveRecordLoops[piece.outerLoopIndex],
                      &CurvePairRecord::workingMappedPoints);
}

/// The sides of a cut are drawn, but are no curves of the model.
bool isCutOpen(const SurfaceUnfolder& piece) {
  const auto isSideOfCut = [](const CurvePairRecord& side) { return side.sourcePoints.empty(); };
  return std::ranges::any_of(piece.curveRecordLoops, [&](const CurveRecordLoop& loop) {
    return std::ranges::any_of(loop, isSideOfCut);
  });
}

/// A closed curve is no hinge. Nor is a tube's whole rim that the model holds as several edges.
bool meetsAllRound(const SurfaceUnfolder& piece, const EdgeRef& edge,
                   const SurfaceUnfolder& neighbour) {
  const Polyline& curve = piece.loopPolylines[edge.loop][edge.curve];
  if (curve.front().DistanceTo(curve.back()) < kSharedEdgeTolerance) return true;
  return isCutOpen(piece) && sharesWholeLoop(piece, edge.loop, neighbour);
}

/// What one of two pieces brings to their join.
struct JoinSide {
  CurvePairRecord* record;
  Hinge hinge;
  MaterialSide material;  ///< Looking along the hinge.
};

/// The record is looked up by its curve, not by its position: cutting a cone or a cylinder open
/// splits some curves and so shifts the rest.
std::optional<JoinSide> joinSideOf(SurfaceUnfolder& piece, const EdgeRef& edge,
                                   const SurfaceUnfolder& neighbour) {
  if (meetsAllRound(piece, edge, neighbour)) return std::nullopt;

  const Polyline& curve = piece.loopPolylines[edge.loop][edge.curve];
  for (CurveRecordLoop& loop : piece.curveRecordLoops) {
    for (CurvePairRecord& record : loop) {
      const auto sense = curvesCoincide(curve, record.sourcePoints, kSharedEdgeTolerance);
      if (!sense || record.workingMappedPoints.empty()) continue;

      const bool reversed = edge.reversed != (*sense == EdgeSense::kReversed);
      const Hinge hinge(record.workingMappedPoints, reversed);
      if (hinge.length() < kSharedEdgeTolerance) return std::nullopt;
      MaterialSide material =
          materialSideOf(piece.curveRecordLoops, record, pieceOutlineCentroid(piece));
      if (reversed) material.onLeft = !material.onLeft;
      return JoinSide{&record, hinge, material};
    }
  }
  return std::nullopt;
}

/// A walk over the adjacency that joins each piece as it first meets it.
class PlacementWalk {
 public:
  PlacementWalk(const PieceList& pieces, const Adjacency& adjacency)
      : pieces(pieces), adjacency(adjacency), visited(pieces.size(), false) {}

  bool spreadFrom(int base) {
    visited[base] = true;
    pending.push(base);
    while (!pending.empty()) {
      const int current = pending.top();
      pending.pop();
      if (!joinUnvisitedNeighbours(current)) return false;
    }
    return true;
  }

 private:
  bool joinUnvisitedNeighbours(int current) {
    for (const int neighbour : adjacency[current].neighbours) {
      if (!visited[neighbour] && !placeNeighbourPiece(current, neighbour)) return false;
    }
    return true;
  }

  bool placeNeighbourPiece(int from, int piece) {
    visited[piece] = true;
    pending.push(piece);
    return joinPieceAlongEdge(from, piece);
  }

  bool joinPieceAlongEdge(int from, int piece) {
    const auto edge = lookupSharedEdge(from, piece, adjacency);
    if (!edge) return false;
    const auto fixed = joinSideOf(*pieces[from], edge->own, *pieces[piece]);
    const auto moved = joinSideOf(*pieces[piece], edge->neighbour, *pieces[from]);
    if (!fixed || !moved) return false;

    ON_Xform motion = moved->hinge.motionOnto(fixed->hinge);
    const bool onSameSide = liesLeftOfChord(moved->material, fixed->material) ==
                            liesLeftOfChord(fixed->material, moved->material);
    if (onSameSide) motion = fixed->hinge.mirror() * motion;
    pieces[piece]->transformUnfoldedCurves(motion);
    moved->record->unshared = false;
    return true;
  }

  const PieceList& pieces;
  const Adjacency& adjacency;
  std::vector<bool> visited;
  std::stack<int> pending;
};

}  // namespace

bool isFullyRecorded(const SurfaceUnfolder& piece) {
  size_t records = 0;
  for (const CurveRecordLoop& loop : piece.curveRecordLoops) records += loop.size();
  return records > 0 && records >= piece.unfoldedCurves.size();
}

bool placePieces(const PieceList& pieces, const Adjacency& adjacency) {
  if (pieces.empty()) return false;
  for (const auto& piece : pieces) {
    if (!isFullyRecorded(*piece) || !piece->computeOuterLoopLength()) return false;
  }
  // Lengths that differ by rounding alone are a tie, which the first piece takes. Otherwise the
  // rounding, which differs with the part's size, would choose among equal pieces.
  constexpr double kSameLengthShare = 1e-9;
  int base = 0;
  for (int i = 1; i < std::ssize(pieces); ++i) {
    const double best = pieces[base]->outerLoopLength;
    if (pieces[i]->outerLoopLength > best * (1 + kSameLengthShare)) base = i;
  }
  return PlacementWalk(pieces, adjacency).spreadFrom(base);
}

}  // namespace flenvik
