#include "survey/picks.h"

#include <algorithm>
#include <set>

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

}  // namespace

Row rowOf(const Pick& pick) {
  if (pick.known) return Row::kKnown;
  if (pick.faces.size() == 1) return Row::kUnfoldOneFace;
  if (pick.command == Command::kUnfold) return Row::kUnfoldPair;
  return pick.command == Command::kRuled ? Row::kRuledPair : Row::kGapPair;
}

std::string nameOf(Row row) {
  constexpr const char* kNames[] = {"unfold, one face", "unfold, two neighbouring faces",
                                    "ruled, two neighbouring faces", "gap, two neighbouring faces",
                                    "known picks"};
  return kNames[static_cast<int>(row)];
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

std::vector<Pick> picksOf(const standin::Part& part, const std::string& model) {
  std::vector<Pick> picks;
  for (int face = 1; face <= part.faceCount(); ++face) picks.push_back({Command::kUnfold, {face}});

  // The middles of equal shares of the list, so that the pairs do not all come from one corner.
  const std::vector<FaceNumbers> pairs = neighbouringPairs(part);
  const size_t taken = std::min(pairs.size(), static_cast<size_t>(kPairsPerModel));
  for (size_t share = 0; share < taken; ++share) {
    const FaceNumbers& pair = pairs[(2 * share + 1) * pairs.size() / (2 * taken)];
    for (const Command command : test::kAllCommands) picks.push_back({command, pair});
  }
  for (const auto& known : kKnownPicks) {
    if (model == known.model) picks.push_back({known.command, known.faces, true});
  }
  return picks;
}

}  // namespace flenvik::survey
