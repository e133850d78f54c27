// Whatever is selected, every command ends, and draws finite points or nothing.

#include <algorithm>
#include <string>

#include "support/message_boxes.h"
#include "support/random.h"
#include "survival/commands.h"

namespace flenvik::test {
namespace {

/// Coarse, since these tests are many and do not judge accuracy.
constexpr int kSteps = 20;

// The result is dropped on purpose, since drawing nothing is a fair outcome here; the checks
// inside runCommand decide.
void runOn(Command command, TestHost& host, const FaceNumbers& faces, unsigned pickSeed) {
  SCOPED_TRACE("faces " + testing::PrintToString(faces));
  runCommand(command, host, host.selection(faces), host.randomOptions(pickSeed, kSteps, faces));
}

/// Two to four faces, each of which touches one before it.
FaceNumbers neighbouringFaces(const standin::Part& part, unsigned seed) {
  Random random(seed);
  const auto anyOf = [&](const std::vector<int>& numbers) {
    return numbers[static_cast<size_t>(random.between(0, 1000)) % numbers.size()];
  };
  // Faces are numbered from 1, hence the remainder plus one.
  FaceNumbers faces{1 + static_cast<int>(random.between(0, 1000)) % part.faceCount()};
  // Seeds 0, 1 and 2 ask for two, three and four faces, then the sizes repeat. A draw may add
  // nothing, so the loop counts faces rather than turns, and it ends only on a part with enough
  // connected faces.
  while (faces.size() < 2 + seed % 3) {
    // Starts from any face chosen so far, not just the last, so a group can branch as well as form
    // a chain.
    const int edge = anyOf(part.describeFace(anyOf(faces)).edges);
    const int neighbour = anyOf(part.describeEdge(edge).value().faces);
    // The edge's faces can include the one it was reached from, which must not enter the group
    // twice.
    if (std::ranges::count(faces, neighbour) == 0) faces.push_back(neighbour);
  }
  return faces;
}

// Joins both parameters into a name such as "unfold_screw", using the command's stream operator.
std::string nameOf(const testing::TestParamInfo<std::tuple<Command, std::string>>& info) {
  return testing::PrintToString(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
}

// GoogleTest builds the fixture anew for each test, but within a test all runs share one host, so
// sketches can pile up in it.
class RealPart : public testing::TestWithParam<std::tuple<Command, std::string>> {
 protected:
  const Command command = std::get<0>(GetParam());
  TestHost host{realPart(std::get<1>(GetParam()))};
};

TEST_P(RealPart, EveryFaceAlone) {
  // The face number doubles as the seed for the options, so a failing face can be run again with
  // the same ones.
  for (int face = 1; face <= host.part.faceCount(); ++face) runOn(command, host, {face}, face);
}

TEST_P(RealPart, GroupsOfNeighbours) {
  // Eighteen seeds give six groups of each size.
  for (unsigned seed = 0; seed < 18; ++seed) {
    runOn(command, host, neighbouringFaces(host.part, seed), seed);
  }
}

INSTANTIATE_TEST_SUITE_P(Survives, RealPart,
                         testing::Combine(testing::ValuesIn(kAllCommands),
                                          testing::Values("screw", "linkrods")),
                         nameOf);

class HardShape : public testing::TestWithParam<Command> {
 protected:
  void runOnEachKind(const Variation& variation) const {
    for (const char* name : {"tube with hole", "cone sector", "octant", "elbow", "spearhead",
                             "bent sheet", "saddle in two", "sphere panels with gap"}) {
      SCOPED_TRACE(name);
      // A new host for each shape keeps one run's sketches out of the next.
      TestHost host(name, variation);
      runOn(GetParam(), host, {}, 1);
    }
  }
};

TEST_P(HardShape, HalfAMillimetreAcross) { runOnEachKind({.size = 0.5}); }

TEST_P(HardShape, FiftyMetresAcross) { runOnEachKind({.size = 50'000}); }

TEST_P(HardShape, HundredMetresFromTheOrigin) { runOnEachKind({.distance = 100'000}); }

TEST_P(HardShape, SliversAndFacesSelectedTwice) {
  // In {1, 2, 1} the repeated face is not next to its twin, so dropping only adjacent repeats
  // would not be enough.
  const std::pair<const char*, FaceNumbers> selections[] = {
      {"sliver", {1}},  {"sliver", {1, 1}},   {"saddle", {1, 1}}, {"two plates", {1, 2, 1}},
      {"tube", {1, 1}}, {"helicoid", {1, 1}}, {"torus", {1, 1}}};
  for (const auto& [name, faces] : selections) {
    SCOPED_TRACE(name);
    TestHost host(name);
    runOn(GetParam(), host, faces, 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Survives, HardShape, testing::ValuesIn(kAllCommands),
                         testing::PrintToStringParamName());

/// Picks on a real part whose patterns came out open, crossing themselves or laid over one another.
/// Each command may draw such a pick only soundly; the ruled command says why it draws nothing.
TEST(RealPartPatterns, AreSoundOrNotDrawn) {
  const struct {
    Command command;
    FaceNumbers faces;
  } picks[] = {{Command::kUnfold, {1, 7}}, {Command::kRuled, {1, 7}}, {Command::kGap, {2, 5}}};
  for (const auto& [command, faces] : picks) {
    SCOPED_TRACE(testing::PrintToString(command));
    TestHost host(realPart("screw"));
    // Takes any boxes left by earlier runs, so that the count below belongs to this pick alone.
    takeMessageBoxes();
    if (runCommand(command, host, host.selection(faces), host.options(100, faces))) {
      const auto shared =
          command == Command::kRuled ? SharedEdges::kDrawnTwice : SharedEdges::kLeftOut;
      const PatternReport report = host.check(shared, faces);
      EXPECT_LE(report.closureGap, 0.001) << report;
      EXPECT_EQ(report.selfCrossings, 0) << report;
      EXPECT_LE(report.overlap, 0.1) << report;
    } else {
      // Stricter than runCommand, which lets a command return false and still leave a sketch of
      // finite points. The host is new for each pick, so zero means that nothing was drawn.
      EXPECT_EQ(host.sketchCount(), 0);
      const auto boxes = takeMessageBoxes();
      // The ruled command must show exactly one box when it draws nothing, and the other two must
      // stay silent.
      EXPECT_EQ(boxes.size(), command == Command::kRuled ? 1U : 0U);
    }
  }
}

}  // namespace
}  // namespace flenvik::test
