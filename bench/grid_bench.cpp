// The grid engine on the shapes of the tests, at everyday steps, a coarse and a fine one. Its time
// and memory go with the number of cells, which grows with the square of the steps; no run may take
// more than 10 s or 1 GB (see growth_budget.h).

#include "bench/measure.h"
#include "gridunfold/grid_command.h"

namespace flenvik::test {
namespace {

CommandCase gridCase(const std::string& shape, int steps) {
  const auto run = [steps](TestHost& host) {
    UnfoldOptions options = host.options(steps);
    options.applyPlacement = false;
    return unfoldFacesOnGrid(host.app, host.selection(), options);
  };
  return {.shape = shape, .run = run};
}

bool addGridCases() {
  for (const int steps : {9, 50, 100, 500}) {
    for (const std::string shape :
         {"two plates", "cylinder panel in two", "cone panel in two", "wave in two", "bent sheet",
          "plates at a right angle", "sphere panel in two", "saddle in two"}) {
      addCommandCase("grid/" + shape + "/" + std::to_string(steps), gridCase(shape, steps));
    }
  }
  return true;
}

const bool kRegistered = addGridCases();

/// The number of cells goes with the square of the steps; the fitted order should be N at most.
void gridGrowth(benchmark::State& state) {
  const auto steps = static_cast<int>(state.range(0));
  measureCommand(state, gridCase("cylinder panel in two", steps));
  state.SetComplexityN(state.range(0) * state.range(0));
}
BENCHMARK(gridGrowth)
    ->Name("grid/growth of time")
    ->Arg(50)
    ->DenseRange(100, 500, 100)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace flenvik::test
