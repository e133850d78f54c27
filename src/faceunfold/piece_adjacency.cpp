/*
 * Finds the boundary curves that pieces have in common by comparing the sampled points in their
 * `loopPolylines`. Two curves must agree at the ends, which also tells their sense, and then in
 * the middle. `buildPieceAdjacency` runs this search for each ordered pair of pieces and keeps the
 * first hit, which `lookupSharedEdge` reads back without measuring; `sharesWholeLoop` searches
 * anew for each curve.
 */
#include "faceunfold/piece_adjacency.h"

#include <algorithm>

#include "faceunfold/surface_unfolder.h"
#include "geometry/measures.h"

namespace flenvik {
namespace {

/// A point of the sampled curve itself, well away from its ends. Two points stand for a line.
ON_3dPoint middleOf(const Polyline& samples) {
  // Index 2 / 2 = 1 would be the last point, an end that has already been matched, so the middle
  // test would prove nothing.
  if (samples.size() == 2) return midpoint(samples.front(), samples.back());
  return samples[samples.size() / 2];
}

/// How far the sampled curve may stray from its polyline. This is the bulge over two steps, which
/// is about four times that over one.
double samplingSlack(const Polyline& samples) {
  double slack = 0;
  for (size_t i = 2; i < samples.size(); ++i) {
    // On a circle of radius 10 with a sample every 10 degrees this gives 10 * (1 - cos 10°) =
    // 0.152, while the bulge over one step is 0.038.
    slack = std::max(slack, ON_Line(samples[i - 2], samples[i]).DistanceTo(samples[i - 1]));
  }
  return slack;
}

bool liesOnSampledCurve(const ON_3dPoint& point, const Polyline& samples, double tolerance) {
  const double reach = tolerance + samplingSlack(samples);
  for (size_t i = 1; i < samples.size(); ++i) {
    if (pointSegmentDistance(ON_Line(samples[i - 1], samples[i]), point) < reach) return true;
  }
  return false;
}

std::optional<EdgeRef> findCurve(const SurfaceUnfolder& piece, const Polyline& curve,
                                 double tolerance) {
  const auto& loops = piece.loopPolylines;
  for (int loop = 0; loop < std::ssize(loops); ++loop) {
    for (int index = 0; index < std::ssize(loops[loop]); ++index) {
      if (const auto sense = curvesCoincide(curve, loops[loop][index], tolerance)) {
        return EdgeRef{loop, index, *sense == EdgeSense::kReversed};
      }
    }
  }
  return std::nullopt;
}

std::optional<SharedEdge> findSharedEdge(const SurfaceUnfolder& a, const SurfaceUnfolder& b,
                                         double tolerance) {
  const auto& loops = a.loopPolylines;
  for (int loop = 0; loop < std::ssize(loops); ++loop) {
    for (int index = 0; index < std::ssize(loops[loop]); ++index) {
      if (const auto twin = findCurve(b, loops[loop][index], tolerance)) {
        return SharedEdge{.own = {loop, index}, .neighbour = *twin};
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<EdgeSense> edgesCoincide(const Polyline& p, const Polyline& q, double tolerance) {
  if (p.empty() || q.empty()) return std::nullopt;
  const auto meet = [&](const ON_3dPoint& a, const ON_3dPoint& b) {
    return a.DistanceTo(b) < tolerance;
  };
  // Tested first because closed curves pass both tests: all four ends are then one point.
  if (meet(p.front(), q.back()) && meet(p.back(), q.front())) return EdgeSense::kReversed;
  if (meet(p.front(), q.front()) && meet(p.back(), q.back())) return EdgeSense::kSame;
  return std::nullopt;
}

std::optional<EdgeSense> curvesCoincide(const Polyline& p, const Polyline& q, double tolerance) {
  const auto sense = edgesCoincide(p, q, tolerance);
  if (!sense) return std::nullopt;
  // Each kind of face samples an edge in its own way, so measure to the finer of the two lists.
  const Polyline& coarse = p.size() < q.size() ? p : q;
  const Polyline& fine = p.size() < q.size() ? q : p;
  return liesOnSampledCurve(middleOf(coarse), fine, tolerance) ? sense : std::nullopt;
}

Adjacency buildPieceAdjacency(const PieceList& pieces) {
  Adjacency adjacency(pieces.size());
  for (int i = 0; i < std::ssize(pieces); ++i) {
    adjacency[i].piece = i;
    // Starts at 0, not i + 1, because each record lists its own side first, so the pair is
    // searched again from the other piece.
    for (int j = 0; j < std::ssize(pieces); ++j) {
      if (j == i) continue;
      if (const auto edge = findSharedEdge(*pieces[i], *pieces[j], kSharedEdgeTolerance)) {
        adjacency[i].neighbours.push_back(j);
        // Pushed in step with the neighbour, since `lookupSharedEdge` finds the edge by the
        // neighbour's position.
        adjacency[i].sharedEdges.push_back(*edge);
      }
    }
  }
  return adjacency;
}

// The curves may be spread over several loops of the neighbour. An empty loop counts as shared.
bool sharesWholeLoop(const SurfaceUnfolder& piece, int loop, const SurfaceUnfolder& neighbour) {
  return std::ranges::all_of(piece.loopPolylines[loop], [&](const Polyline& curve) {
    return findCurve(neighbour, curve, kSharedEdgeTolerance).has_value();
  });
}

std::optional<SharedEdge> lookupSharedEdge(int from, int neighbour, const Adjacency& adjacency) {
  const PieceAdjacency& record = adjacency[from];
  const auto found = std::ranges::find(record.neighbours, neighbour);
  if (found == record.neighbours.end()) return std::nullopt;
  return record.sharedEdges[found - record.neighbours.begin()];
}

}  // namespace flenvik
