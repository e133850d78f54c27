// Which flattened faces (pieces) meet in the model, and along which boundary curves.

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "geometry/points.h"

namespace flenvik {

class SurfaceUnfolder;

using PieceList = std::vector<std::unique_ptr<SurfaceUnfolder>>;

/// One boundary curve of a piece.
struct EdgeRef {
  int loop = -1;
  int curve = -1;
  bool reversed = false;
};

/// One curve of the model as two pieces have it. Only the neighbour's side is ever `reversed`.
struct SharedEdge {
  EdgeRef own;
  EdgeRef neighbour;
};

struct PieceAdjacency {
  int piece = -1;
  std::vector<int> neighbours;  ///< Ascending.
  std::vector<SharedEdge> sharedEdges;
};

/// The record of piece i is at position i.
using Adjacency = std::vector<PieceAdjacency>;

/// How a curve runs beside another with the same ends.
enum class EdgeSense { kSame, kReversed };

/// Ends closer than this are one vertex of the model.
constexpr double kSharedEdgeTolerance = 1e-6;

/// Compares the ends alone. Two closed curves count as reversed.
std::optional<EdgeSense> edgesCoincide(const Polyline& p, const Polyline& q, double tolerance);

/// Also compares the middles: the rims of two half tubes have the same ends, but do not meet.
std::optional<EdgeSense> curvesCoincide(const Polyline& p, const Polyline& q, double tolerance);

/// Gives each record one shared edge for each neighbour, the first in the order of its own loops.
Adjacency buildPieceAdjacency(const PieceList& pieces);

/// Whether `neighbour` has every curve of one loop of `piece`.
bool sharesWholeLoop(const SurfaceUnfolder& piece, int loop, const SurfaceUnfolder& neighbour);

/// In an adjacency from `buildPieceAdjacency`.
std::optional<SharedEdge> lookupSharedEdge(int from, int neighbour, const Adjacency& adjacency);

}  // namespace flenvik
