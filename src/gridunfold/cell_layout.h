// The corners and sides of a cell, and its place among the others.
//
//      1 --- 0      Corners and sides keep these places in every quadrant. Up is along the
//      |     |      reference direction, and the surface normal points at the reader.
//      2 --- 3

#pragma once

#include <array>

namespace flenvik::gridunfold {

enum Corner { kUpperRight = 0, kUpperLeft = 1, kLowerLeft = 2, kLowerRight = 3 };

inline constexpr std::array kCorners{kUpperRight, kUpperLeft, kLowerLeft, kLowerRight};

/// A side of a cell, and also the direction in which one leaves the cell through it.
enum class Side { kLower = 1, kUpper = 2, kLeft = 3, kRight = 4 };

constexpr bool isHorizontal(Side side) { return side == Side::kLower || side == Side::kUpper; }

constexpr Side opposite(Side side) {
  if (isHorizontal(side)) return side == Side::kLower ? Side::kUpper : Side::kLower;
  return side == Side::kLeft ? Side::kRight : Side::kLeft;
}

constexpr int kLeftBit = 1;
constexpr int kLowerBit = 2;

/// A corner's place as two bits, so that mirroring it flips one of them.
constexpr int cornerCode(Corner corner) {
  return std::array{0, kLeftBit, kLeftBit | kLowerBit, kLowerBit}[corner];
}

constexpr Corner cornerWithCode(int code) {
  return std::array{kUpperRight, kUpperLeft, kLowerRight, kLowerLeft}[code];
}

constexpr Corner diagonalTo(Corner corner) {
  return cornerWithCode(cornerCode(corner) ^ (kLeftBit | kLowerBit));
}

/// The corner's mirror image in a side: what the neighbour beyond that side calls the same point.
constexpr Corner mirrored(Corner corner, Side side) {
  return cornerWithCode(cornerCode(corner) ^ (isHorizontal(side) ? kLowerBit : kLeftBit));
}

constexpr bool areAdjacent(Corner a, Corner b) { return a != b && a != diagonalTo(b); }

constexpr Side horizontalSideAt(Corner corner) {
  return (cornerCode(corner) & kLowerBit) ? Side::kLower : Side::kUpper;
}

constexpr Side verticalSideAt(Corner corner) {
  return (cornerCode(corner) & kLeftBit) ? Side::kLeft : Side::kRight;
}

/// For adjacent corners.
constexpr Side sideBetween(Corner a, Corner b) {
  return horizontalSideAt(a) == horizontalSideAt(b) ? horizontalSideAt(a) : verticalSideAt(a);
}

/// For a horizontal and a vertical side, in either order.
constexpr Corner cornerBetween(Side a, Side b) {
  const bool left = a == Side::kLeft || b == Side::kLeft;
  const bool lower = a == Side::kLower || b == Side::kLower;
  return cornerWithCode((left ? kLeftBit : 0) | (lower ? kLowerBit : 0));
}

constexpr std::array<Corner, 2> cornersOf(Side side) {
  const Side crossing = isHorizontal(side) ? Side::kLeft : Side::kLower;
  return {cornerBetween(side, crossing), cornerBetween(side, opposite(crossing))};
}

/// A cell's place in the whole grid: i counts to the right and j upwards. The four cells around
/// the reference point are (0, 0), (-1, 0), (0, -1) and (-1, -1).
struct GridIndex {
  int i = 0;
  int j = 0;

  constexpr GridIndex beyond(Side side) const {
    if (isHorizontal(side)) return {i, side == Side::kUpper ? j + 1 : j - 1};
    return {side == Side::kRight ? i + 1 : i - 1, j};
  }

  constexpr GridIndex beyond(Corner corner) const {
    return beyond(horizontalSideAt(corner)).beyond(verticalSideAt(corner));
  }

  /// `count` places on that way.
  constexpr GridIndex ahead(Side side, int count) const {
    const int sign = side == Side::kRight || side == Side::kUpper ? 1 : -1;
    if (isHorizontal(side)) return {i, j + sign * count};
    return {i + sign * count, j};
  }
};

/// A walk along a line of cells.
struct GridCursor : GridIndex {
  bool more = true;

  constexpr void advance(Side side) { *this = {beyond(side), more}; }
};

}  // namespace flenvik::gridunfold
