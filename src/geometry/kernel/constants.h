#pragma once

namespace flenvik {

/// Kernel points closer than this on every axis are one point. Single precision on purpose.
inline constexpr double kCoincidence = 0.001F;

/// One degree in radians, with pi to five decimals.
inline constexpr double kOneDegree = 3.14159 / 180;

}  // namespace flenvik
