#include "survey/picks.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace flenvik::survey {

using test::Command;
using test::FaceNumbers;

namespace {

/// Picks that once held the host for minutes or drew a wrong pattern, and that the pair rule does
/// not take. The first face is the one picked on.
const struct {
  const char* model;
  Command command;
  std::initializer_list<int> faces;
} kKnownPicks[] = {
    {"MODERN_MVCooker_1.brep", Command::kUnfold, {4, 5}},   // A narrow fillet beside a plate.
    {"MODERN_Exhaust_1.brep", Command::kUnfold, {45, 42}},  // A plate and a small fillet.
    {"Motor-c.brep", Command::kUnfold, {163, 147}},
    {"solid.brep", Command::kRuled, {8, 4}},  // Pieces hinged over one another.
};

constexpr const char* kGroupNames[] = {"one", "pairs", "threes", "fours", "known"};

/// For each face, the faces that share an edge with it.
using Neighbours = std::map<int, std::set<int>>;

Neighbours neighboursOf(const std::vector<FaceNumbers>& pairs) {
  Neighbours neighbours;
  for (const FaceNumbers& pair : pairs) {
    neighbours[pair[0]].insert(pair[1]);
    neighbours[pair[1]].insert(pair[0]);
  }
  return neighbours;
}

/// The group with the lowest-numbered face that shares an edge with it added; empty when no face
/// does. The faces keep their order, the new one last.
FaceNumbers grown(const FaceNumbers& group, const Neighbours& neighbours) {
  int lowest = 0;
  for (const int face : group) {
    const auto found = neighbours.find(face);
    if (found == neighbours.end()) continue;
    for (const int next : found->second) {
      if (std::ranges::count(group, next) == 0 && (lowest == 0 || next < lowest)) lowest = next;
    }
  }
  if (lowest == 0) return {};
  FaceNumbers larger = group;
  larger.push_back(lowest);
  return larger;
}

void addGroup(const FaceNumbers& faces, Group group, const Selection& selection,
              std::vector<Pick>& picks, bool known = false) {
  if (std::ranges::count(selection.groups, group) == 0) return;
  for (const Command command : selection.commands) {
    if (!takesSteps(command, faces.size())) {
      picks.push_back({command, faces, known});
      continue;
    }
    for (const int steps : selection.steps) picks.push_back({command, faces, known, steps});
  }
}

}  // namespace

Group groupOf(const Pick& pick) {
  if (pick.known) return Group::kKnown;
  return static_cast<Group>(std::clamp<size_t>(pick.faces.size(), 1, 4) - 1);
}

std::string nameOf(Group group) { return kGroupNames[static_cast<int>(group)]; }

Group groupNamed(const std::string& name) {
  for (const Group group : kAllGroups) {
    if (nameOf(group) == name) return group;
  }
  throw std::invalid_argument("no row named " + name + " (one, pairs, threes, fours, known)");
}

bool takesSteps(Command command, size_t faceCount) {
  return command == Command::kUnfold && faceCount > 1;
}

Row rowOf(const Pick& pick) {
  return {groupOf(pick), pick.command,
          takesSteps(pick.command, pick.faces.size()) ? pick.steps : 0};
}

std::string nameOf(const Row& row) {
  constexpr const char* kFaces[] = {"one face", "pairs", "threes", "fours", "known picks"};
  std::ostringstream name;
  name << row.command << ", " << kFaces[static_cast<int>(row.group)];
  if (row.steps > 0) name << ", step " << row.steps;
  return name.str();
}

std::vector<FaceNumbers> neighbouringPairs(const standin::Part& part) {
  std::vector<FaceNumbers> pairs;
  std::set<std::pair<int, int>> seen;
  for (int edge = 1; edge <= part.edgeCount(); ++edge) {
    const std::optional<standin::EdgeSummary> summary = part.describeEdge(edge);
    if (!summary) continue;
    std::vector<int> faces = summary->faces;
    std::ranges::sort(faces);
    for (size_t i = 0; i < faces.size(); ++i) {
      for (size_t j = i + 1; j < faces.size(); ++j) {
        if (faces[i] != faces[j] && seen.emplace(faces[i], faces[j]).second) {
          pairs.push_back({faces[i], faces[j]});
        }
      }
    }
  }
  return pairs;
}

std::vector<Pick> picksOf(const standin::Part& part, const std::string& model,
                          const Selection& selection) {
  std::vector<Pick> picks;
  if (std::ranges::count(selection.groups, Group::kOneFace) > 0 &&
      std::ranges::count(selection.commands, Command::kUnfold) > 0) {
    for (int face = 1; face <= part.faceCount(); ++face)
      picks.push_back({Command::kUnfold, {face}});
  }

  // The middles of equal shares of the list, so that the groups do not all come from one corner.
  const std::vector<FaceNumbers> pairs = neighbouringPairs(part);
  const auto middles = [&](size_t shares) {
    std::vector<FaceNumbers> taken;
    shares = std::min(pairs.size(), shares);
    for (size_t share = 0; share < shares; ++share)
      taken.push_back(pairs[(2 * share + 1) * pairs.size() / (2 * shares)]);
    return taken;
  };
  for (const FaceNumbers& pair : middles(kPairsPerModel)) {
    addGroup(pair, Group::kPair, selection, picks);
  }
  const Neighbours neighbours = neighboursOf(pairs);
  std::vector<FaceNumbers> threes;
  std::vector<FaceNumbers> fours;
  std::set<FaceNumbers> seen;  // Two pairs may grow into the same group.
  const auto addNew = [&](const FaceNumbers& group, std::vector<FaceNumbers>& groups) {
    FaceNumbers sorted = group;
    std::ranges::sort(sorted);
    if (!group.empty() && seen.insert(sorted).second) groups.push_back(group);
  };
  for (const FaceNumbers& pair : middles(kGrownPerModel)) {
    const FaceNumbers three = grown(pair, neighbours);
    addNew(three, threes);
    if (!three.empty()) addNew(grown(three, neighbours), fours);
  }
  // By size, so that a run of the threes alone picks what the whole run picks.
  for (const FaceNumbers& three : threes) addGroup(three, Group::kThree, selection, picks);
  for (const FaceNumbers& four : fours) addGroup(four, Group::kFour, selection, picks);
  for (const auto& known : kKnownPicks) {
    if (model != known.model) continue;
    if (std::ranges::count(selection.commands, known.command) == 0) continue;
    Selection one = selection;
    one.commands = {known.command};
    addGroup(known.faces, Group::kKnown, one, picks, true);
  }
  return picks;
}

}  // namespace flenvik::survey
