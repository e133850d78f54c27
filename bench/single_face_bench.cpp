// One face through the "Unfold Surface" command. All but the spearhead, which goes to the grid
// engine, should take under 50 ms.

#include "bench/measure.h"
#include "faceunfold/unfold_command.h"

namespace flenvik::test {
namespace {

bool unfoldOneFace(TestHost& host) {
  UnfoldOptions options = host.options();
  return unfoldSurfaces(host.app, host.selection(), options);
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const std::string shape :
       {"plate with hole", "mitred tube", "tube with hole", "cone", "cone sector", "wave", "saddle",
        "offset saddle", "B-spline tube", "sphere panel", "octant", "elbow", "spearhead"}) {
    addCommandCase("face/" + shape, {.shape = shape, .run = unfoldOneFace});
  }
  return true;
}();

}  // namespace
}  // namespace flenvik::test
