#pragma once

#include <functional>
#include <string>

namespace flenvik::survey {

/// What a child may spend before it is cut off. Time is the processor's, in seconds.
struct Limits {
  double seconds = 0;
  double megabytes = 0;
};

/// How a child ended.
struct ChildEnd {
  enum class Kind { kFinished, kOutOfTime, kOutOfMemory, kCrashed };

  Kind kind = Kind::kFinished;
  std::string output;              ///< All that the child wrote.
  bool finishedFirstLine = false;  ///< Whether it was cut off after its first line.
  int signal = 0;                  ///< What ended a crashed child; 0 when it exited.
  int exitCode = 0;
  double seconds = 0;  ///< The processor's time, user and system.
  double peakMegabytes = 0;
};

/// Runs `work` in a child process and waits for it. The child writes its answer to the
/// descriptor that it is given and must not return to the caller's code afterwards: it ends when
/// `work` returns. The child is killed when it goes past `first` before it has written a whole
/// line, or past `rest` from then on (which is how a measured stage is told from what follows).
ChildEnd runInChild(const std::function<void(int out)>& work, const Limits& first,
                    const Limits& rest);

}  // namespace flenvik::survey
