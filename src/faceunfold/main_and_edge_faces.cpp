/*
 * Flattens the main faces into one set of curve records and each second face into its own, then
 * draws all their flat curves in a single sketch. The main piece comes first in the list, and
 * later steps rely on that order. One tolerance, taken from the source curves of all pieces,
 * serves both for orienting the chains and for finding which pieces adjoin. A face that fails to
 * flatten ends the run before anything is drawn.
 */
#include "faceunfold/main_and_edge_faces.h"

#include <algorithm>
#include <optional>

#include "faceunfold/piece_arrangement.h"
#include "faceunfold/piece_placement.h"
#include "faceunfold/surface_unfolder.h"
#include "geometry/chains.h"
#include "geometry/lengths.h"
#include "gridunfold/grid_command.h"

namespace flenvik {
namespace {

std::optional<RecordPiece> unfoldAlone(const ComPtr<HostFace>& face, UnfoldOptions& options) {
  constexpr int kSteps = 88;
  // Written into the caller's options, so these values stay in force for the faces that follow and
  // after the run.
  options.gridU = options.gridV = options.stepNumber = kSteps;
  SurfaceUnfolder unfolder(face, options);
  // Only records are drawn, so a face that lacks some would be missing from the sketch.
  if (!unfolder.unfoldBySurfaceType() || !isFullyRecorded(unfolder)) return std::nullopt;
  return unfolder.curveRecordLoops;
}

std::optional<RecordPiece> unfoldMainPiece(HostApp& app, const UnfoldSelection& selection,
                                           UnfoldOptions& options) {
  // Without a main face the whole run fails, even if second faces are selected.
  if (selection.faces.empty()) return std::nullopt;
  if (selection.faces.size() == 1) return unfoldAlone(selection.faces.front(), options);
  RecordPiece piece;
  double shortestLength = kFarAway;  // `joinTolerance` finds it again, among all pieces.
  if (!unfoldFacesToCurveRecords(app, selection, options, piece, shortestLength)) {
    return std::nullopt;
  }
  return piece;
}

/// A small share of the shortest curve.
double joinTolerance(const std::vector<RecordPiece>& pieces) {
  constexpr double kNoLength = 1e-6;
  constexpr double kShare = 0.001;
  double shortest = kFarAway;
  for (const RecordPiece& piece : pieces) {
    for (const CurveRecordLoop& loop : piece) {
      for (const CurvePairRecord& record : loop) {
        const double length = polylineLength(record.sourcePoints);
        // A degenerate curve would otherwise pull the tolerance to almost nothing. With lengths 0,
        // 20 and 50 the shortest is 20, which gives 0.02.
        if (length > kNoLength) shortest = std::min(shortest, length);
      }
    }
  }
  return kShare * shortest;
}

std::vector<Polyline> flatCurvesOf(const std::vector<RecordPiece>& pieces) {
  std::vector<Polyline> curves;
  for (const RecordPiece& piece : pieces) {
    for (const CurveRecordLoop& loop : piece) {
      for (const CurvePairRecord& record : loop) {
        if (!record.mappedPoints.empty()) curves.push_back(record.mappedPoints);
      }
    }
  }
  return curves;
}

}  // namespace

bool unfoldMainAndEdgeFaces(HostApp& app, const UnfoldSelection& selection,
                            UnfoldOptions& options) {
  static int runCounter = 0;
  const HostWatch watch;
  // Counted before any work, so a failed run uses up a number too.
  options.unfoldCounter = ++runCounter;

  auto mainPiece = unfoldMainPiece(app, selection, options);
  if (!mainPiece) return false;
  std::vector<RecordPiece> pieces{std::move(*mainPiece)};
  for (const auto& face : selection.secondFaces) {
    // Set only once the main piece is done, which therefore keeps the caller's choice of seed.
    options.seedAtDomainMiddle = true;
    auto piece = unfoldAlone(face, options);
    if (!piece) return false;
    pieces.push_back(std::move(*piece));
  }

  const double tolerance = joinTolerance(pieces);
  // Starts at 1, so the main piece's loops stay as they were recorded.
  for (size_t i = 1; i < pieces.size(); ++i) {
    for (CurveRecordLoop& loop : pieces[i]) orientCurveChain(loop, tolerance);
  }
  // The step is where `arrangePiece` would join a piece. Here each keeps its own frame.
  walkPieces(buildRecordAdjacency(pieces, tolerance), [](int /*from*/, int /*piece*/) {});
  return saveEdgeSurfaceSketch(app, flatCurvesOf(pieces));
}

}  // namespace flenvik
