// The ruled command. Two B-spline faces at 500 steps should take under 0.5 s.

#include "bench/measure.h"
#include "faceunfold/ruled_command.h"

namespace flenvik::test {
namespace {

bool addRuledCase(const std::string& shape, int steps) {
  // The steps are captured by value, because the command runs long after this function has
  // returned.
  const auto run = [steps](TestHost& host) {
    UnfoldOptions options;
    options.gridU = options.gridV = options.stepNumber = steps;
    return checkRuledAndUnfold(host.app, host.faces(), options);
  };
  return addCommandCase("ruled/" + shape + "/" + std::to_string(steps),
                        {.shape = shape, .sharedEdges = SharedEdges::kDrawnTwice, .run = run});
}

// The chain stops at the first false, so each case is registered only because the ones before it
// returned true. Registration happens while this constant is initialised.
[[maybe_unused]] const bool kRegistered = addRuledCase("bent sheet", 100) &&
                                          addRuledCase("wave in two", 100) &&
                                          addRuledCase("wave in two", 500);

}  // namespace
}  // namespace flenvik::test
