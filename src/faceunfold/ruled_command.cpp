#include "faceunfold/ruled_command.h"

#include <algorithm>

#include "faceunfold/flat_overlap.h"
#include "faceunfold/piece_placement.h"
#include "faceunfold/surface_unfolder.h"
#include "geometry/host_queries.h"
#include "geometry/outline_check.h"
#include "geometry/run_limits.h"

namespace flenvik {
namespace {

/// A face that is listed twice would be joined to itself, and so be cut twice.
FaceList withoutRepeats(const FaceList& faces) {
  FaceList distinct;
  for (const auto& face : faces) {
    const auto isSame = [&](const ComPtr<HostFace>& other) { return other.get() == face.get(); };
    if (std::ranges::none_of(distinct, isSame)) distinct.push_back(face);
  }
  return distinct;
}

RuledDirection classifyRuledDirection(HostFace& face) {
  const auto surface = surfaceOf(face);
  return surface ? detectRuledDirection(*surface, uvBoundsOf(face)) : RuledDirection::kNone;
}

/// Planes, cylinders and cones are developed by formula; any other face is laid out on a (u, v)
/// grid of the options' size, and its cost grows with that grid.
bool fitsTheBudget(const FaceList& faces, const UnfoldOptions& options) {
  // Measured with the ruled benchmark at step 500, natively on one core of a 2.4 GHz machine: a
  // grid point costs about 0.55 us and 130 bytes, and the pieces keep their grids until the end.
  constexpr RunCost kPerPoint{.seconds = 0.6e-6, .bytes = 150};
  constexpr double kMostPoints = std::min(kMostRunSeconds / kPerPoint.seconds,
                                          (kMostRunBytes - kBytesBeforeRun) / kPerPoint.bytes);

  const double pointsPerFace = (options.gridU + 1.0) * (options.gridV + 1.0);
  double points = 0;
  for (const auto& face : faces) {
    const auto surface = surfaceOf(*face);
    if (surface && !isPlane(*surface) && !isCylinder(*surface) && !isCone(*surface)) {
      points += pointsPerFace;
    }
  }
  return points <= kMostPoints;
}

bool allFacesRuled(const FaceList& faces) {
  return std::ranges::all_of(faces, [](const ComPtr<HostFace>& face) {
    return face && classifyRuledDirection(*face) != RuledDirection::kNone;
  });
}

/// Whether no two placed pieces cover the same sheet. Along a shared edge two pieces part by the
/// errors of their own flattenings, and may share a sliver up to `kSliver` of their summed area,
/// and no more than `kSmallerShare` of the smaller one's: a piece laid on a larger one shares all
/// of its own. Sound pairs of a narrow piece beside a broad one share up to 0.7 % of the narrow
/// one, those that overlap visibly more than 1.2 %.
bool piecesLieSideBySide(const PieceList& pieces) {
  constexpr double kSliver = 1e-3;
  constexpr double kSmallerShare = 1e-2;
  std::vector<double> areas;
  for (const auto& piece : pieces) areas.push_back(enclosedArea(piece->unfoldedCurves));
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      const double shared = sharedArea(pieces[i]->unfoldedCurves, pieces[j]->unfoldedCurves);
      const double bound =
          std::min(kSliver * (areas[i] + areas[j]), kSmallerShare * std::min(areas[i], areas[j]));
      if (shared > bound) return false;
    }
  }
  return true;
}

/// Empty when the face cannot be flattened by itself.
std::unique_ptr<SurfaceUnfolder> unfoldPiece(const ComPtr<HostFace>& face, UnfoldOptions& options) {
  options.referencePoint = facePointAt(*face, uvBoundsOf(*face).middle()).point;
  auto piece = std::make_unique<SurfaceUnfolder>(face, options);
  if (!piece->unfoldBySurfaceType() || piece->usesGridEngine()) return nullptr;
  // A face of no width, as some exported parts hold, would be drawn as a line.
  if (!enclosesArea(piece->unfoldedCurves)) return nullptr;
  return piece;
}

/// How a run ends: with a sketch, quietly without one, or with the command's message.
enum class RuledRun { kDrawn, kFailed, kRefused };

RuledRun unfoldRuledFaces(HostApp& app, const FaceList& faces, UnfoldOptions& options) {
  if (!fitsTheBudget(faces, options)) return RuledRun::kFailed;
  PieceList pieces;
  for (const auto& face : faces) {
    pieces.push_back(unfoldPiece(face, options));
    if (!pieces.back()) return RuledRun::kFailed;
  }
  if (!placePieces(pieces, buildPieceAdjacency(pieces))) return RuledRun::kFailed;
  if (!piecesLieSideBySide(pieces)) return RuledRun::kRefused;

  // The first piece draws the whole pattern, so its face decides the plane of the sketch.
  SurfaceUnfolder& first = *pieces.front();
  for (size_t i = 1; i < pieces.size(); ++i) first.appendUnfoldedCurves(pieces[i]->unfoldedCurves);

  // Pieces that were laid over one another do not join side by side.
  if (findOutlineFault(first.unfoldedCurves, OutlinePieces::kJoined) == OutlineFault::kCrossing) {
    return RuledRun::kRefused;
  }
  return first.saveUnfoldedCurves(app, OutlinePieces::kJoined) ? RuledRun::kDrawn
                                                               : RuledRun::kFailed;
}

}  // namespace

bool checkRuledAndUnfold(HostApp& app, const FaceList& faces, UnfoldOptions& options) {
  const HostWatch watch;
  const FaceList distinct = withoutRepeats(faces);
  const RuledRun run = distinct.size() > 1 && allFacesRuled(distinct)
                           ? unfoldRuledFaces(app, distinct, options)
                           : RuledRun::kRefused;
  if (run == RuledRun::kRefused) {
    MessageBoxW(
        nullptr,
        OLESTR("All the surfaces must be ruled surfaces. All surfaces should join side by side!"),
        OLESTR("Error"), MB_OK);
  }
  return run == RuledRun::kDrawn;
}

}  // namespace flenvik
