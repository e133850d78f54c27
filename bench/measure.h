#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "support/test_host.h"

namespace flenvik::test {

/// One command on one shape.
struct CommandCase {
  std::string shape;
  Variation variation = {};
  SharedEdges sharedEdges = SharedEdges::kLeftOut;

  /// Runs the command on all faces; false when it drew nothing.
  std::function<bool(TestHost&)> run;
};

/// Times the command, each time in a new host, so that the stand-in's meshes and seeds are paid
/// for. The counters give the process's peak memory in MB during one run, and the accuracy of the
/// pattern: errors in per cent, the distance from the exact pattern in millimetres.
void measureCommand(benchmark::State& state, const CommandCase& command);

/// Registers `measureCommand` under a name such as "grid/two plates/100". The result is there to
/// initialise a constant with, so that the registration happens before main.
bool addCommandCase(const std::string& name, const CommandCase& command);

}  // namespace flenvik::test
