// The last look at a pattern before it is drawn. Someone will cut along it, so an outline that
// stays open or crosses itself is refused rather than drawn.

#pragma once

#include <span>

#include "geometry/points.h"

namespace flenvik {

/// The engines place their points to this, in model units: ends nearer than this meet, and sides
/// nearer than this touch without crossing.
constexpr double kOutlineTolerance = 1e-5;

/// How the loops of a pattern may lie.
enum class OutlinePieces {
  kOne,         ///< One outer loop, and every other loop a hole inside it.
  kSideBySide,  ///< Pieces that may touch one another, each with its holes.
};

enum class OutlineFault {
  kNone,
  kOpen,         ///< An end of a curve meets no other.
  kCrossing,     ///< Two sides cross, of one loop or of two.
  kHoleOutside,  ///< A pattern of one piece has a loop outside its outer loop.
};

/// Whether the curves close into loops, none crossing itself or another, and lie as `pieces`
/// says. The curves lie in one plane, which need not be the XY plane. A curve of fewer than two
/// points is no part of an outline.
OutlineFault findOutlineFault(std::span<const Polyline> curves, OutlinePieces pieces);

}  // namespace flenvik
