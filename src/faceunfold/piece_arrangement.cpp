/*
 * Joins pieces in two stages: it matches their edges by the source points, then moves the mapped
 * points in the plane. `buildRecordAdjacency` collects the matches, `walkPieces` hands out pairs
 * of a reached piece and a new one, and `arrangePiece` can lay the second of such a pair against
 * the first. `arrangePiece` needs a record with the edges towards that one neighbour, whereas
 * `buildRecordAdjacency` lists those of all neighbours together.
 */
#include "faceunfold/piece_arrangement.h"

#include <algorithm>
#include <queue>
#include <string>

#include "faceunfold/hinge.h"
#include "geometry/lengths.h"
#include "geometry/measures.h"
#include "geometry/sketch_writer.h"

namespace flenvik {
namespace {

double distanceToSegments(const ON_3dPoint& point, const Polyline& polyline) {
  // Stays at `kFarAway` for fewer than two points, which have no segment.
  double distance = kFarAway;
  for (size_t i = 1; i < polyline.size(); ++i) {
    const SegmentProximity proximity = closestPointOnSegment(point, polyline[i - 1], polyline[i]);
    distance = std::min(distance, proximity.distance);
  }
  return distance;
}

std::vector<EdgeRef> allEdgesOf(const RecordPiece& piece) {
  std::vector<EdgeRef> edges;
  for (int loop = 0; loop < std::ssize(piece); ++loop) {
    for (int curve = 0; curve < std::ssize(piece[loop]); ++curve) edges.push_back({loop, curve});
  }
  return edges;
}

const CurvePairRecord& recordAt(const RecordPiece& piece, const EdgeRef& edge) {
  return piece[edge.loop][edge.curve];
}

// Measured on the source curve, so moving a piece cannot change which edge is chosen.
double loopCurveLength(const RecordPiece& piece, const EdgeRef& edge) {
  return polylineLength(recordAt(piece, edge).sourcePoints);
}

/// -1 when there is none.
int findOuterLoop(const RecordPiece& piece) {
  const auto outer = std::ranges::find_if(
      piece, [](const CurveRecordLoop& loop) { return !loop.empty() && loop.front().outerLoop; });
  return outer == piece.end() ? -1 : static_cast<int>(outer - piece.begin());
}

ON_3dPoint outerLoopCentroid(const RecordPiece& piece) {
  const int outer = findOuterLoop(piece);
  if (outer < 0) return ON_3dPoint::Origin;
  return flatCentroid(piece[outer], &CurvePairRecord::mappedPoints);
}

void transformPieceCurves(const ON_Xform& xform, RecordPiece& piece) {
  for (CurveRecordLoop& loop : piece) {
    for (CurvePairRecord& record : loop) record.transformMapped(xform);
  }
}

}  // namespace

std::optional<EdgeSense> recordsCoincide(const CurvePairRecord& p, const CurvePairRecord& q,
                                         double tolerance) {
  constexpr double kMiddleToleranceFactor = 5;
  if (p.kind == CurveKind::kGridSelectedEdge || q.kind == CurveKind::kGridSelectedEdge) {
    return std::nullopt;
  }
  const auto sense = edgesCoincide(p.sourcePoints, q.sourcePoints, tolerance);
  // Two halves of a circle share both ends; their middles tell them apart.
  if (!sense) return std::nullopt;
  const ON_3dPoint& middle = p.sourcePoints[p.sourcePoints.size() / 2];
  const double stray = distanceToSegments(middle, q.sourcePoints);
  // The middle is measured to the chords of q, which cut inside a curved edge, so it gets a wider
  // bound than the ends: 0.05 for a tolerance of 0.01.
  return stray > kMiddleToleranceFactor * tolerance ? std::nullopt : sense;
}

void findAllSharedEdges(const RecordPiece& a, const RecordPiece& b, PieceAdjacency& record,
                        double tolerance) {
  const std::vector<EdgeRef> candidates = allEdgesOf(b);
  for (const EdgeRef& own : allEdgesOf(a)) {
    // A copy, so that the sense set for one pair does not carry over to the next.
    for (EdgeRef other : candidates) {
      const auto sense = recordsCoincide(recordAt(a, own), recordAt(b, other), tolerance);
      if (!sense) continue;
      other.reversed = *sense == EdgeSense::kReversed;
      record.sharedEdges.push_back({own, other});
    }
  }
}

Adjacency buildRecordAdjacency(const std::vector<RecordPiece>& pieces, double tolerance) {
  Adjacency adjacency(pieces.size());
  for (int i = 0; i < std::ssize(pieces); ++i) {
    PieceAdjacency& record = adjacency[i];
    record.piece = i;
    for (int j = 0; j < std::ssize(pieces); ++j) {
      if (j == i) continue;
      // One neighbour can add several edges. With two edges shared with piece 1 and one with piece
      // 2, `neighbours` is {1, 2} but the edge to piece 2 is at position 2, so `lookupSharedEdge`
      // does not fit this adjacency.
      const size_t known = record.sharedEdges.size();
      findAllSharedEdges(pieces[i], pieces[j], record, tolerance);
      if (record.sharedEdges.size() > known) record.neighbours.push_back(j);
    }
  }
  return adjacency;
}

void walkPieces(const Adjacency& adjacency, const std::function<void(int from, int piece)>& step) {
  if (adjacency.empty()) return;
  std::vector<bool> visited(adjacency.size(), false);
  std::queue<int> pending;
  visited[0] = true;
  for (pending.push(0); !pending.empty(); pending.pop()) {
    for (const int neighbour : adjacency[pending.front()].neighbours) {
      if (visited[neighbour]) continue;
      // Marked when queued, not when taken out, so a piece beside two waiting ones gets one step.
      // Its `from` is piece 0 or has already had a step of its own.
      visited[neighbour] = true;
      step(pending.front(), neighbour);
      pending.push(neighbour);
    }
  }
}

int chooseSharedEdge(const RecordPiece& a, const PieceAdjacency& record) {
  const auto lengthOf = [&](int i) { return loopCurveLength(a, record.sharedEdges[i].own); };
  const double firstLength = lengthOf(0);
  // Lengths 5, 9, 7 give index 2, since 7 is the first from the back to exceed 5; it need not be
  // the longest.
  for (int i = static_cast<int>(record.sharedEdges.size()) - 1; i > 0; --i) {
    if (lengthOf(i) > firstLength) return i;
  }
  return 0;
}

double arrangePiece(int a, int b, const PieceAdjacency& record, std::vector<RecordPiece>& pieces) {
  const RecordPiece& fixed = pieces[a];
  RecordPiece& moved = pieces[b];
  const SharedEdge& edge = record.sharedEdges[chooseSharedEdge(fixed, record)];
  const Hinge target(recordAt(fixed, edge.own).mappedPoints);
  const Hinge hinge(recordAt(moved, edge.neighbour).mappedPoints, edge.neighbour.reversed);
  transformPieceCurves(hinge.motionOnto(target), moved);

  const ON_Plane plane = target.plane();
  // Taken after the motion, when the two pieces meet at the edge. Distances 3 and 2 give 6, so
  // `moved` is mirrored in the edge; 3 and -2 give -6, and it stays.
  const double product =
      plane.DistanceTo(outerLoopCentroid(fixed)) * plane.DistanceTo(outerLoopCentroid(moved));
  // A centroid on the edge gives 0 with nothing turned, so a returned 0 does not prove a turn.
  if (product <= 0) return product;
  transformPieceCurves(target.mirror(), moved);
  return 0;
}

bool loopHasKind(const RecordPiece& piece, CurveKind kind) {
  return !piece.empty() && !piece.front().empty() && piece.front().front().kind == kind;
}

bool saveEdgeSurfaceSketch(HostApp& app, std::span<const Polyline> curves) {
  // Lasts as long as the program and counts before writing, so a failed sketch uses up its number
  // too.
  static int sketchCounter = 0;
  const std::string name = "unfolded edge surface_" + std::to_string(++sketchCounter);
  // Each piece lies where it would lie alone, so the pieces may overlap: there is no one outline to
  // judge.
  return writeSketch(app, {.curves = curves, .outlineCurves = 0}, name,
                     SketchOpening::kClearSelection);
}

bool isLongStraightPolyline(const Polyline& points, double tolerance) {
  if (points.empty()) return false;
  const ON_Line chord(points.front(), points.back());
  const auto strays = [&](const ON_3dPoint& point) { return chord.DistanceTo(point) > tolerance; };
  // The length comes first: a closed polyline has no chord to measure from.
  return chord.Length() >= tolerance && std::ranges::none_of(points, strays);
}

}  // namespace flenvik
