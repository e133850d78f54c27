/*
 * Times each command by hand, so that the library counts neither the building of the host nor the
 * checking of the pattern. The shape is made once and the memory peak reset before the loop, then
 * each iteration gets its own host. Peak memory and accuracy are taken from the first run alone.
 */
#include "bench/measure.h"

#include <malloc.h>

#include <chrono>
#include <fstream>

namespace flenvik::test {
namespace {

/// Gives back what earlier cases left on the heap, and sets the peak to what is resident now.
void resetPeakMemory() {
  malloc_trim(0);
  // The stream is a temporary, so the 5 is flushed and takes effect when this statement ends.
  std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMegabytes() {
  std::ifstream status("/proc/self/status");
  // The value after the label is in kilobytes: 204800 gives 200 MB. Without the label the loop
  // ends with the file and the result is 0.
  std::string word;
  while (status >> word && word != "VmHWM:") continue;
  double kilobytes = 0;
  status >> kilobytes;
  return kilobytes / 1024;
}

void reportAccuracy(benchmark::State& state, const PatternReport& report) {
  state.counters["edge%"] = report.edgeError;
  state.counters["length%"] = report.lengthError;
  state.counters["area%"] = report.areaError;
  if (report.deviation) state.counters["off_mm"] = *report.deviation;
}

}  // namespace

void measureCommand(benchmark::State& state, const CommandCase& command) {
  const standin::KernelShape shape = makeShape(command.shape, command.variation);
  resetPeakMemory();
  bool first = true;
  for ([[maybe_unused]] auto iteration : state) {
    TestHost host(shape);
    const auto start = std::chrono::steady_clock::now();
    const bool succeeded = command.run(host);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(elapsed.count());

    if (!succeeded || host.sketchCount() == 0) {
      state.SkipWithError("the command drew nothing");
      break;
    }
    // The peak is read before the check, whose own allocations would otherwise count as the
    // command's.
    if (std::exchange(first, false)) {
      state.counters["peak_MB"] = peakMegabytes();
      reportAccuracy(state, host.check(command.sharedEdges));
    }
  }
}

bool addCommandCase(const std::string& name, const CommandCase& command) {
  // NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks): the library owns what it registers.
  benchmark::RegisterBenchmark(name.c_str(), measureCommand, command)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}

}  // namespace flenvik::test
