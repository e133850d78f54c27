// The gap command may take 0.25 s and 150 MB on each shape, and 1 s with 50,000 triangles.

#include "bench/measure.h"
#include "gapunfold/gap_command.h"
#include "gapunfold/tessellation.h"

namespace flenvik::test {
namespace {

CommandCase gapCase(const std::string& shape, SharedEdges sharedEdges = SharedEdges::kLeftOut) {
  const auto run = [sharedEdges](TestHost& host) {
    UnfoldOptions options;
    const bool unfoldSharedEdges = sharedEdges == SharedEdges::kDrawnTwice;
    return unfoldGapSurfaces(host.app, host.faces(), options, unfoldSharedEdges);
  };
  return {.shape = shape, .sharedEdges = sharedEdges, .run = run};
}

const bool kRegistered[] = {
    addCommandCase("gap/plates with gap", gapCase("plates with gap")),
    addCommandCase("gap/cylinder panels with gap", gapCase("cylinder panels with gap")),
    addCommandCase("gap/sphere panels with gap", gapCase("sphere panels with gap")),
    addCommandCase("gap/saddle in two", gapCase("saddle in two")),
    addCommandCase("gap/saddle in two/inner", gapCase("saddle in two", SharedEdges::kDrawnTwice)),
};

/// A real host has its display mesh ready, so making this one is not timed.
void gapWithFineMesh(benchmark::State& state) {
  const CommandCase command = gapCase("sphere panels with gap");
  TestHost host(command.shape);
  host.part.setMeshTolerance(0.0021);
  state.counters["triangles"] = static_cast<double>(tessellateFaces(host.faces()).pieces.size());
  for ([[maybe_unused]] auto iteration : state) {
    if (!command.run(host)) state.SkipWithError("the command drew nothing");
  }
}
BENCHMARK(gapWithFineMesh)->Name("gap/fine mesh")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace flenvik::test
