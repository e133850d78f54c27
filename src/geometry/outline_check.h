// The last look at a pattern before it is drawn. Someone will cut along it, so an outline that
// stays open or crosses itself is refused rather than drawn.

#pragma once

#include <algorithm>
#include <span>

#include "geometry/points.h"

namespace flenvik {

/// The engines place their points to this share of the pattern's extent (the diagonal of its box):
/// ends nearer than this meet, and sides nearer than this touch without crossing. At an extent of
/// 1 m, about that of the patterns of the test shapes, it is 0.01 mm. At a ten-thousandth a gap
/// pattern crossing itself seven times was drawn.
constexpr double kOutlineShare = 1e-5;

/// In model units: points nearer than this are one point to the host, at any size.
constexpr double kHostCoincidence = 1e-10;

/// The diagonal of the box of the curves' points; 0 for none.
double extentOf(std::span<const Polyline* const> curves);

/// The distance within which the ends and sides of a pattern of this extent meet or touch.
inline double outlineTolerance(double extent) {
  return std::max(kOutlineShare * extent, kHostCoincidence);
}

/// How the loops of a pattern may lie.
enum class OutlinePieces {
  kOne,         ///< One outer loop, and every other loop a hole inside it.
  kSideBySide,  ///< Pieces that may touch one another, each with its holes.
  kJoined,      ///< Pieces flattened one by one and joined: their shared sides part a little.
};

/// Pieces that are flattened one by one draw each side that they share twice, and the two copies
/// part by the errors of their flattenings: on sound pairs of real parts by up to this share of the
/// pattern's extent, wherever an outline is laid out on a grid of samples.
constexpr double kJoinedShare = 1e-3;

enum class OutlineFault {
  kNone,
  kOpen,         ///< An end of a curve meets no other.
  kCrossing,     ///< Two sides cross, of one loop or of two.
  kHoleOutside,  ///< A pattern of one piece has a loop outside its outer loop.
  kNoArea,       ///< A loop of a pattern of one piece encloses next to no area: to a cut, a line.
};

/// Whether the curves, which close and lie in one plane, enclose by the even-odd rule an area that
/// is more than a line's for their extent.
bool enclosesArea(std::span<const Polyline> curves);

/// Whether the curves close into loops, each enclosing an area, none crossing itself or another,
/// and lie as `pieces` says. The curves lie in one plane, which need not be the XY plane. A curve
/// of fewer than two points is no part of an outline.
OutlineFault findOutlineFault(std::span<const Polyline> curves, OutlinePieces pieces);

}  // namespace flenvik
