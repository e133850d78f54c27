// What one command may spend, on one core of the machines that the add-in is meant for. A command
// that would need more draws nothing, as after a failed stage: it must not hold the host for
// minutes, nor take the memory of the whole machine.

#pragma once

namespace flenvik {

inline constexpr double kMostRunSeconds = 10;
inline constexpr double kMostRunBytes = 1e9;

/// What the host and the add-in hold before a command spends anything: 30 to 60 MB, measured.
inline constexpr double kBytesBeforeRun = 100e6;

/// Time and memory that a command spends on something.
struct RunCost {
  double seconds = 0;
  double bytes = 0;
};

}  // namespace flenvik
