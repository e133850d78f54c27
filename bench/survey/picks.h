#pragma once

#include <string>
#include <vector>

#include "standin/geometry/part.h"
#include "survival/commands.h"

namespace flenvik::survey {

/// One run of one command on some faces of a model, as a person would start it from its page.
struct Pick {
  test::Command command;
  test::FaceNumbers faces;
  bool known = false;  ///< One of `kKnownPicks`, not a pick of the rule.
};

/// The rows of the survey's table.
enum class Row { kUnfoldOneFace, kUnfoldPair, kRuledPair, kGapPair, kKnown };

constexpr Row kAllRows[] = {Row::kUnfoldOneFace, Row::kUnfoldPair, Row::kRuledPair, Row::kGapPair,
                            Row::kKnown};

Row rowOf(const Pick& pick);
std::string nameOf(Row row);

/// How many neighbouring pairs are taken from each model, at most.
constexpr int kPairsPerModel = 4;

/// The pairs of faces that share an edge of the host, each once and with the lower number first,
/// in the order of the first edge that they share. Seams and degenerate edges do not count.
std::vector<test::FaceNumbers> neighbouringPairs(const standin::Part& part);

/// `unfold` on every face alone, then `unfold`, `ruled` and `gap` on each of `kPairsPerModel`
/// neighbouring pairs, spread evenly over the list, then the model's known picks.
std::vector<Pick> picksOf(const standin::Part& part, const std::string& model);

}  // namespace flenvik::survey
