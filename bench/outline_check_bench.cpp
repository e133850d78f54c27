// The check before a sketch is drawn, on a ring of many points with many holes. It should take
// about as long as sorting the points: a gap pattern has 100,000 of them, a grid pattern more.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "geometry/outline_check.h"

namespace flenvik {
namespace {

Polyline circle(double x, double y, double radius, int points) {
  Polyline curve;
  for (int i = 0; i <= points; ++i) {
    const double angle = 2 * std::numbers::pi * (i % points) / points;
    curve.emplace_back(x + radius * std::cos(angle), y + radius * std::sin(angle), 0);
  }
  return curve;
}

void outlineCheck(benchmark::State& state) {
  const auto points = static_cast<int>(state.range(0));
  // An outer circle of half the points, and 100 holes in a row across it.
  std::vector<Polyline> curves{circle(0, 0, 1, points / 2)};
  constexpr int kHoles = 100;
  for (int i = 0; i < kHoles; ++i) {
    curves.push_back(circle(-0.7 + 1.4 * i / kHoles, 0, 0.004, points / 2 / kHoles));
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(findOutlineFault(curves, OutlinePieces::kOne));
  }
  state.SetComplexityN(points);
}
BENCHMARK(outlineCheck)
    ->Name("outline check")
    ->RangeMultiplier(10)
    ->Range(10'000, 1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace flenvik
