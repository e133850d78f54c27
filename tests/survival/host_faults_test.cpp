// The host fails one call, at each kind of call in turn.

#include <set>

#include "survival/commands.h"

namespace flenvik::test {
namespace {

using standin::Fault;

struct Road {
  const char* name;
  Command command;
  const char* shape;
};

constexpr Road kRoads[] = {
    {"Plane", Command::kUnfold, "plate with hole"},
    {"Cylinder", Command::kUnfold, "tube with hole"},
    {"Cone", Command::kUnfold, "cone"},
    {"Sphere", Command::kUnfold, "octant"},
    {"Torus", Command::kUnfold, "elbow"},
    {"ClosedFreeForm", Command::kUnfold, "vase"},
    {"HandOver", Command::kUnfold, "spearhead"},
    {"GridEngine", Command::kUnfold, "wave in two"},
    {"Ruled", Command::kRuled, "bent sheet"},
    {"Gap", Command::kGap, "cylinder panel in two"},
};

double totalLength(const standin::Sketch& sketch) {
  double length = 0;
  for (const standin::Polyline& spline : sketch.splines) length += standin::lengthOf(spline);
  return length;
}

/// The first, a middle and the last use of each call, failed in each way that it can fail.
std::vector<Fault> faultsFor(const standin::CallTallies& calls) {
  std::vector<Fault> faults;
  for (const auto& [call, tally] : calls) {
    for (const long use : std::set{1L, (tally.uses + 1) / 2, tally.uses}) {
      faults.push_back({call, use, Fault::Kind::kFailedResult});
      if (tally.givesObject) faults.push_back({call, use, Fault::Kind::kNullObject});
    }
  }
  return faults;
}

class HostFault : public testing::TestWithParam<Road> {
 protected:
  /// With everything that a page can hand over, so that every call is made.
  bool run(TestHost& host) const {
    UnfoldOptions options = host.options(10);
    options.symmetric = true;
    UnfoldSelection selection = host.selection();
    selection.edges.emplace_back(host.part.edge(host.part.describeFace(1).edges.front()));
    selection.curves.emplace_back(host.part.addReferenceCurve(
        {host.part.pointOnFace(1, 0.4, 0.4), host.part.pointOnFace(1, 0.5, 0.6)}));
    return runCommand(GetParam().command, host, selection, options);
  }

  const standin::KernelShape shape = makeShape(GetParam().shape);
};

TEST_P(HostFault, EndsTheCommandCleanlyAndNeverPassesForSuccess) {
  TestHost sound(shape);
  sound.ledger.recordCalls();
  ASSERT_TRUE(run(sound));
  const double length = totalLength(sound.sketch());

  for (const Fault& fault : faultsFor(sound.ledger.calls())) {
    const bool reported = fault.kind == Fault::Kind::kFailedResult;
    SCOPED_TRACE(fault.call + (reported ? " fails, use " : " gives null, use ") +
                 std::to_string(fault.use));
    TestHost host(shape);
    host.ledger.inject(fault);
    const bool drew = run(host);
    EXPECT_TRUE(host.ledger.faultWasMet());

    // A quiet null can be a true answer, such as "no further loop". A failed result cannot.
    if (drew && reported) {
      EXPECT_NEAR(totalLength(host.sketch()), length, 0.01 * length);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Survives, HostFault, testing::ValuesIn(kRoads),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace flenvik::test
