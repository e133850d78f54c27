// The stand-in's own share of a command's time is mostly projection.

#include "bench/measure.h"
#include "geometry/host_queries.h"
#include "support/random.h"

namespace flenvik::test {
namespace {

// Times one projection per iteration back onto the first face of the shape. The targets are made
// before the loop, so their cost stays out of the figure.
void projection(benchmark::State& state, const char* shape) {
  const TestHost host(shape);
  const ComPtr<HostSurface> surface = surfaceOf(*host.part.face(1));
  Random random(1);
  std::vector<ON_3dPoint> targets(1000);
  for (ON_3dPoint& target : targets) {
    const double u = random.between(0, 1);
    const double v = random.between(0, 1);
    const SurfacePoint foot = pointAndNormalAt(*surface, paramRangeOf(*surface).at(u, v));
    // Each target is lifted off the surface by 1e-5 along the normal, so its foot is close by but
    // the point is not exactly on the face.
    target = foot.point + 1e-5 * foot.normal;
  }

  size_t next = 0;
  for ([[maybe_unused]] auto iteration : state) {
    // The index wraps round: iteration 1001 takes the first target again.
    benchmark::DoNotOptimize(reverseEvaluate(*surface, targets[next++ % targets.size()]));
  }
}

BENCHMARK_CAPTURE(projection, cone, "cone panel");
BENCHMARK_CAPTURE(projection, wave, "wave");
BENCHMARK_CAPTURE(projection, saddle, "saddle");
BENCHMARK_CAPTURE(projection, helicoid, "helicoid");

}  // namespace
}  // namespace flenvik::test
