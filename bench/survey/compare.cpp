/*
 * Matches the records of two runs by pick and writes a table of outcome changes per row and size,
 * followed by the changed picks with their reasons. Two maps point into the caller's records, and
 * one pass over each feeds the same tally, so a pick that only one run took is counted too.
 */
#include "survey/compare.h"

#include <map>
#include <sstream>
#include <tuple>

#include "survey/report.h"

namespace flenvik::survey {
namespace {

/// A pick at one size.
using PickKey = std::tuple<Row, double, std::string, bool, test::FaceNumbers>;

// The size is compared as an exact double, so two runs match only where they used the very same
// value.
PickKey keyOf(const Record& record) {
  return {rowOf(record.pick), record.size, record.model, record.pick.known, record.pick.faces};
}

// The pointers are valid only as long as the vector is left alone. Of two records with the same
// key, the later one wins.
std::map<PickKey, const Record*> byPick(const std::vector<Record>& records) {
  std::map<PickKey, const Record*> picks;
  for (const Record& record : records) picks[keyOf(record)] = &record;
  return picks;
}

}  // namespace

void writeComparison(const std::vector<Record>& before, const std::vector<Record>& after,
                     std::ostream& out) {
  const std::map<PickKey, const Record*> old = byPick(before);
  const std::map<PickKey, const Record*> now = byPick(after);

  using Change = std::pair<std::string, std::string>;
  std::map<std::pair<Row, double>, std::map<Change, int>> changes;
  std::ostringstream list;
  // At least one of the two records must be given. A pick with the same outcome in both runs is
  // tallied but not listed, even if its reason differs.
  const auto note = [&](const PickKey& key, const Record* was, const Record* is) {
    const Change change{was ? nameOf(was->outcome) : "not taken",
                        is ? nameOf(is->outcome) : "not taken"};
    ++changes[{std::get<Row>(key), std::get<double>(key)}][change];
    if (change.first == change.second) return;
    const Record& any = was ? *was : *is;
    list << any.model << " at " << sizeName(any.size) << "  " << pickText(any)
         << (any.pick.known ? " (known)" : "") << "  " << change.first << " -> " << change.second
         << '\n';
    if (was && !was->reason.empty()) list << "    before: " << was->reason << '\n';
    if (is && !is->reason.empty()) list << "    after:  " << is->reason << '\n';
  };
  for (const auto& [key, was] : old) {
    const auto found = now.find(key);
    note(key, was, found == now.end() ? nullptr : found->second);
  }
  // Picks found in both runs were noted above, so only the new ones are added here; otherwise they
  // would count twice.
  for (const auto& [key, is] : now) {
    if (!old.contains(key)) note(key, nullptr, is);
  }

  out << "| row | size | unchanged | changes (before -> after: picks) |\n|---|---|---|---|\n";
  for (const auto& [rowAndSize, counts] : changes) {
    int unchanged = 0;
    std::ostringstream moved;
    // With 40 picks sound both times and 3 gone from sound to refused, the row shows 40 unchanged
    // and one change with 3 picks.
    for (const auto& [change, picks] : counts) {
      if (change.first == change.second) {
        unchanged += picks;
        continue;
      }
      moved << (moved.tellp() > 0 ? ", " : "") << change.first << " -> " << change.second << ": "
            << picks;
    }
    out << "| " << nameOf(rowAndSize.first) << " | " << sizeName(rowAndSize.second) << " | "
        << unchanged << " | " << moved.str() << " |\n";
  }
  out << "\nEach pick that changed:\n" << list.str();
}

}  // namespace flenvik::survey
