#pragma once

#include <string>
#include <vector>

#include "standin/geometry/part.h"
#include "survival/commands.h"

namespace flenvik::survey {

/// The page's own step number, which a person leaves as it is.
constexpr int kPageSteps = 100;

/// The steps at which the grid engine (`unfold` on two faces or more) is surveyed: the page's own
/// and the ends and middles of what a person sets.
constexpr int kGridSteps[] = {10, 30, 100, 200, 500};

/// What a pick is grouped by in the table.
enum class Group { kOneFace, kPair, kThree, kFour, kKnown };

constexpr Group kAllGroups[] = {Group::kOneFace, Group::kPair, Group::kThree, Group::kFour,
                                Group::kKnown};

/// One run of one command on some faces of a model, as a person would start it from its page.
struct Pick {
  test::Command command;
  test::FaceNumbers faces;
  bool known = false;  ///< One of `kKnownPicks`, not a pick of the rule.
  int steps = kPageSteps;
};

Group groupOf(const Pick& pick);

/// "one", "pairs", "threes", "fours" or "known", as the option `--rows` names them.
std::string nameOf(Group group);
Group groupNamed(const std::string& name);

/// Whether the step number changes what the command does: only the grid engine's.
bool takesSteps(test::Command command, size_t faceCount);

/// A row of the table: the picks of one group, command and step.
struct Row {
  Group group;
  test::Command command;
  int steps;

  auto operator<=>(const Row&) const = default;
};

Row rowOf(const Pick& pick);
std::string nameOf(const Row& row);

/// How many pairs are taken from each model, at most, and how many pairs are grown into threes
/// and fours. The pairs are among the seeds of the threes, since a middle of four equal shares of
/// a list is a middle of twelve.
constexpr int kPairsPerModel = 4;
constexpr int kGrownPerModel = 12;

/// The pairs of faces that share an edge of the host, each once and with the lower number first,
/// in the order of the first edge that they share. Seams and degenerate edges do not count.
std::vector<test::FaceNumbers> neighbouringPairs(const standin::Part& part);

/// What the survey runs: only these groups, commands and grid steps.
struct Selection {
  std::vector<Group> groups{std::begin(kAllGroups), std::end(kAllGroups)};
  std::vector<test::Command> commands{std::begin(test::kAllCommands), std::end(test::kAllCommands)};
  std::vector<int> steps{std::begin(kGridSteps), std::end(kGridSteps)};
};

/// `unfold` on every face alone; then `unfold` at each grid step, `ruled` and `gap` on each of
/// `kPairsPerModel` neighbouring pairs, spread evenly over the list; on the threes that each of
/// `kGrownPerModel` pairs, spread the same way, grows into by the lowest-numbered face that shares
/// an edge with it; and on the fours that those grow into the same way; then the model's known
/// picks, the grid's at each step.
std::vector<Pick> picksOf(const standin::Part& part, const std::string& model,
                          const Selection& selection = {});

}  // namespace flenvik::survey
